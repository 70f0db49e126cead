// The application blocker over the X11 workspace, on a real X server (Xvfb) with a real window manager
// (openbox) and real clients (xterm). Skipped where no X server can be started.
#include "Platform/Workspace/X11Workspace.h"
#include "Platform/testing/XvfbDesktopTest.h"
#include "TarnwickApp/Blocking/AppBlocker.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"
#include "TestSupport/TestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::platform;
using tarnwick::test::waitUntil;

namespace {

const QString kBlocked = QStringLiteral("test.tarnwick.Blocked");
const QString kAllowed = QStringLiteral("test.tarnwick.Allowed");

class AppBlockerDesktopTest : public XvfbDesktopTest
{
protected:
    void SetUp() override
    {
        XvfbDesktopTest::SetUp();
        if (!desktopReady())
            return;
        const QString folder = path(QStringLiteral("applications"));
        ASSERT_TRUE(XvfbDesktop::writeTerminalEntry(
            folder, kBlocked, QStringLiteral("Blocked Terminal"), QStringLiteral("TarnwickBlocked")));
        ASSERT_TRUE(XvfbDesktop::writeTerminalEntry(
            folder, kAllowed, QStringLiteral("Allowed Terminal"), QStringLiteral("TarnwickAllowed")));
        workspace = X11Workspace::open({ desktop->displayName(), { folder }, appIdentifier(), 2000 });
        blocker = std::make_unique<AppBlocker>(*workspace, timers, clock);
        QObject::connect(
            blocker.get(), &AppBlocker::knocked, [this](const SessionKnock& knock) { knocks << knock; });
    }

    void TearDown() override
    {
        blocker.reset();
        workspace.reset();
        XvfbDesktopTest::TearDown();
    }

    // Starts a terminal and waits until the workspace lists it under its desktop entry and has seen it
    // come to the front, so no notification of its start arrives later.
    qint64 launch(const QString& windowClass, const QString& identifier)
    {
        QProcess* client = desktop->launchTerminal(windowClass);
        if (!client)
            return 0;
        const qint64 pid = client->processId();
        const bool listed = waitUntil([&] {
            const auto apps = workspace->runningApplications();
            return std::any_of(apps.cbegin(), apps.cend(), [&](const RunningApplication& app) {
                return app.processId == pid && app.identifier == identifier;
            });
        }) && waitUntil([&] {
            const auto front = workspace->frontmostApplication();
            return front && front->processId == pid;
        });
        return listed ? pid : 0;
    }

    quint64 windowOf(qint64 pid) { return desktop->probe().windowsOf(pid).value(0); }

    std::unique_ptr<X11Workspace> workspace;
    ManualTimerFactory timers;
    ManualClock clock;
    std::unique_ptr<AppBlocker> blocker;
    QList<SessionKnock> knocks;
};

TEST_F(AppBlockerDesktopTest, HidesABlockedWindowAndLeavesOneThatIsNotBlocked)
{
    const qint64 allowedPid = launch(QStringLiteral("TarnwickAllowed"), kAllowed);
    const qint64 blockedPid = launch(QStringLiteral("TarnwickBlocked"), kBlocked);
    ASSERT_TRUE(allowedPid && blockedPid) << qPrintable(desktop->message());
    const quint64 allowedWindow = windowOf(allowedPid);
    const quint64 blockedWindow = windowOf(blockedPid);
    ASSERT_TRUE(allowedWindow && blockedWindow);

    blocker->setRules(AppBlocker::Rules { AppGroupBlockingType::block, { kBlocked }, {}, {}, false });
    blocker->start();
    blocker->sweep();

    XProbe& probe = desktop->probe();
    ASSERT_TRUE(waitUntil([&] { return probe.isIconified(blockedWindow); })) << "the blocked window stayed";
    // One sweep dealt with both; the window manager has answered for the blocked one by now.
    EXPECT_FALSE(probe.isIconified(allowedWindow));
    EXPECT_TRUE(knocks.isEmpty());

    // The user brings it back from the task bar: hidden again, and the attempt is a knock.
    probe.activate(blockedWindow);
    ASSERT_TRUE(waitUntil([&] { return !knocks.isEmpty(); })) << "no knock";
    EXPECT_EQ(knocks.first(), (SessionKnock { QStringLiteral("Blocked Terminal"), kBlocked }));
    EXPECT_TRUE(waitUntil([&] { return probe.isIconified(blockedWindow); })) << "not hidden again";

    // Activating the window that is not blocked changes nothing.
    probe.activate(allowedWindow);
    ASSERT_TRUE(waitUntil([&] {
        const auto front = workspace->frontmostApplication();
        return front && front->processId == allowedPid;
    }));
    blocker->sweep();
    test::processEvents();
    EXPECT_FALSE(probe.isIconified(allowedWindow));
    EXPECT_EQ(knocks.size(), 1);
}

// The program starts while a blocked application runs: the workspace reads what runs on its own
// thread, and a session restored right after opening it, before any event is handled, still hides it.
TEST_F(AppBlockerDesktopTest, ABlockedApplicationAlreadyRunningAtOpenIsHiddenByTheFirstSweep)
{
    const qint64 blockedPid = launch(QStringLiteral("TarnwickBlocked"), kBlocked);
    ASSERT_TRUE(blockedPid) << qPrintable(desktop->message());
    const quint64 blockedWindow = windowOf(blockedPid);
    ASSERT_TRUE(blockedWindow);
    blocker.reset();
    workspace.reset();
    workspace = X11Workspace::open(
        { desktop->displayName(), { path(QStringLiteral("applications")) }, appIdentifier(), 2000 });
    blocker = std::make_unique<AppBlocker>(*workspace, timers, clock);

    const auto apps = workspace->runningApplications();
    const auto listed = std::find_if(apps.cbegin(), apps.cend(),
        [&](const RunningApplication& app) { return app.processId == blockedPid; });
    ASSERT_NE(listed, apps.cend()) << "what ran at open is not listed";
    EXPECT_EQ(listed->identifier, kBlocked);
    EXPECT_EQ(listed->localizedName, QStringLiteral("Blocked Terminal"));
    blocker->setRules(AppBlocker::Rules { AppGroupBlockingType::block, { kBlocked }, {}, {}, false });
    blocker->start();
    blocker->sweep();
    EXPECT_TRUE(waitUntil([&] { return desktop->probe().isIconified(blockedWindow); }))
        << "the blocked window stayed";
    EXPECT_TRUE(knocks.isEmpty()) << "an application running before the session is no attempt";
}

// Restoring in the same run, or after the program restarted with the list it remembered.
class AppBlockerRestoreTest : public AppBlockerDesktopTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AppBlockerRestoreTest, TheWindowsItHidComeBackAndThoseTheUserMinimisedStayMinimised)
{
    const qint64 userPid = launch(QStringLiteral("TarnwickAllowed"), kAllowed);
    const qint64 blockedPid = launch(QStringLiteral("TarnwickBlocked"), kBlocked);
    ASSERT_TRUE(userPid && blockedPid) << qPrintable(desktop->message());
    const quint64 userWindow = windowOf(userPid);
    const quint64 blockedWindow = windowOf(blockedPid);
    ASSERT_TRUE(userWindow && blockedWindow);
    XProbe& probe = desktop->probe();
    // Minimised by the user before the session, and blocked by it too.
    probe.iconify(userWindow);
    ASSERT_TRUE(waitUntil([&] {
        const auto apps = workspace->runningApplications();
        return std::any_of(apps.cbegin(), apps.cend(),
            [&](const RunningApplication& app) { return app.processId == userPid && app.isHidden; });
    })) << "the workspace did not see the user minimise the window";

    blocker->setRules(
        AppBlocker::Rules { AppGroupBlockingType::block, { kBlocked, kAllowed }, {}, {}, false });
    blocker->start();
    ASSERT_TRUE(waitUntil([&] {
        blocker->sweep();
        return probe.isIconified(blockedWindow);
    })) << "the blocked window stayed";

    blocker->stop();
    EXPECT_EQ(workspace->hiddenWindows(), QList<quint64> { blockedWindow });
    if (GetParam()) {
        // The program restarts before the session ends: the new workspace is told what the old one hid.
        const QList<quint64> remembered = workspace->hiddenWindows();
        blocker.reset();
        workspace.reset();
        workspace = X11Workspace::open(
            { desktop->displayName(), { path(QStringLiteral("applications")) }, appIdentifier(), 2000 });
        ASSERT_TRUE(workspace);
        blocker = std::make_unique<AppBlocker>(*workspace, timers, clock);
        ASSERT_TRUE(waitUntil([&] { return !workspace->runningApplications().isEmpty(); }));
        workspace->adoptHiddenWindows(remembered);
    }
    blocker->restoreHiddenWindows();
    EXPECT_TRUE(waitUntil([&] {
        return !probe.isIconified(blockedWindow) && probe.isViewable(blockedWindow);
    })) << "the window the session hid stayed minimised";
    test::processEvents();
    EXPECT_TRUE(probe.isIconified(userWindow)) << "the window the user minimised came back";
    EXPECT_TRUE(workspace->hiddenWindows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutARestart, AppBlockerRestoreTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "AfterARestart" : "InOneRun"; });

} // namespace
