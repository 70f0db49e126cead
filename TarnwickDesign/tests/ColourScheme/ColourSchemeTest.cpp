// The desktop colour scheme read from a portal the test plays on a private D-Bus daemon, and the provider
// that turns it into the windows' theme.
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/PortalColourScheme.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemeProvider.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarnwick;
using tarnwick::test::PrivateBus;
using tarnwick::test::waitUntil;

namespace {

// Pins the number-to-scheme mapping: 1 is dark, 2 is light and other numbers give no scheme.
// Signed and unsigned integers both count, while the string "1", a bool and an invalid value are
// refused rather than converted. D-Bus variants are unwrapped first, also when one sits inside
// another.
TEST(ColourScheme, PortalValueTable)
{
    struct Row
    {
        QVariant value;
        std::optional<ColourScheme> expected;
    };
    const Row rows[] = {
        { QVariant(uint(1)), ColourScheme::dark },
        { QVariant(uint(2)), ColourScheme::light },
        { QVariant(uint(0)), std::nullopt },
        { QVariant(uint(7)), std::nullopt },
        { QVariant(int(1)), ColourScheme::dark },
        { QVariant(QStringLiteral("1")), std::nullopt },
        { QVariant(true), std::nullopt },
        { QVariant(), std::nullopt },
        { QVariant::fromValue(QDBusVariant(uint(1))), ColourScheme::dark },
        { QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(uint(2))))),
            ColourScheme::light },
    };
    for (const Row& row : rows) {
        // typeName() is null for the invalid QVariant, so that row needs a trace text of its own.
        SCOPED_TRACE(row.value.typeName() ? row.value.typeName() : "invalid");
        EXPECT_EQ(colourSchemeFromPortalValue(row.value), row.expected);
    }
    // Without a portal value the palette can decide, judged here by its Window colour: grey 30
    // counts as dark and grey 240 as light.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    EXPECT_EQ(colourSchemeOfPalette(dark), ColourScheme::dark);
    dark.setColor(QPalette::Window, QColor(240, 240, 240));
    EXPECT_EQ(colourSchemeOfPalette(dark), ColourScheme::light);
}

// The portal's Settings object: answers ReadOne (or only Read, like older portals) from `value`.
class FakePortal final : public QDBusVirtualObject
{
public:
    // Travels as an unsigned 32-bit number; 1 stands for dark and 2 for light, as in the table
    // above.
    uint value = 1;
    bool hasReadOne = true;

    QString introspect(const QString&) const override { return {}; }
    // Answers every call itself: returning true tells QtDBus the message is dealt with, so even an
    // unsupported method must get its error reply here or the caller would wait for one.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QVariantList args = message.arguments();
        // The whole argument list is compared, so another namespace, another key or an extra
        // argument ends in the error reply.
        const bool asksScheme = args
            == QVariantList { QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme") };
        QDBusMessage reply;
        // ReadOne wraps the number in one variant and Read in two, which is why the value table
        // has a row with nested variants. With hasReadOne off, ReadOne falls through to the error
        // and only Read still works.
        if (message.member() == QLatin1String("ReadOne") && hasReadOne && asksScheme)
            reply = message.createReply(QVariant::fromValue(QDBusVariant(value)));
        else if (message.member() == QLatin1String("Read") && asksScheme)
            reply = message.createReply(
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value)))));
        else
            reply = message.createErrorReply(QDBusError::UnknownMethod, message.member());
        connection.send(reply);
        return true;
    }
};

// A desktop the test steers by hand. Assigning `scheme` directly gives a provider its starting
// value without a signal; set() also announces the change.
class FixedDesktop final : public DesktopColourScheme
{
public:
    std::optional<ColourScheme> scheme;
    std::optional<ColourScheme> colourScheme() const override { return scheme; }
    void set(std::optional<ColourScheme> s)
    {
        // Stored before the signal goes out, so a slot that asks colourScheme() already gets the
        // new value.
        scheme = s;
        Q_EMIT colourSchemeChanged(s);
    }
};

// Gives each test its own bus with a portal side and a client side. The portal is not on the bus
// until a test calls providePortal().
class PortalColourSchemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test goes on without a
        // daemon.
        if (!bus.isRunning())
            GTEST_SKIP() << "dbus-daemon could not be started";
        // Two separate connections, so calls and signals really pass through the daemon as they
        // would between two processes.
        service = bus.connect(QStringLiteral("portal"));
        client = bus.connect(QStringLiteral("client"));
        ASSERT_TRUE(service.isConnected() && client.isConnected());
    }

    // Kept out of SetUp because the tests differ here: one changes the portal's answers before it
    // appears, another never provides it. A failed ASSERT leaves only this helper, not the calling
    // test.
    void providePortal()
    {
        ASSERT_TRUE(service.registerService(PortalColourScheme::serviceName()));
        ASSERT_TRUE(service.registerVirtualObject(PortalColourScheme::objectPath(), &portal));
    }

    // Sends SettingChanged with namespace, key and the value in a variant. It leaves portal.value
    // alone, so a later read would still answer the old number.
    void signalScheme(uint value, const QString& nameSpace = QStringLiteral("org.freedesktop.appearance"))
    {
        QDBusMessage signal = QDBusMessage::createSignal(PortalColourScheme::objectPath(),
            PortalColourScheme::interfaceName(), QStringLiteral("SettingChanged"));
        signal << nameSpace << QStringLiteral("color-scheme") << QVariant::fromValue(QDBusVariant(value));
        service.send(signal);
    }

    // Declared first and therefore destroyed last, after both connections that use it.
    PrivateBus bus;
    // QDBusConnection has no default constructor, so both members need an initial value; SetUp
    // assigns the real connections.
    QDBusConnection service { QString() };
    QDBusConnection client { QString() };
    FakePortal portal;
};

TEST_F(PortalColourSchemeTest, ReadsTheSchemeAndFollowsChanges)
{
    providePortal();
    PortalColourScheme scheme(client);
    // The reply comes over the bus, so the scheme has to be waited for. The provider is created
    // only afterwards and so starts out dark.
    ASSERT_TRUE(waitUntil([&] { return scheme.colourScheme() == ColourScheme::dark; }));

    ThemeProvider provider(scheme);
    EXPECT_EQ(provider.colourScheme(), ColourScheme::dark);
    // Themes are compared by address: the provider must hand out the shared Theme::dark() object,
    // not a copy.
    EXPECT_EQ(&provider.theme(), &Theme::dark());
    QWidget window;
    window.show();
    EXPECT_EQ(window.palette().color(QPalette::Window), Theme::dark().colours.ds.bg.canvas);

    // Attached after the first read, so the count covers only the two changes that follow: to
    // light, then back to dark.
    QSignalSpy changes(&provider, &ThemeProvider::colourSchemeChanged);
    signalScheme(2);
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_EQ(provider.colourScheme(), ColourScheme::light);
    EXPECT_EQ(&ThemeEnvironment::themeFor(&window), &Theme::light());
    EXPECT_EQ(window.palette().color(QPalette::Window), Theme::light().colours.ds.bg.canvas);

    // Another namespace's setting is not ours.
    signalScheme(1, QStringLiteral("org.example.other"));
    signalScheme(1);
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 2; }));
    EXPECT_EQ(provider.colourScheme(), ColourScheme::dark);
}

TEST_F(PortalColourSchemeTest, FallsBackToReadOnOlderPortals)
{
    // Both fields are set before the portal appears, so the first read already meets them: ReadOne
    // fails, Read answers a doubly wrapped 2, and the result is light.
    portal.hasReadOne = false;
    portal.value = 2;
    providePortal();
    PortalColourScheme scheme(client);
    // The spy can catch the first value because it is announced after the constructor has
    // returned, not from within it.
    QSignalSpy changes(&scheme, &DesktopColourScheme::colourSchemeChanged);
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_EQ(scheme.colourScheme(), ColourScheme::light);
}

TEST_F(PortalColourSchemeTest, NoPortalLeavesTheSchemeUnknown)
{
    PortalColourScheme scheme(client);
    // A round trip to the daemon: our ask has been answered with an error by now or soon after.
    client.interface()->isServiceRegistered(QStringLiteral("org.example.Nothing"));
    // Lets replies that have already arrived reach the reader. The scheme must then still be empty
    // instead of some default, so that a provider can fall back to the palette.
    QCoreApplication::processEvents();
    EXPECT_FALSE(scheme.colourScheme());
}

// The order of precedence is the forced scheme, then the desktop's, then the application palette.
// A desktop without an answer counts as absent.
TEST(ThemeProvider, ForcedSchemeWinsThenDesktopThenPalette)
{
    FixedDesktop desktop;
    ThemeProvider provider(desktop);
    // The expected value is computed from the running application's palette, since that depends on
    // where the test runs.
    EXPECT_EQ(provider.colourScheme(), colourSchemeOfPalette(QGuiApplication::palette()));

    QSignalSpy changes(&provider, &ThemeProvider::colourSchemeChanged);
    desktop.set(ColourScheme::dark);
    EXPECT_EQ(provider.colourScheme(), ColourScheme::dark);
    provider.setForcedColourScheme(ColourScheme::light);
    EXPECT_EQ(&provider.theme(), &Theme::light());
    desktop.set(ColourScheme::dark); // the desktop no longer decides
    EXPECT_EQ(provider.colourScheme(), ColourScheme::light);
    // Dropping the force goes straight back to the desktop's last answer, dark, without a new
    // signal from the desktop.
    provider.setForcedColourScheme(std::nullopt);
    EXPECT_EQ(provider.colourScheme(), ColourScheme::dark);
    // From a light palette the three changes are dark by the desktop, light by force and dark on
    // release. The desktop's repeated dark under the force adds none.
    EXPECT_EQ(changes.count(), 3);
    provider.setForcedColourScheme(ColourScheme::dark); // no change, no signal
    EXPECT_EQ(changes.count(), 3);
}

TEST(ThemeProvider, WindowsCrossFadeBetweenSchemesUnlessMotionIsReduced)
{
    FixedDesktop desktop;
    desktop.scheme = ColourScheme::light;
    ThemeProvider provider(desktop);
    QWidget window;
    window.resize(120, 80);
    window.show();

    // The signal is delivered directly, so the fade must already be running when set() returns.
    desktop.set(ColourScheme::dark);
    SnapshotTransition* fade = SnapshotTransition::runningOn(&window);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->geometry(), window.rect());
    EXPECT_EQ(fade->animation()->duration(), 300);
    EXPECT_EQ(fade->animation()->easingCurve().type(), QEasingCurve::InOutQuad);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 1.0); // the light picture still covers the dark window
    // Moving the animation's clock by hand avoids real waiting. 150 of 300 ms is progress 0.5,
    // which InOutQuad maps to 2 * 0.5 * 0.5 = 0.5, so half the old picture is left.
    fade->animation()->setCurrentTime(150);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 0.5);
    // Reaching the full duration stops the animation. The next line still reads the fade, so
    // ending may not delete it at once, although runningOn() must no longer report it.
    fade->animation()->setCurrentTime(300);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 0.0);
    EXPECT_EQ(SnapshotTransition::runningOn(&window), nullptr);
    EXPECT_EQ(window.palette().color(QPalette::Window), Theme::dark().colours.ds.bg.canvas);

    // The preference is shared by the whole process, so it is switched back at the end or later
    // tests would run without motion.
    MotionPreference::instance().setReducedMotion(true);
    desktop.set(ColourScheme::light);
    EXPECT_EQ(SnapshotTransition::runningOn(&window), nullptr);
    EXPECT_EQ(window.palette().color(QPalette::Window), Theme::light().colours.ds.bg.canvas);
    MotionPreference::instance().setReducedMotion(false);
}

// The widgets nest as window, pinned, inner, nested. A widget takes the theme of the nearest pin
// at or above it, and the provider's theme if there is none.
TEST(ThemeEnvironment, PinnedSubtreesKeepTheirScheme)
{
    FixedDesktop desktop;
    desktop.scheme = ColourScheme::light;
    ThemeProvider provider(desktop);
    QWidget window;
    auto* pinned = new QWidget(&window);
    auto* inner = new QWidget(pinned);
    auto* nested = new QWidget(inner);
    ThemeEnvironment::forceColourScheme(pinned, ColourScheme::dark);
    ThemeEnvironment::forceColourScheme(nested, ColourScheme::light);
    EXPECT_EQ(&ThemeEnvironment::themeFor(&window), &Theme::light());
    EXPECT_EQ(&ThemeEnvironment::themeFor(inner), &Theme::dark());
    EXPECT_EQ(&ThemeEnvironment::themeFor(nested), &Theme::light()); // the innermost pin applies
    EXPECT_EQ(inner->palette().color(QPalette::Window), Theme::dark().colours.ds.bg.canvas);
    // Two switches end where they began, but each repaints the window's theme; neither may write
    // over the palette of the pinned subtree.
    desktop.set(ColourScheme::dark);
    desktop.set(ColourScheme::light);
    EXPECT_EQ(&ThemeEnvironment::themeFor(inner), &Theme::dark());
    EXPECT_EQ(inner->palette().color(QPalette::Window), Theme::dark().colours.ds.bg.canvas);
}

} // namespace
