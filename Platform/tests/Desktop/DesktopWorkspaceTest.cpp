// Runs the X11 workspace against a real X server (Xvfb) with a real window manager (openbox) and a
// real client (xterm). Skipped where no X server can be started.
#include "Platform/PlatformError.h"
#include "Platform/Workspace/X11Workspace.h"
#include "Platform/testing/XvfbDesktopTest.h"
#include "TestSupport/TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using tarnwick::test::waitUntil;

namespace {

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
