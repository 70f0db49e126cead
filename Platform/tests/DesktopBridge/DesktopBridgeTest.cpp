// The desktop bridge's contract, against fake compositor peers on a private D-Bus daemon: one owning
// the compositor's name (as the KWin script and the GNOME Shell extension do) and one that does not.
// Skipped where dbus-daemon cannot be started.
#include "Platform/Workspace/DesktopBridge/DesktopBridge.h"

#include "Platform/Workspace/DesktopBridge/BridgedWorkspace.h"
#include "Platform/Workspace/DesktopBridge/DesktopBridgeWorkspace.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using tarnwick::test::PrivateBus;
using tarnwick::test::waitUntil;

namespace {

// One side of the compositor: calls the bridge as the KWin script's callDBus does.
struct BridgePeer
{
    // Peers differ only in the bus connection they call from. The bridge therefore sees a
    // different sender for each one, and that is what the refusal test relies on.
    QDBusConnection connection;

    // Returns at once with the call still open, so a test can leave a NextRequests poll waiting at
    // the bridge while it sends reports over the same connection.
    QDBusPendingCall call(const QString& method, const QVariantList& args = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(DesktopBridge::serviceName),
            QLatin1String(DesktopBridge::objectPath), QLatin1String(DesktopBridge::interfaceName), method);
        message.setArguments(args);
        return connection.asyncCall(message, 10000);
    }

    // Calls and waits for the answer.
    QDBusMessage ask(const QString& method, const QVariantList& args = {}) const
    {
        // The bridge is created by this same test process, so the wait goes through waitUntil
        // instead of blocking in QDBusPendingCall::waitForFinished, which would stall the thread
        // the bridge was made on. A wait that runs out is a non-fatal failure naming the method,
        // and the caller then gets a message that is not a ReplyMessage.
        QDBusPendingCall pending = call(method, args);
        EXPECT_TRUE(waitUntil([&] { return pending.isFinished(); })) << qPrintable(method);
        return pending.reply();
    }
};

// The requests travel as one string list in the first reply argument, each written as a verb and a
// window id, such as "minimise f1". A reply without arguments gives an empty list, because
// value(0) then yields an invalid QVariant.
QStringList requestsOf(const QDBusPendingCall& poll)
{
    return poll.reply().arguments().value(0).toStringList();
}

// Puts three connections on one private bus: program owns the bridge's service name, kwin owns the
// compositor's name, and stranger starts out owning neither. Tests report windows through kwin,
// then read the result from the workspace or from the next poll.
class DesktopBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!bus.isRunning())
            GTEST_SKIP() << "dbus-daemon could not be started";
        program = bus.connect(QStringLiteral("program"));
        kwin.connection = bus.connect(QStringLiteral("kwin"));
        stranger.connection = bus.connect(QStringLiteral("stranger"));
        ASSERT_TRUE(
            program.isConnected() && kwin.connection.isConnected() && stranger.connection.isConnected());
        // Both names are claimed before the bridge is built. The peers address their calls to the
        // first one, and the second already has its owner when the bridge starts.
        ASSERT_TRUE(program.registerService(QLatin1String(DesktopBridge::serviceName)));
        ASSERT_TRUE(kwin.connection.registerService(QLatin1String(DesktopBridge::kwinName)));
        // The two entries cover the two ways to match a window. Kate has no StartupWMClass and is
        // found by its file name, while the app id "firefox" reaches firefox-esr.desktop only
        // through its StartupWMClass.
        writeEntry(QStringLiteral("org.kde.kate.desktop"), QStringLiteral("Kate"), {});
        writeEntry(
            QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox ESR"), QStringLiteral("firefox"));
        bridge = std::make_unique<DesktopBridge>(
            DesktopBridge::Options { program, QLatin1String(DesktopBridge::kwinName), 600000 });
        ASSERT_TRUE(bridge->isRegistered());
        workspace = std::make_unique<BridgedWorkspace>(*bridge, QStringList { entries.path() });
    }

    // An ASSERT in a helper returns from the helper only, so a file that cannot be opened is
    // reported as a failure while SetUp carries on. The file is flushed and closed when entry goes
    // out of scope.
    void writeEntry(const QString& file, const QString& name, const QString& wmClass)
    {
        QFile entry(QDir(entries.path()).filePath(file));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true\n").arg(name);
        if (!wmClass.isEmpty())
            text += QStringLiteral("StartupWMClass=%1\n").arg(wmClass);
        entry.write(text.toUtf8());
    }

    // Keeps the workspace's own order. Tests compare the result with exact lists, so the order in
    // which applications are listed is checked too.
    QStringList identifiers() const
    {
        QStringList result;
        for (const RunningApplication& application : workspace->runningApplications())
            result << application.identifier;
        return result;
    }

    // A missing application is recorded as a failure, but the test goes on with a
    // default-constructed value, so later expectations on it may fail as well.
    RunningApplication application(const QString& identifier) const
    {
        for (const RunningApplication& app : workspace->runningApplications()) {
            if (app.identifier == identifier)
                return app;
        }
        ADD_FAILURE() << "no application " << qPrintable(identifier);
        return {};
    }

    // Parameter order differs from the wire order: the call sends window, app id, title,
    // minimised, while this helper takes minimised before title so that most tests can leave both
    // out. It waits for the answer, and the tests inspect the workspace right afterwards without a
    // further wait.
    void add(const QString& window, const QString& appId, bool minimised = false, const QString& title = {})
    {
        const QDBusMessage reply
            = kwin.ask(QStringLiteral("WindowAdded"), { window, appId, title, minimised });
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    }

    // Members are destroyed in reverse order: the workspace goes before the bridge it refers to,
    // and the bus goes last, after everything that talks over it. Keep that order when adding
    // members.
    PrivateBus bus;
    QTemporaryDir entries;
    // QDBusConnection has no default constructor, so these three start as placeholders until SetUp
    // assigns the real connections.
    QDBusConnection program { QString() };
    BridgePeer kwin { QDBusConnection(QString()) };
    BridgePeer stranger { QDBusConnection(QString()) };
    std::unique_ptr<DesktopBridge> bridge;
    std::unique_ptr<BridgedWorkspace> workspace;
};

TEST_F(DesktopBridgeTest, ReportedWindowsBecomeApplicationsNamedByTheirDesktopEntries)
{
    // The spy is set before the first report so that no launch is missed.
    QSignalSpy launched(workspace.get(), &Workspace::applicationLaunched);
    add(QStringLiteral("w1"), QStringLiteral("org.kde.kate.desktop"), false, QStringLiteral("notes"));
    add(QStringLiteral("w2"), QStringLiteral("org.kde.kate"));
    add(QStringLiteral("w3"), QStringLiteral("firefox"), true);
    add(QStringLiteral("w4"), QStringLiteral("Some.Tool"));
    add(QStringLiteral("w5"), QString());

    // Grouped by app id, whether or not it ends in ".desktop"; named by StartupWMClass or entry id, else
    // the app id lower-cased; a window without one stands alone.
    EXPECT_EQ(identifiers(),
        (QStringList { QStringLiteral("org.kde.kate"), QStringLiteral("firefox-esr"),
            QStringLiteral("some.tool"), QString() }));
    // Five windows make four launches: w1 launches Kate and w2 joins it, while w3, w4 and w5 each
    // start an application.
    EXPECT_EQ(launched.count(), 4);
    EXPECT_EQ(application(QStringLiteral("org.kde.kate")).localizedName, QStringLiteral("Kate"));
    // Firefox counts as hidden because w3, its only window, was reported minimised. Neither of
    // Kate's windows was.
    EXPECT_TRUE(application(QStringLiteral("firefox-esr")).isHidden);
    EXPECT_FALSE(application(QStringLiteral("org.kde.kate")).isHidden);

    // A window told again under another app id moves there.
    add(QStringLiteral("w4"), QStringLiteral("org.kde.kate"));
    // w4 was the only window of some.tool, so moving it away ends that application.
    EXPECT_FALSE(identifiers().contains(QStringLiteral("some.tool")));

    // An application lives while one of its windows does.
    ASSERT_EQ(kwin.ask(QStringLiteral("WindowRemoved"), { QStringLiteral("w1") }).type(),
        QDBusMessage::ReplyMessage);
    EXPECT_TRUE(identifiers().contains(QStringLiteral("org.kde.kate")));
    // After the move Kate holds w1, w2 and w4. With w1 gone it still takes both of these removals
    // to end it.
    kwin.ask(QStringLiteral("WindowRemoved"), { QStringLiteral("w2") });
    kwin.ask(QStringLiteral("WindowRemoved"), { QStringLiteral("w4") });
    EXPECT_FALSE(identifiers().contains(QStringLiteral("org.kde.kate")));

    // Minimised and shown again: told as unhidden.
    QSignalSpy unhidden(workspace.get(), &Workspace::applicationUnhidden);
    // w3 is Firefox's only window, so this single change is enough to turn the whole application
    // from hidden to shown.
    kwin.ask(QStringLiteral("WindowMinimisedChanged"), { QStringLiteral("w3"), false });
    ASSERT_EQ(unhidden.count(), 1);
    EXPECT_EQ(unhidden.at(0).at(0).value<RunningApplication>().identifier, QStringLiteral("firefox-esr"));

    // The compositor's side starts over.
    kwin.ask(QStringLiteral("Reset"));
    EXPECT_TRUE(workspace->runningApplications().isEmpty());
}

TEST_F(DesktopBridgeTest, HidesOnSightThroughTheWaitingPollAndRestores)
{
    workspace->setHideOnSight(
        [](const RunningApplication& app) { return app.identifier == QLatin1String("firefox-esr"); });
    // Sent before any window is reported and left open: with nothing to ask for yet, the bridge
    // holds its answer. The reports below use the same connection, so they arrive after the poll.
    QDBusPendingCall poll = kwin.call(QStringLiteral("NextRequests"));
    QSignalSpy launched(workspace.get(), &Workspace::applicationLaunched);
    QSignalSpy hiddenChanged(workspace.get(), &Workspace::hiddenWindowsChanged);
    add(QStringLiteral("k1"), QStringLiteral("org.kde.kate"));
    add(QStringLiteral("f1"), QStringLiteral("firefox"));

    // The held poll answers with the minimise request, before the report's own answer.
    ASSERT_TRUE(poll.isFinished());
    // Only f1 is named, so the report of k1, which the rule does not match, neither answered the
    // poll nor added a request.
    EXPECT_EQ(requestsOf(poll), QStringList { QStringLiteral("minimise f1") });
    ASSERT_EQ(launched.count(), 2);
    // The launch is announced as hidden already, although kwin has not yet reported the window
    // minimised.
    EXPECT_TRUE(launched.at(1).at(0).value<RunningApplication>().isHidden);
    EXPECT_EQ(
        workspace->hiddenWindows(), QList<quint64> { BridgedWorkspace::windowNumber(QStringLiteral("f1")) });
    // One change for two reports: k1 leaves the hidden list alone and f1 joins it.
    EXPECT_EQ(hiddenChanged.count(), 1);

    // A second window of the blocked application goes the same way; requests wait for the next poll.
    kwin.ask(QStringLiteral("WindowMinimisedChanged"), { QStringLiteral("f1"), true });
    // No poll is open now, so the request has to be kept. The next poll brings only f2, because
    // the first one already took the request for f1.
    add(QStringLiteral("f2"), QStringLiteral("firefox"));
    const QDBusMessage next = kwin.ask(QStringLiteral("NextRequests"));
    EXPECT_EQ(next.arguments().value(0).toStringList(), QStringList { QStringLiteral("minimise f2") });

    // Restoring shows again only what was hidden, and forgets it.
    workspace->setHideOnSight({});
    workspace->restoreHiddenWindows();
    // The list empties as soon as the restore is asked for, before the peer has fetched the
    // requests.
    EXPECT_TRUE(workspace->hiddenWindows().isEmpty());
    const QDBusMessage restored = kwin.ask(QStringLiteral("NextRequests"));
    // f2 was never reported minimised, yet it is restored too: what counts is the workspace's
    // record of what it hid, not the peer's confirmation. The requests keep the order of hiding.
    EXPECT_EQ(restored.arguments().value(0).toStringList(),
        (QStringList { QStringLiteral("unminimise f1"), QStringLiteral("unminimise f2") }));
}

TEST_F(DesktopBridgeTest, RefusesCallersThatDoNotOwnTheCompositorsName)
{
    QSignalSpy refused(bridge.get(), &DesktopBridge::callerRefused);
    // The arguments are well formed, so the sender is the only reason left to refuse the call.
    const QDBusMessage reply = stranger.ask(
        QStringLiteral("WindowAdded"), { QStringLiteral("x"), QStringLiteral("firefox"), QString(), false });
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QLatin1String(DesktopBridge::accessDeniedError));
    EXPECT_TRUE(workspace->runningApplications().isEmpty());
    EXPECT_EQ(refused.count(), 1);

    // Nor can it take the program's requests.
    add(QStringLiteral("k1"), QStringLiteral("org.kde.kate"));
    workspace->hide(application(QStringLiteral("org.kde.kate")));
    EXPECT_EQ(stranger.ask(QStringLiteral("NextRequests")).type(), QDBusMessage::ErrorMessage);
    // The refused poll must not have used up the request: it is still there for the owner.
    EXPECT_EQ(kwin.ask(QStringLiteral("NextRequests")).arguments().value(0).toStringList(),
        QStringList { QStringLiteral("minimise k1") });

    // The name changes hands: the new owner is heard, the old one no longer.
    ASSERT_TRUE(kwin.connection.unregisterService(QLatin1String(DesktopBridge::kwinName)));
    // Works only after kwin has released the name, since registerService fails while another
    // connection owns it.
    ASSERT_TRUE(stranger.connection.registerService(QLatin1String(DesktopBridge::kwinName)));
    EXPECT_EQ(kwin.ask(QStringLiteral("Reset")).type(), QDBusMessage::ErrorMessage);
    // Kate is still listed, so neither the change of owner nor the old owner's refused Reset
    // cleared the windows.
    EXPECT_EQ(identifiers(), QStringList { QStringLiteral("org.kde.kate") });
    EXPECT_EQ(stranger.ask(QStringLiteral("Reset")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(workspace->runningApplications().isEmpty());

    // Calls outside the contract are errors, not reports.
    const QDBusMessage wrong = stranger.ask(QStringLiteral("WindowAdded"), { QStringLiteral("x") });
    // The stranger owns the name by now, so this error comes from the arguments, one instead of
    // four, and not from the sender.
    EXPECT_EQ(wrong.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(workspace->runningApplications().isEmpty());
}

TEST_F(DesktopBridgeTest, FrontmostFollowsTheActivatedWindow)
{
    add(QStringLiteral("k1"), QStringLiteral("org.kde.kate"));
    add(QStringLiteral("f1"), QStringLiteral("firefox"));
    // Reporting windows does not make one frontmost; that takes a WindowActivated call.
    EXPECT_FALSE(workspace->frontmostApplication());
    QSignalSpy activated(workspace.get(), &Workspace::applicationActivated);

    kwin.ask(QStringLiteral("WindowActivated"), { QStringLiteral("f1") });
    ASSERT_TRUE(workspace->frontmostApplication());
    EXPECT_EQ(workspace->frontmostApplication()->identifier, QStringLiteral("firefox-esr"));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<RunningApplication>().identifier, QStringLiteral("firefox-esr"));

    kwin.ask(QStringLiteral("WindowActivated"), { QStringLiteral("k1") });
    EXPECT_EQ(workspace->frontmostApplication()->identifier, QStringLiteral("org.kde.kate"));
    // An empty window id says that no window is active, which clears the frontmost application.
    kwin.ask(QStringLiteral("WindowActivated"), { QString() });
    EXPECT_FALSE(workspace->frontmostApplication());
    kwin.ask(QStringLiteral("WindowActivated"), { QStringLiteral("f1") });
    kwin.ask(QStringLiteral("WindowRemoved"), { QStringLiteral("f1") });
    EXPECT_FALSE(workspace->frontmostApplication());
    // The three are f1, k1 and f1 again. Clearing the active window and removing it announce no
    // activation.
    EXPECT_EQ(activated.count(), 3);
}

TEST_F(DesktopBridgeTest, ActivateAndQuitRequestsReachThePeer)
{
    add(QStringLiteral("f1"), QStringLiteral("firefox"), true);
    add(QStringLiteral("f2"), QStringLiteral("firefox"), true);
    add(QStringLiteral("k1"), QStringLiteral("org.kde.kate"));

    // Every Firefox window is activated, the latest reported first, so a peer that carries out the
    // requests in order activates f1 last.
    EXPECT_TRUE(workspace->activate(application(QStringLiteral("firefox-esr"))));
    EXPECT_TRUE(workspace->terminate(application(QStringLiteral("org.kde.kate"))));
    // One poll hands over everything queued so far, in the order it was asked for.
    EXPECT_EQ(kwin.ask(QStringLiteral("NextRequests")).arguments().value(0).toStringList(),
        (QStringList {
            QStringLiteral("activate f2"), QStringLiteral("activate f1"), QStringLiteral("close k1") }));

    // Kate is still listed after terminate, which only asks for its window to be closed; the
    // application ends when the removal is reported. The copy is taken first because application()
    // would record a failure afterwards.
    RunningApplication gone = application(QStringLiteral("org.kde.kate"));
    kwin.ask(QStringLiteral("WindowRemoved"), { QStringLiteral("k1") });
    // With no window left there is nothing to ask the compositor for, so both calls return false.
    EXPECT_FALSE(workspace->terminate(gone));
    EXPECT_FALSE(workspace->hide(gone));
}

TEST_F(DesktopBridgeTest, IntrospectionDescribesTheMethodsTheBridgeAnswers)
{
    QDBusMessage introspect = QDBusMessage::createMethodCall(QLatin1String(DesktopBridge::serviceName),
        QLatin1String(DesktopBridge::objectPath), QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect"));
    // Asked by the stranger on purpose: describing the interface is open to callers that do not
    // own the compositor's name.
    QDBusPendingCall pending = stranger.connection.asyncCall(introspect, 10000);
    ASSERT_TRUE(waitUntil([&] { return pending.isFinished(); }));
    const QDBusMessage reply = pending.reply();
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    QXmlStreamReader xml(reply.arguments().value(0).toString());
    QStringList methods;
    // The description can hold other interfaces as well, such as the standard D-Bus ones. The flag
    // is set anew at each interface element, so only methods inside the bridge's own interface are
    // collected.
    bool inBridge = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("interface"))
            inBridge = xml.attributes().value(QLatin1String("name"))
                == QLatin1String(DesktopBridge::interfaceName);
        if (inBridge && xml.isStartElement() && xml.name() == QLatin1String("method"))
            methods << xml.attributes().value(QLatin1String("name")).toString();
    }
    EXPECT_EQ(methods,
        (QStringList { QStringLiteral("Reset"), QStringLiteral("WindowAdded"),
            QStringLiteral("WindowTitleChanged"), QStringLiteral("WindowMinimisedChanged"),
            QStringLiteral("WindowActivated"), QStringLiteral("WindowRemoved"),
            QStringLiteral("NextRequests") }));
    // Each one is answered by the bridge itself (not "unknown method") for the owner.
    for (const QString& method : std::as_const(methods)) {
        // With no request queued the bridge holds this poll open, so ask would wait in vain.
        if (method == QLatin1String("NextRequests"))
            continue;
        // The arguments must fit each method's signature, or the bridge answers with an error. The
        // list runs in the order checked above, so "w" is added before the calls that refer to it
        // and removed after them.
        QVariantList args;
        if (method == QLatin1String("WindowAdded"))
            args = { QStringLiteral("w"), QStringLiteral("a"), QString(), false };
        else if (method == QLatin1String("WindowTitleChanged"))
            args = { QStringLiteral("w"), QStringLiteral("t") };
        else if (method == QLatin1String("WindowMinimisedChanged"))
            args = { QStringLiteral("w"), true };
        else if (method != QLatin1String("Reset"))
            args = { QStringLiteral("w") };
        EXPECT_EQ(kwin.ask(method, args).type(), QDBusMessage::ReplyMessage) << qPrintable(method);
    }
}

} // namespace

namespace {

TEST(BridgedDesktopTest, ChosenFromTheSessionTypeAndTheDesktop)
{
    struct Case
    {
        const char* type;
        const char* desktop;
        BridgedDesktop expected;
    };
    // Both values must fit. The rows show that case is ignored ("Wayland", "gnome") and that one
    // name in a colon-separated desktop list is enough ("ubuntu:GNOME"), while an empty or
    // different session type gives None even on GNOME.
    const Case cases[] = {
        { "wayland", "KDE", BridgedDesktop::KWin },
        { "wayland", "ubuntu:GNOME", BridgedDesktop::GnomeShell },
        { "Wayland", "gnome", BridgedDesktop::GnomeShell },
        { "x11", "KDE", BridgedDesktop::None }, // X11 sessions keep the X11 workspace
        { "wayland", "sway", BridgedDesktop::None },
        { "wayland", "", BridgedDesktop::None },
        { "", "GNOME", BridgedDesktop::None },
    };
    for (const Case& c : cases) {
        // The message names the session type and desktop, since the failing line is the same for
        // every row.
        EXPECT_EQ(bridgedDesktopOf(QString::fromLatin1(c.type), QString::fromLatin1(c.desktop)), c.expected)
            << c.type << " " << c.desktop;
    }
}

} // namespace
