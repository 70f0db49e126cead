// Runs the X11 workspace against a real X server (Xvfb) with a real window manager (openbox) and a
// real client (xterm). Skipped where no X server can be started.
#include "Platform/PlatformError.h"
#include "Platform/Workspace/X11Workspace.h"
#include "Platform/testing/XvfbDesktopTest.h"
#include "TestSupport/TestSupport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QSocketNotifier>
#include <gtest/gtest.h>
// Last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tarnwick::platform;
using tarnwick::test::waitUntil;

namespace {

// The least of a window manager, run by this thread's event loop: it maps windows as they ask, without
// framing them, lists them, and iconifies a window on request, though it drops the first request for
// each window while `dropsFirstRequest` (as one busy taking the window in might).
class TinyWindowManager
{
public:
    explicit TinyWindowManager(const QString& displayName)
        : m_display(XOpenDisplay(displayName.toLocal8Bit().constData()))
    {
        if (!m_display)
            return;
        XSelectInput(m_display, root(), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(m_display, False);
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
        readEvents();
    }
    ~TinyWindowManager()
    {
        m_notifier.reset();
        if (m_display)
            XCloseDisplay(m_display);
    }
    TinyWindowManager(const TinyWindowManager&) = delete;
    TinyWindowManager& operator=(const TinyWindowManager&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // How often the window was asked to iconify.
    int requestsFor(quint64 window) const { return m_requests.value(Window(window)); }

    bool dropsFirstRequest = false;

private:
    Window root() const { return DefaultRootWindow(m_display); }
    Atom atom(const char* name) const { return XInternAtom(m_display, name, False); }

    void setLongs(Window window, const char* property, Atom type, const QList<unsigned long>& values)
    {
        XChangeProperty(m_display, window, atom(property), type, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(values.constData()), int(values.size()));
    }

    void readEvents()
    {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapRequest) {
                const Window window = event.xmaprequest.window;
                setLongs(window, "WM_STATE", atom("WM_STATE"), { NormalState, 0 });
                XMapWindow(m_display, window);
                if (!m_clients.contains(window))
                    m_clients << window;
                setLongs(root(), "_NET_CLIENT_LIST", XA_WINDOW, m_clients);
            } else if (event.type == ConfigureRequest) {
                const XConfigureRequestEvent& request = event.xconfigurerequest;
                XWindowChanges changes { request.x, request.y, request.width, request.height,
                    request.border_width, request.above, request.detail };
                XConfigureWindow(m_display, request.window, uint(request.value_mask), &changes);
            } else if (event.type == DestroyNotify && m_clients.removeAll(event.xdestroywindow.window) > 0) {
                setLongs(root(), "_NET_CLIENT_LIST", XA_WINDOW, m_clients);
            } else if (event.type == ClientMessage && event.xclient.message_type == atom("WM_CHANGE_STATE")
                && event.xclient.data.l[0] == IconicState) {
                const Window window = event.xclient.window;
                if (++m_requests[window] == 1 && dropsFirstRequest)
                    continue;
                XUnmapWindow(m_display, window);
                setLongs(window, "WM_STATE", atom("WM_STATE"), { IconicState, 0 });
                setLongs(window, "_NET_WM_STATE", XA_ATOM, { atom("_NET_WM_STATE_HIDDEN") });
            }
        }
        XFlush(m_display);
    }

    Display* m_display = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<unsigned long> m_clients;
    QHash<Window, int> m_requests;
};

class DesktopWorkspaceTest : public XvfbDesktopTest
{
protected:
    void SetUp() override
    {
        XvfbDesktopTest::SetUp();
        if (!desktopReady())
            return;
        ASSERT_TRUE(XvfbDesktop::writeTerminalEntry(path(QStringLiteral("applications")),
            QStringLiteral("test.tarnwick.Probe"), QStringLiteral("Probe Terminal"),
            QStringLiteral("TarnwickProbe")));
    }

    void TearDown() override
    {
        // The workspace lets go of the display before the server goes.
        workspace.reset();
        XvfbDesktopTest::TearDown();
    }

    void openWorkspace(int terminateGraceMs = 2000)
    {
        workspace = X11Workspace::open({ desktop->displayName(), { path(QStringLiteral("applications")) },
            QStringLiteral("app.tarnwick.desktop"), terminateGraceMs });
        QObject::connect(workspace.get(), &Workspace::applicationLaunched,
            [this](const RunningApplication& app) { launched << app; });
        QObject::connect(workspace.get(), &Workspace::applicationActivated,
            [this](const RunningApplication& app) { activated << app; });
        QObject::connect(workspace.get(), &Workspace::applicationUnhidden,
            [this](const RunningApplication& app) { unhidden << app; });
    }

    static bool hasProcess(const QList<RunningApplication>& apps, qint64 pid)
    {
        return std::any_of(apps.cbegin(), apps.cend(),
            [pid](const RunningApplication& app) { return app.processId == pid; });
    }

    std::unique_ptr<X11Workspace> workspace;
    QList<RunningApplication> launched;
    QList<RunningApplication> activated;
    QList<RunningApplication> unhidden;
};

TEST_F(DesktopWorkspaceTest, SeesAClientLaunchAndHidesAndQuitsIt)
{
    openWorkspace();
    QProcess* client = desktop->launchTerminal(QStringLiteral("TarnwickProbe"));
    ASSERT_TRUE(client) << qPrintable(desktop->message());
    const qint64 pid = client->processId();

    ASSERT_TRUE(waitUntil([&] { return hasProcess(launched, pid); })) << "no launch notification";
    ASSERT_TRUE(waitUntil([&] { return hasProcess(activated, pid); })) << "no activation notification";
    const auto listed = workspace->runningApplications();
    const auto app = std::find_if(
        listed.cbegin(), listed.cend(), [pid](const RunningApplication& a) { return a.processId == pid; });
    ASSERT_NE(app, listed.cend());
    EXPECT_EQ(app->identifier, QStringLiteral("test.tarnwick.Probe"));
    EXPECT_EQ(app->localizedName, QStringLiteral("Probe Terminal"));
    EXPECT_TRUE(app->isRegular);
    EXPECT_FALSE(app->isHidden);
    EXPECT_FALSE(app->isTerminated);
    ASSERT_TRUE(workspace->frontmostApplication());
    EXPECT_EQ(workspace->frontmostApplication()->processId, pid);

    // Hiding iconifies the client's window.
    XProbe& probe = desktop->probe();
    const QList<quint64> windows = probe.windowsOf(pid);
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_TRUE(workspace->hide(*app));
    EXPECT_TRUE(waitUntil([&] { return probe.isIconified(windows.first()); }))
        << "the window was not iconified";
    // Seen hidden and out of front, or bringing it back could look like no change at all.
    const auto seenHiddenAndBehind = [&] {
        const auto apps = workspace->runningApplications();
        const auto front = workspace->frontmostApplication();
        return (!front || front->processId != pid)
            && std::any_of(apps.cbegin(), apps.cend(),
                [pid](const RunningApplication& a) { return a.processId == pid && a.isHidden; });
    };
    EXPECT_TRUE(waitUntil(seenHiddenAndBehind));

    // The user brings it back: unhidden and activated again.
    activated.clear();
    probe.activate(windows.first());
    EXPECT_TRUE(waitUntil([&] { return hasProcess(unhidden, pid); })) << "no unhide notification";
    EXPECT_TRUE(waitUntil([&] { return hasProcess(activated, pid); })) << "no activation after unhiding";

    // Hidden again, the program itself brings it back (five more minutes of a time limit).
    EXPECT_TRUE(workspace->hide(*app));
    ASSERT_TRUE(waitUntil([&] { return probe.isIconified(windows.first()); }));
    ASSERT_TRUE(waitUntil(seenHiddenAndBehind));
    unhidden.clear();
    activated.clear();
    EXPECT_TRUE(workspace->activate(*app));
    EXPECT_TRUE(waitUntil([&] { return !probe.isIconified(windows.first()); }))
        << "the window was not shown again";
    EXPECT_TRUE(waitUntil([&] { return hasProcess(unhidden, pid) && hasProcess(activated, pid); }))
        << "no unhide and activation after the program's request";
    EXPECT_FALSE(workspace->activate(RunningApplication {})) << "an unknown application has no windows";

    // Asked to quit, the client goes, and with it its entry.
    EXPECT_TRUE(workspace->terminate(*app));
    EXPECT_TRUE(waitUntil([&] { return client->state() == QProcess::NotRunning; }))
        << "the client did not quit";
    EXPECT_TRUE(waitUntil([&] { return !hasProcess(workspace->runningApplications(), pid); }));
}

TEST_F(DesktopWorkspaceTest, HidesOnSightWhileTheMainThreadIsBusyAndGivesBackWhatAnEndedRuleHid)
{
    openWorkspace();
    const QString probeId = QStringLiteral("test.tarnwick.Probe");
    workspace->setHideOnSight([probeId](const RunningApplication& app) { return app.identifier == probeId; });
    XProbe& probe = desktop->probe();

    // This thread handles no event while the client starts: the workspace hides it on its own.
    QProcess* client = desktop->launchTerminal(QStringLiteral("TarnwickProbe"));
    ASSERT_TRUE(client) << qPrintable(desktop->message());
    const qint64 pid = client->processId();
    ASSERT_TRUE(probe.waitUntilIconifiedBlocking(pid, 30000)) << "not hidden without the main thread";
    const quint64 window = probe.windowsOf(pid).value(0);
    ASSERT_TRUE(waitUntil([&] { return hasProcess(launched, pid); }));
    EXPECT_TRUE(launched.last().isHidden) << "told as not hidden, it would be hidden twice";
    EXPECT_EQ(workspace->hiddenWindows(), QList<quint64> { window });

    // Brought back by the user, it goes again.
    probe.activate(window);
    ASSERT_TRUE(waitUntil([&] { return hasProcess(unhidden, pid); }));
    EXPECT_TRUE(waitUntil([&] { return probe.isIconified(window); })) << "not hidden again";

    // The rule ends (the session ended) before this thread heard of a hide made under it: that window
    // comes back, and is not counted as hidden.
    QProcess* second = desktop->launchTerminal(QStringLiteral("TarnwickProbe"));
    ASSERT_TRUE(second) << qPrintable(desktop->message());
    ASSERT_TRUE(probe.waitUntilIconifiedBlocking(second->processId(), 30000));
    const quint64 secondWindow = probe.windowsOf(second->processId()).value(0);
    workspace->setHideOnSight({});
    EXPECT_TRUE(waitUntil([&] { return !probe.isIconified(secondWindow) && probe.isViewable(secondWindow); }))
        << "a window hidden under an ended rule stayed hidden";
    EXPECT_EQ(workspace->hiddenWindows(), QList<quint64> { window });

    // Without a rule nothing is hidden on sight.
    unhidden.clear();
    probe.activate(window);
    ASSERT_TRUE(waitUntil([&] { return hasProcess(unhidden, pid); }));
    tarnwick::test::processEvents();
    EXPECT_FALSE(probe.isIconified(window));
}

// Under a window manager of the test's own, which can drop a request to iconify.
class DroppedIconifyTest : public DesktopWorkspaceTest
{
protected:
    DroppedIconifyTest() { windowManager = XvfbDesktop::WindowManager::none; }
};

TEST_F(DroppedIconifyTest, AWindowAskedToIconifyAsItIsMappedIsAskedAgainOnlyIfTheRequestWasDropped)
{
    TinyWindowManager manager(desktop->displayName());
    ASSERT_TRUE(manager.isOpen());
    openWorkspace();
    const QString probeId = QStringLiteral("test.tarnwick.Probe");
    workspace->setHideOnSight([probeId](const RunningApplication& app) { return app.identifier == probeId; });
    XProbe& probe = desktop->probe();
    const auto iconified = [&](QProcess* client, quint64& window) {
        return waitUntil([&] {
            window = probe.windowsOf(client->processId()).value(0);
            return window != 0 && probe.isIconified(window);
        });
    };

    QProcess* taken = desktop->launchTerminal(QStringLiteral("TarnwickProbe"));
    ASSERT_TRUE(taken) << qPrintable(desktop->message());
    quint64 takenWindow = 0;
    ASSERT_TRUE(iconified(taken, takenWindow)) << "not hidden";

    manager.dropsFirstRequest = true;
    QProcess* dropped = desktop->launchTerminal(QStringLiteral("TarnwickProbe"));
    ASSERT_TRUE(dropped) << qPrintable(desktop->message());
    quint64 droppedWindow = 0;
    ASSERT_TRUE(iconified(dropped, droppedWindow)) << "not asked again after the request was dropped";
    EXPECT_EQ(manager.requestsFor(droppedWindow), 2);
    // The second window's wait began after the first one's, so a request made again for the first,
    // already hidden, would have come before the one that hid the second.
    EXPECT_EQ(manager.requestsFor(takenWindow), 1);
}

TEST_F(DesktopWorkspaceTest, QuittingAWindowThatNamesAnotherProcessLeavesThatProcessAlone)
{
    constexpr int graceMs = 200;
    openWorkspace(graceMs);
    QProcess bystander;
    bystander.start(QStringLiteral("sleep"), { QStringLiteral("600") });
    ASSERT_TRUE(bystander.waitForStarted());
    QProcess* client = desktop->launchTerminal(QStringLiteral("TarnwickProbe"));
    ASSERT_TRUE(client) << qPrintable(desktop->message());
    XProbe& probe = desktop->probe();
    QList<quint64> windows;
    ASSERT_TRUE(waitUntil([&] { return !(windows = probe.windowsOf(client->processId())).isEmpty(); }));

    // The window claims the bystander as its process; the workspace takes the claim in.
    probe.setProcessId(windows.first(), bystander.processId());
    std::optional<RunningApplication> app;
    ASSERT_TRUE(waitUntil([&] {
        for (const RunningApplication& running : workspace->runningApplications()) {
            if (running.processId == bystander.processId())
                app = running;
        }
        return app.has_value();
    }));
    EXPECT_EQ(app->identifier, QStringLiteral("test.tarnwick.Probe"));

    EXPECT_TRUE(workspace->terminate(*app));
    EXPECT_TRUE(waitUntil([&] { return client->state() == QProcess::NotRunning; }))
        << "the window was not closed";
    QElapsedTimer waited;
    waited.start();
    waitUntil([&] { return bystander.state() == QProcess::NotRunning || waited.elapsed() > 5 * graceMs; });
    EXPECT_EQ(bystander.state(), QProcess::Running) << "a process the window only named was signalled";
    bystander.kill();
    bystander.waitForFinished();
}

TEST_F(DesktopWorkspaceTest, AFirefoxPrivateWindowIsKnownByItsTitleWhileItHasIt)
{
    openWorkspace();
    QProcess* client = desktop->launch(QStringLiteral("xterm"),
        { QStringLiteral("-class"), QStringLiteral("firefox-esr"), QStringLiteral("-T"),
            QStringLiteral("Example - Mozilla Firefox Private Browsing"), QStringLiteral("-e"),
            QStringLiteral("cat") });
    ASSERT_TRUE(client) << qPrintable(desktop->message());
    const qint64 pid = client->processId();
    const auto privateWindowOpen = [&] {
        for (const RunningApplication& app : workspace->runningApplications()) {
            if (app.processId == pid)
                return std::optional(app.hasPrivateWindow);
        }
        return std::optional<bool>();
    };
    ASSERT_TRUE(waitUntil([&] { return privateWindowOpen() == true; }));

    // The title is watched: renamed as an ordinary window, it counts as one.
    QList<quint64> windows;
    ASSERT_TRUE(waitUntil([&] { return !(windows = desktop->probe().windowsOf(pid)).isEmpty(); }));
    QProcess rename;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), desktop->displayName());
    rename.setProcessEnvironment(environment);
    rename.start(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(windows.first()), QStringLiteral("-f"),
            QStringLiteral("_NET_WM_NAME"), QStringLiteral("8u"), QStringLiteral("-set"),
            QStringLiteral("_NET_WM_NAME"), QStringLiteral("Example - Mozilla Firefox") });
    ASSERT_TRUE(rename.waitForFinished(10000));
    EXPECT_TRUE(waitUntil([&] { return privateWindowOpen() == false; }));
}

TEST_F(DesktopWorkspaceTest, LosingTheServerLeavesTheProgramRunning)
{
    openWorkspace();
    ASSERT_TRUE(desktop->killServer());
    // Xlib's own handling would end the process here, on the next read from the dead connection.
    tarnwick::test::processEvents();
    tarnwick::test::processEvents();
    EXPECT_FALSE(workspace->hide(RunningApplication {}));
    EXPECT_FALSE(workspace->terminate(RunningApplication {}));
    EXPECT_FALSE(workspace->activate(RunningApplication {}));
}

} // namespace
