/*
 * Runs a SessionBlocking over a fake workspace, fake browser scripting and hand-driven timers and
 * clock, and checks what it makes of a session. apply turns the session into app blocker rules,
 * sweeps at once, starts the tab blocker if websites are blocked and arms the keeper. Refusals and
 * unseen private windows found by a tab poll flow back into the app blocker's rules, and knocks of
 * both blockers come out as one signal. Polls finish later than the call that starts them, so
 * tests wait for settled() before reading their effects. clear ends the session and gives hidden
 * windows back.
 */
#include "TarnwickApp/Blocking/SessionBlocking.h"

#include "Platform/Browser/BridgeBrowserScripting.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/testing/BrowserScriptingFake.h"
#include "Platform/testing/FakeProcessRunner.h"
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickApp/Blocking/AppBlocker.h"
#include "TarnwickApp/Blocking/BrowserTabBlocker.h"
#include "TarnwickApp/Sessions/SessionKeeper.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <gtest/gtest.h>

using namespace tarnwick;
using platform::BrowserStatus;
using platform::FakeBrowserScripting;
using platform::FakeWorkspace;
using platform::RunningApplication;

namespace {

// The same identifier names the running application in the workspace and the browser in the
// scripting fake, so a test must use it for both.
const QString kChromeApp = QStringLiteral("google-chrome");

// The member order matters: blocking is built from the blockers, the keeper, the workspace and the
// settings, so it is declared after them and destroyed before them.
class SessionBlockingTest : public test::TempDirTest
{
protected:
    SessionBlockingTest()
    {
        // Connected before any test body runs, so knocks also holds what the very first apply sets
        // off.
        QObject::connect(blocking.get(), &SessionEnforcing::knocked,
            [this](const SessionKnock& knock) { knocks << knock; });
    }

    // TearDown runs while the members still exist, so a command held by runner.hold() is let go
    // before the services and the keeper are destroyed.
    void TearDown() override { runner.release(); }

    // Puts an application straight into the workspace's list, as one that was open before the
    // session began; workspace.launch is for one that starts during it. The handle equals the
    // process id, so a test needs a different pid for each application.
    quint64 running(const QString& id, qint32 pid, const QString& name = {})
    {
        RunningApplication application;
        application.identifier = id;
        application.localizedName = name;
        application.processId = pid;
        application.handle = quint64(pid);
        application.isRegular = true;
        workspace.applications << application;
        return application.handle;
    }

    // Blocks "chat" and allows "music". Each call makes a new id, so two calls give two different
    // sessions; a test that enforces the same one again has to keep it in a variable.
    static LockSession session(bool strict, bool websites)
    {
        LockSession s;
        s.id = QUuid::createUuid();
        s.groupName = QStringLiteral("Focus");
        s.blockType = AppGroupBlockingType::block;
        s.apps = { GroupApp { QStringLiteral("chat"), QStringLiteral("Chat") } };
        s.allowedApps = { GroupApp { QStringLiteral("music"), QStringLiteral("Music") } };
        s.blocksWebsites = websites;
        if (websites)
            s.websites = { QStringLiteral("video.site") };
        s.allowedWebsites = { QStringLiteral("docs.video.site") };
        s.goalMinutes = 25;
        s.isStrict = strict;
        return s;
    }

    // Also false for a handle the workspace doesn't know, so a false result alone doesn't prove
    // that the application is still there and visible.
    bool hidden(quint64 handle) { return workspace.find(handle) && workspace.find(handle)->isHidden; }
    // Waits until no tab poll is under way and returns false if that takes too long, which is why
    // callers wrap it in ASSERT_TRUE: later checks would read a half-finished state.
    bool settled()
    {
        return test::waitUntil([this] { return !tabBlocker.isPolling(); }, 10000);
    }
    // The keeper's marker file stands for an armed keeper: apply creates it and clear removes it.
    bool markerExists() { return QFile::exists(keeper.markerPath()); }

    // Called while the members are being initialized, so it may use only the base class's path()
    // and no member declared after keeper. Both answers about the service are fixed, which keeps
    // the result independent of how the test itself was started.
    SessionKeeperOptions keeperOptions()
    {
        SessionKeeperOptions options;
        options.dataFolder = path(QStringLiteral("data"));
        options.program = path(QStringLiteral("bin/tarnwick"));
        options.sessionVariables = {};
        options.runsInsideService = [] { return false; };
        options.managerRuns = [] { return true; };
        return options;
    }

    FakeWorkspace workspace;
    std::shared_ptr<FakeBrowserScripting> scripting = std::make_shared<FakeBrowserScripting>();
    ManualTimerFactory timers;
    // Stands still until a test calls advance, so a grace period can't run out by itself on a slow
    // machine.
    ManualClock clock;
    platform::FakeProcessRunner runner;
    // Commands go to the fake runner, so the systemctl path is only text here and no real unit is
    // touched.
    platform::SystemdUserServices services { runner, path(QStringLiteral("systemd")),
        QStringLiteral("/usr/bin/systemctl") };
    AppBlocker appBlocker { workspace, timers, clock };
    BrowserTabBlocker tabBlocker { workspace, *scripting, timers, clock };
    SessionKeeper keeper { services, keeperOptions(), [](const std::exception_ptr&) {} };
    Settings settings { path(QStringLiteral("settings.ini")) };
    std::unique_ptr<SessionBlocking> blocking
        = std::make_unique<SessionBlocking>(appBlocker, tabBlocker, keeper, workspace, settings);
    QList<SessionKnock> knocks;
};

TEST_F(SessionBlockingTest, ApplyBuildsTheRulesSweepsAtOnceAndArmsTheKeeper)
{
    // Both applications are open before apply and no timer is fired, so only the sweep inside
    // apply can have hidden "chat".
    const quint64 chat = running(QStringLiteral("chat"), 10);
    const quint64 music = running(QStringLiteral("music"), 11);

    blocking->apply(session(false, false));
    const auto& rules = appBlocker.rules();
    ASSERT_TRUE(rules);
    EXPECT_EQ(*rules,
        (AppBlocker::Rules { AppGroupBlockingType::block, { QStringLiteral("chat") },
            { QStringLiteral("music") }, {}, false }));
    EXPECT_TRUE(hidden(chat));
    EXPECT_FALSE(hidden(music));
    EXPECT_TRUE(knocks.isEmpty()) << "the first sweep is no knock";
    EXPECT_TRUE(appBlocker.isWatching());
    EXPECT_FALSE(tabBlocker.isRunning());
    EXPECT_TRUE(markerExists());

    // Applied over the running session without a clear between them: the new rules replace the
    // old, and the session's isStrict arrives as quits.
    blocking->apply(session(true, false));
    EXPECT_TRUE(appBlocker.rules()->quits);
}

TEST_F(SessionBlockingTest, StartingASessionNeverWaitsForTheServiceManager)
{
    // The whole session, start and end, runs while the runner withholds its answers. The marker
    // must still appear and go, because it can't depend on a reply from systemctl.
    const quint64 chat = running(QStringLiteral("chat"), 10);
    runner.hold(); // systemctl never answers

    blocking->apply(session(false, false));
    EXPECT_TRUE(hidden(chat));
    EXPECT_TRUE(markerExists());
    blocking->clear();
    EXPECT_FALSE(markerExists());
    EXPECT_FALSE(runner.gaveUp()) << "starting or ending the session waited for the service manager";

    // Only now may the queued work finish. The call count shows that the service manager was asked
    // at all; without it the test would also pass if nothing had been sent.
    runner.release();
    test::run(keeper.idle());
    EXPECT_GT(runner.callCount(), 0);
}

// Two applies follow each other with no clear, so whatever the first one registered has to be
// reused or removed by the second.
TEST_F(SessionBlockingTest, ApplyingAgainKeepsOneSetOfWatchersAndStopsTheTabBlockerForASessionWithoutWebsites)
{
    running(kChromeApp, 20);
    blocking->apply(session(false, true));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(tabBlocker.isRunning());
    // Called by hand in place of a report from the tab blocker, so the first session has an extra
    // blocked browser that must not carry over to the second.
    blocking->blockDeniedBrowser(kChromeApp);

    blocking->apply(session(false, false));
    EXPECT_FALSE(tabBlocker.isRunning());
    // A second apply that registered its observers on top of the first would raise this count.
    EXPECT_EQ(workspace.observerCount(), 3);
    EXPECT_EQ(timers.timers().size(), 1u) << "the sweep timer alone";
    EXPECT_TRUE(appBlocker.rules()->extraBlockedBundleIDs.isEmpty());
}

TEST_F(SessionBlockingTest, KnocksOfBothBlockersReachOneHandler)
{
    running(kChromeApp, 30);
    scripting->setTabs(kChromeApp, { { 1, 1, QStringLiteral("https://video.site/x") } });
    blocking->apply(session(false, true));
    ASSERT_TRUE(settled());
    // Launched after the first sweep, so it counts as a knock; had it been open when apply ran, it
    // would have been hidden without one.
    workspace.launch(RunningApplication { QStringLiteral("chat"), QStringLiteral("Chat"), 31, true });

    // The order is fixed by the wait above: the tab was closed before "chat" started. A knock from
    // a tab carries the site and no application id, one from an application carries its name and
    // id.
    const QList<SessionKnock> expected { { QStringLiteral("video.site"), std::nullopt },
        { QStringLiteral("Chat"), QStringLiteral("chat") } };
    EXPECT_EQ(knocks, expected);
}

TEST_F(SessionBlockingTest, EverySubscriberOfTheBlockersHearsTheirEvents)
{
    // Listeners besides the session blocking itself, as a panel or the tray will be.
    QList<SessionKnock> appKnocks, tabKnocks, otherKnocks;
    QStringList denied;
    QObject::connect(&appBlocker, &AppBlocker::knocked, [&](const SessionKnock& k) { appKnocks << k; });
    QObject::connect(
        &tabBlocker, &BrowserTabBlocker::knocked, [&](const SessionKnock& k) { tabKnocks << k; });
    QObject::connect(
        &tabBlocker, &BrowserTabBlocker::automationDenied, [&](const QString& id) { denied << id; });
    QObject::connect(
        blocking.get(), &SessionEnforcing::knocked, [&](const SessionKnock& k) { otherKnocks << k; });

    // One browser answers with a blocked tab and the other refuses, so a single poll yields both a
    // knock and a denial.
    running(kChromeApp, 30);
    running(QStringLiteral("brave-browser"), 32);
    scripting->setTabs(kChromeApp, { { 1, 1, QStringLiteral("https://video.site/x") } });
    scripting->setStatus(QStringLiteral("brave-browser"), BrowserStatus::refused);
    blocking->apply(session(false, true));
    ASSERT_TRUE(settled());
    workspace.launch(RunningApplication { QStringLiteral("chat"), QStringLiteral("Chat"), 31, true });

    const SessionKnock tab { QStringLiteral("video.site"), std::nullopt };
    const SessionKnock app { QStringLiteral("Chat"), QStringLiteral("chat") };
    EXPECT_EQ(tabKnocks, QList<SessionKnock> { tab });
    EXPECT_EQ(appKnocks, QList<SessionKnock> { app });
    EXPECT_EQ(otherKnocks, (QList<SessionKnock> { tab, app }));
    // The fixture's own handler was connected first and must have heard the same knocks in the
    // same order, so a later subscriber takes nothing from an earlier one.
    EXPECT_EQ(knocks, otherKnocks);
    EXPECT_EQ(denied, QStringList { QStringLiteral("brave-browser") });
    EXPECT_TRUE(appBlocker.rules()->extraBlockedBundleIDs.contains(QStringLiteral("brave-browser")))
        << "the session blocking still hears the refusal";
}

TEST_F(SessionBlockingTest, ABrowserThatRefusesScriptingIsBlockedWhole)
{
    // The session is strict, so being blocked whole means a request to quit and not just hiding.
    const quint64 chrome = running(kChromeApp, 40, QStringLiteral("Google Chrome"));
    scripting->setStatus(kChromeApp, BrowserStatus::refused);
    blocking->apply(session(true, true));
    ASSERT_TRUE(settled());

    EXPECT_EQ(appBlocker.rules()->extraBlockedBundleIDs, QSet<QString> { kChromeApp });
    EXPECT_EQ(workspace.terminateRequests, QList<quint64> { chrome }) << "strict: asked to quit at once";

    // A second report adds nothing; the sweep now only hides what stayed.
    blocking->blockDeniedBrowser(kChromeApp);
    EXPECT_EQ(appBlocker.rules()->extraBlockedBundleIDs.size(), 1);
    EXPECT_EQ(workspace.terminateRequests.size(), 1);
    EXPECT_EQ(workspace.hideRequests, QList<quint64> { chrome });

    // A new session starts with an empty extra set; the browser is tried again.
    blocking->apply(session(false, true));
    // Read before the new poll has settled. The fake still refuses, so waiting first would put the
    // browser back into the set.
    EXPECT_TRUE(appBlocker.rules()->extraBlockedBundleIDs.isEmpty());
}

// The real bridge, whose socket another copy of the program holds: once the grace period is over, the
// browser is blocked whole instead of its tabs going unchecked for the whole run.
TEST_F(SessionBlockingTest, ABrowserBridgeThatCannotListenBlocksTheBrowserWholeAfterItsGrace)
{
    const QString socket = path(QStringLiteral("run/browser-bridge"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("run"))));
    // Holds the socket for the whole test, so the bridge server below fails to listen on the same
    // path.
    QLocalServer holder;
    ASSERT_TRUE(holder.listen(socket));
    const QString self = QCoreApplication::applicationFilePath();
    platform::BrowserBridgeServer server({ socket, self, 5000, 5000, 1000, 30000, self }, clock, timers);
    server.start();
    ASSERT_FALSE(server.isListening());
    platform::BridgeBrowserScripting bridgeScripting(&server);
    BrowserTabBlocker bridgeTabs { workspace, bridgeScripting, timers, clock };
    // Shares the fixture's app blocker, but the fixture's own blocking is never applied here, so
    // the rules read below come from this object alone. Declared last, it is destroyed before the
    // bridge objects it depends on.
    SessionBlocking bridged(appBlocker, bridgeTabs, keeper, workspace, settings);

    const quint64 chrome = running(kChromeApp, 40);
    bridged.apply(session(false, true));
    ASSERT_TRUE(test::waitUntil([&] { return !bridgeTabs.isPolling(); }, 10000));
    EXPECT_TRUE(appBlocker.rules()->extraBlockedBundleIDs.isEmpty()) << "within the grace it is tried again";
    EXPECT_FALSE(hidden(chrome));

    // The fake clock moves past the grace and the poll is started by hand, as no timer fires here
    // unless told to. The same failure that was let pass before now counts as a refusal.
    clock.advance(5);
    bridgeTabs.poll();
    ASSERT_TRUE(test::waitUntil([&] { return !bridgeTabs.isPolling(); }, 10000));
    EXPECT_EQ(appBlocker.rules()->extraBlockedBundleIDs, QSet<QString> { kChromeApp });
    EXPECT_TRUE(hidden(chrome));
}

TEST_F(SessionBlockingTest, ABrowserWithUnseenPrivateWindowsIsBlockedWholeOnlyWhileTheyAreOpen)
{
    const quint64 firefox = running(QStringLiteral("firefox"), 60, QStringLiteral("Firefox"));
    // running() appends, so last() is the Firefox just added; another application added in between
    // would get the flag instead.
    workspace.applications.last().hasPrivateWindow = true;
    blocking->apply(session(false, true));
    ASSERT_TRUE(settled());

    // Kept apart from extraBlockedBundleIDs, because this reason can end during the session while
    // a refusal stays until the next apply.
    EXPECT_EQ(appBlocker.rules()->unseenWindowBundleIDs, QSet<QString> { QStringLiteral("firefox") });
    EXPECT_EQ(workspace.hideRequests, QList<quint64> { firefox });
    // Bringing it back knocks, and the knock says why a browser was blocked whole.
    workspace.activate(firefox);
    // Must stop the test on an empty list, since last() needs at least one element.
    ASSERT_FALSE(knocks.isEmpty());
    EXPECT_EQ(knocks.last().cause, SessionKnock::Cause::unseenPrivateWindow);

    // The private window closed: the browser is let be, and a refusal still blocks it on its own.
    workspace.applications.last().hasPrivateWindow = false;
    // Fires the poll that notices the closed window; changing the flag alone tells the blockers
    // nothing.
    timers.fireAll();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(appBlocker.rules()->unseenWindowBundleIDs.isEmpty());
    blocking->blockDeniedBrowser(QStringLiteral("firefox"));
    // Withdraws only the private window reason. The browser stays blocked because the refusal
    // reported just before is still in the rules.
    blocking->blockBrowserWithUnseenWindows(QStringLiteral("firefox"), false);
    EXPECT_TRUE(appBlocker.isBlocked(QStringLiteral("firefox")));
}

// A restart in the middle of a session (a crash, a quit) loses the workspace's memory of what it hid:
// the settings keep it with the session, so the end after the restart still gives the windows back.
TEST_F(SessionBlockingTest, WindowsTheSessionHidAreRestoredAtItsEndEvenAfterARestart)
{
    // Kept in a variable because the session enforced after the restart must have the same id. The
    // name hides the fixture's running() within this test.
    const LockSession running = session(false, false);
    blocking->apply(running);
    workspace.hideWindows({ 0x400001, 0x400007 });

    // The restart: a new workspace and blocking over the same settings, the session enforced again.
    FakeWorkspace restartedWorkspace;
    // The settings are what carries the window handles across: the new workspace starts without
    // any, and the old one is not asked.
    AppBlocker restartedBlocker { restartedWorkspace, timers, clock };
    SessionBlocking restarted(restartedBlocker, tabBlocker, keeper, restartedWorkspace, settings);
    restarted.apply(running);
    EXPECT_EQ(restartedWorkspace.adoptedWindows, (QList<quint64> { 0x400001, 0x400007 }));

    // Restoring also removes the stored handles; left behind, they would be adopted and restored a
    // second time by a later start.
    restarted.clear();
    EXPECT_EQ(restartedWorkspace.restoreRequests, 1);
    EXPECT_TRUE(restartedWorkspace.hiddenWindows().isEmpty());
    EXPECT_FALSE(settings.contains(QStringLiteral("blocking.hiddenWindows"))) << "given back once only";
    restartedBlocker.stop();

    // A session that ended while the program was not running: the start finds none running, and what it
    // hid comes back then.
    workspace.windowsHidden.clear(); // the first run's workspace went with it
    blocking->apply(session(false, false));
    workspace.hideWindows({ 0x500003 });
    FakeWorkspace laterWorkspace;
    AppBlocker laterBlocker { laterWorkspace, timers, clock };
    SessionBlocking later(laterBlocker, tabBlocker, keeper, laterWorkspace, settings);
    // No apply came first on this object, so clear has to read the handles from the settings, hand
    // them to the workspace and then restore them.
    later.clear();
    EXPECT_EQ(laterWorkspace.adoptedWindows, QList<quint64> { 0x500003 });
    EXPECT_EQ(laterWorkspace.restoreRequests, 1);
    EXPECT_FALSE(settings.contains(QStringLiteral("blocking.hiddenWindows")));
}

TEST_F(SessionBlockingTest, ClearSwitchesEverythingOff)
{
    running(kChromeApp, 50);
    blocking->apply(session(false, true));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(markerExists());
    // Stopping the blocker alone (the program quitting mid-session) gives nothing back.
    appBlocker.stop();
    EXPECT_EQ(workspace.restoreRequests, 0);
    // Starts enforcing again after the stop, so that clear below has a running session to end.
    blocking->apply(session(false, true));
    ASSERT_TRUE(settled());

    blocking->clear();
    // The session's end shows again what it hid.
    EXPECT_EQ(workspace.restoreRequests, 1);
    EXPECT_FALSE(appBlocker.rules());
    // No observer and no timer may be left: either would go on acting on applications after the
    // session.
    EXPECT_EQ(workspace.observerCount(), 0);
    EXPECT_FALSE(tabBlocker.isRunning());
    EXPECT_TRUE(timers.timers().empty());
    EXPECT_FALSE(markerExists());

    // No rules: a denial changes nothing.
    blocking->blockDeniedBrowser(kChromeApp);
    EXPECT_FALSE(appBlocker.rules());

    // A knock arriving afterwards still reaches the handler; the session service ignores it.
    appBlocker.setRules(
        AppBlocker::Rules { AppGroupBlockingType::block, { QStringLiteral("chat") }, {}, {}, false });
    // The rules are set past SessionBlocking here, so this shows that its connection to the app
    // blocker outlives clear. The count is 1 because no tabs were given to Chrome and nothing
    // knocked earlier.
    appBlocker.handleAppEvent(RunningApplication { QStringLiteral("chat"), {}, 51, true });
    EXPECT_EQ(knocks.size(), 1);
}

} // namespace
