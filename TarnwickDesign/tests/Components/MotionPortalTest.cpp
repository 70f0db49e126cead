#include "TarnwickDesign/Components/MotionPreference.h"
#include "TestSupport/PrivateBus.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// The portal's Settings object answering Read for GNOME's "enable-animations", wrapped twice as the
// portal does.
class AnimationsPortal final : public QDBusVirtualObject
{
public:
    bool enableAnimations = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Only this exact pair of arguments gets a value; a wrong namespace or key gets an error
        // reply.
        const bool asks = message.member() == QLatin1String("Read")
            && message.arguments()
                == QVariantList { QStringLiteral("org.gnome.desktop.interface"),
                       QStringLiteral("enable-animations") };
        connection.send(asks ? message.createReply(QVariant::fromValue(
                            QDBusVariant(QVariant::fromValue(QDBusVariant(enableAnimations)))))
                             : message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        // True tells Qt the message has been dealt with, so it sends no error reply of its own.
        return true;
    }
};

} // namespace

TEST(MotionPreference, ReadsTheDesktopsAnimationSettingOnceThroughThePortal)
{
    test::PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon could not be started";
    qunsetenv("TARNWICK_REDUCED_MOTION");
    QDBusConnection service = bus.connect(QStringLiteral("motion-portal"));
    QDBusConnection client = bus.connect(QStringLiteral("motion-client"));
    AnimationsPortal portal;
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal));

    auto& preference = MotionPreference::instance();
    // Starts from the opposite of the expected answer, so the wait below cannot succeed before the
    // portal has replied.
    preference.setReducedMotion(false);
    preference.readFromDesktop(client);
    ASSERT_TRUE(test::waitUntil([&] { return preference.reducedMotion(); }));

    portal.enableAnimations = true;
    preference.readFromDesktop(client);
    ASSERT_TRUE(test::waitUntil([&] { return !preference.reducedMotion(); }));

    // The override wins without asking the desktop.
    qputenv("TARNWICK_REDUCED_MOTION", "1");
    // The portal still says animations are on, so reduced motion can come only from the variable,
    // and it must hold without waiting.
    preference.readFromDesktop(client);
    EXPECT_TRUE(preference.reducedMotion());
    qunsetenv("TARNWICK_REDUCED_MOTION");
    preference.setReducedMotion(false);
    service.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
}
