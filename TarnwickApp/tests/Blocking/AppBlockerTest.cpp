/*
 * Checks how an AppBlocker decides, hides, asks to quit and reports, by means of a fake workspace,
 * timers fired by hand and a clock moved by hand. One table covers the bare decision; the other
 * tests set rules, raise launch, activate or unhide events or run a sweep, then read the requests
 * the workspace recorded and the signals collected in knocks. Events may knock while sweeps stay
 * silent, and both share the memory of which processes were already asked to quit. Requests pile
 * up during a test, so later expectations include the earlier ones.
 */
#include "TarnwickApp/Blocking/AppBlocker.h"

#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using platform::FakeWorkspace;
using platform::RunningApplication;
using Rules = AppBlocker::Rules;

namespace {

QSet<QString> ids(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

RunningApplication app(const char* identifier, qint32 pid, const char* name = "")
{
    RunningApplication application;
    application.identifier = QString::fromLatin1(identifier);
    application.localizedName = QString::fromLatin1(name);
    application.processId = pid;
    application.isRegular = true;
    return application;
}

class AppBlockerTest : public ::testing::Test
{
protected:
    AppBlockerTest()
    {
        QObject::connect(
            &blocker, &AppBlocker::knocked, [this](const SessionKnock& knock) { knocks << knock; });
    }

    // Adds an application that was running before the session, without a launch notification.
    quint64 running(RunningApplication application)
    {
        // The handle is the process id, so two applications added this way need different ids to
        // be told apart.
        application.handle = quint64(application.processId);
        workspace.applications << application;
        return application.handle;
    }

    // Stands for the start of a session: the rules are replaced and the record of processes
    // already asked to quit is wiped. The decision table calls setRules directly, since it asks
    // nobody to quit.
    void rules(Rules rules)
    {
        blocker.setRules(std::move(rules));
        blocker.clearQuitAsked();
    }

    // Also false for a handle the workspace does not know, so a negative check alone does not
    // prove that the application is still there.
    bool hidden(quint64 handle) { return workspace.find(handle) && workspace.find(handle)->isHidden; }

    FakeWorkspace workspace;
    ManualTimerFactory timers;
    ManualClock clock;
    // Declared after the workspace, timers and clock it is handed: members are built in order of
    // declaration and destroyed in reverse, so these three outlive the blocker.
    AppBlocker blocker { workspace, timers, clock };
    QList<SessionKnock> knocks;
};

// The rows pin the precedence: this program stays open even when listed and extra, extra beats
// both always-allowed and the allow list, and always-allowed beats the block list. Desktop
// components and an empty identifier pass under an allow list that names nothing, so they are
// exempt without being listed.
TEST_F(AppBlockerTest, BlockingDecision)
{
    using enum AppGroupBlockingType;
    struct Case
    {
        const char* what;
        // Filled in the order type, listed, always-allowed, extra, strict. The last flag switches
        // on the quit requests that the strict tests look at.
        Rules rules;
        QString id;
        bool blocked;
    };
    const QString own = appIdentifier();
    const Case cases[] = {
        { "block list: listed", { block, ids({ "chat" }), {}, {}, false }, QStringLiteral("chat"), true },
        { "block list: not listed", { block, ids({ "chat" }), {}, {}, false }, QStringLiteral("editor"),
            false },
        { "allow list: listed", { allow, ids({ "editor" }), {}, {}, false }, QStringLiteral("editor"),
            false },
        { "allow list: not listed", { allow, ids({ "editor" }), {}, {}, false }, QStringLiteral("chat"),
            true },
        { "always-allowed beats the block list", { block, ids({ "chat" }), ids({ "chat" }), {}, false },
            QStringLiteral("chat"), false },
        { "always-allowed in an allow list", { allow, {}, ids({ "music" }), {}, false },
            QStringLiteral("music"), false },
        { "extra beats always-allowed", { block, {}, ids({ "chromium" }), ids({ "chromium" }), false },
            QStringLiteral("chromium"), true },
        { "extra beats the allow list", { allow, ids({ "chromium" }), {}, ids({ "chromium" }), false },
            QStringLiteral("chromium"), true },
        { "empty identifier", { allow, {}, {}, {}, false }, QString(), false },
        { "this program, empty allow list", { allow, {}, {}, {}, true }, own, false },
        { "this program even when listed and extra", { block, { own }, {}, { own }, true }, own, false },
        { "the shell", { allow, {}, {}, {}, false }, QStringLiteral("org.gnome.Shell"), false },
        { "the panel", { allow, {}, {}, {}, false }, QStringLiteral("xfce4-panel"), false },
        { "a polkit prompt", { allow, {}, {}, {}, false },
            QStringLiteral("polkit-gnome-authentication-agent-1"), false },
        { "the keyring prompt", { allow, {}, {}, {}, false }, QStringLiteral("gcr-prompter"), false },
        { "the lock screen", { allow, {}, {}, {}, false }, QStringLiteral("light-locker"), false },
        { "the notification daemon", { allow, {}, {}, {}, false }, QStringLiteral("dunst"), false },
        { "the window manager", { allow, {}, {}, {}, false }, QStringLiteral("openbox"), false },
    };
    // Has to come before the loop, because the blocker is without rules only until the first
    // setRules call.
    EXPECT_FALSE(blocker.isBlocked(QStringLiteral("chat"))) << "no rules";
    for (const Case& c : cases) {
        // One blocker serves all the rows, so this call must replace the former rules whole; a
        // leftover list would spoil the next row.
        blocker.setRules(c.rules);
        EXPECT_EQ(blocker.isBlocked(c.id), c.blocked) << c.what;
    }
}

TEST_F(AppBlockerTest, TheWorkspaceHidesOnSightWhatTheBlockerBlocksOnlyWhileItWatches)
{
    // False both when no rule is installed and when the rule says no, which is why the test ends
    // by looking at hideOnSight itself.
    const auto hidesOnSight = [this](const RunningApplication& application) {
        return workspace.hideOnSight && workspace.hideOnSight(application);
    };
    // The helper and the terminated application carry the blocked identifier, so their flags alone
    // explain a different answer.
    RunningApplication helper = app("chat", 2);
    helper.isRegular = false;
    RunningApplication gone = app("chat", 3);
    gone.isTerminated = true;

    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, false });
    EXPECT_FALSE(hidesOnSight(app("chat", 1))) << "not watching yet";
    blocker.start();
    EXPECT_TRUE(hidesOnSight(app("chat", 1)));
    EXPECT_FALSE(hidesOnSight(app("editor", 4)));
    EXPECT_FALSE(hidesOnSight(helper)) << "not an ordinary application";
    EXPECT_FALSE(hidesOnSight(gone)) << "already gone";

    // The rule follows the rules, and a copy taken before a change keeps deciding as it did (it runs
    // on another thread).
    const platform::Workspace::HideRule before = workspace.hideOnSight;
    // The lists turn round: chat may now show and editor may not. The copy still answers by the
    // block list, so an installed rule has to carry its own data instead of reading the blocker's
    // present rules.
    rules({ AppGroupBlockingType::allow, ids({ "chat" }), {}, {}, false });
    EXPECT_FALSE(hidesOnSight(app("chat", 1)));
    EXPECT_TRUE(hidesOnSight(app("editor", 4)));
    EXPECT_FALSE(hidesOnSight(app("org.gnome.Shell", 5)));
    EXPECT_TRUE(before(app("chat", 1)));

    blocker.stop();
    EXPECT_FALSE(workspace.hideOnSight) << "a stopped blocker leaves a rule behind";
}

// The blocker is not started here, as sweep() goes through the workspace's list without any
// observer. Of eight applications chat alone is hidden: editor is listed, music always-allowed and
// the shell exempt, while the helper, the terminated one, the unnamed one and the game that is
// already hidden need no request.
TEST_F(AppBlockerTest, SweepOfAnAllowListHidesEveryOrdinaryApplicationOutsideTheListsWithoutKnocking)
{
    const quint64 editor = running(app("editor", 10));
    const quint64 chat = running(app("chat", 11));
    const quint64 music = running(app("music", 12));
    const quint64 shell = running(app("org.gnome.Shell", 13));
    RunningApplication helper = app("helper", 14);
    helper.isRegular = false;
    // running() takes its argument by value, so flags must be set before this call to reach the
    // workspace.
    running(helper);
    RunningApplication gone = app("gone", 15);
    gone.isTerminated = true;
    running(gone);
    RunningApplication unnamed = app("", 16);
    running(unnamed);
    RunningApplication alreadyHidden = app("game", 17);
    alreadyHidden.isHidden = true;
    running(alreadyHidden);
    rules({ AppGroupBlockingType::allow, ids({ "editor" }), ids({ "music" }), {}, false });

    blocker.sweep();

    EXPECT_EQ(workspace.hideRequests, QList<quint64> { chat });
    EXPECT_FALSE(hidden(editor));
    EXPECT_FALSE(hidden(music));
    EXPECT_FALSE(hidden(shell));
    EXPECT_TRUE(workspace.terminateRequests.isEmpty());
    EXPECT_TRUE(knocks.isEmpty());
}

TEST_F(AppBlockerTest, StrictSessionAsksEachProcessToQuitOnceThenOnlyHides)
{
    const quint64 chat = running(app("chat", 20));
    blocker.start();
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, true });

    // A quit request that is accepted takes the place of hiding, so the application stays visible
    // for now.
    blocker.sweep();
    EXPECT_EQ(workspace.terminateRequests, QList<quint64> { chat });
    EXPECT_TRUE(workspace.hideRequests.isEmpty()) << "the request was accepted";

    // It did not quit: from now on it is only hidden, by sweeps and by events alike.
    blocker.sweep();
    // The sweep above made the first hide request; this raises an event that makes the second,
    // hence two entries for chat.
    workspace.unhide(chat);
    EXPECT_EQ(workspace.terminateRequests, QList<quint64> { chat });
    EXPECT_EQ(workspace.hideRequests, (QList<quint64> { chat, chat }));

    // A new session may ask once more.
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, true });
    // chat is hidden by now and is asked all the same: being hidden spares an application a second
    // hide request, not the quit request of a new strict session.
    blocker.sweep();
    EXPECT_EQ(workspace.terminateRequests, (QList<quint64> { chat, chat }));
}

TEST_F(AppBlockerTest, RefusedQuitFallsBackToHiding)
{
    // Makes the fake turn down quit requests. The blocker must then hide within the same event, so
    // a single launch gives one quit request, one hide request and one knock.
    workspace.terminateAccepted = false;
    blocker.start();
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, true });
    const quint64 chat = workspace.launch(app("chat", 21)).handle;
    EXPECT_EQ(workspace.terminateRequests, QList<quint64> { chat });
    EXPECT_EQ(workspace.hideRequests, QList<quint64> { chat });
    EXPECT_EQ(knocks.size(), 1);
}

// The throttle counts from the last attempt, silent ones included, and wants more than one second.
// Attempts on chat at 0, 0.6, 1.2, 2.7 and 3.7 s knock at 0 and 2.7: gaps of 0.6, 0.6 and 1.0 s
// are too short, 1.5 s is enough.
TEST_F(AppBlockerTest, KnockThrottlePerProcess)
{
    blocker.start();
    rules({ AppGroupBlockingType::block, ids({ "chat", "game" }), {}, {}, false });
    const quint64 chat = workspace.launch(app("chat", 30, "Chat")).handle; // knock at 0 s
    clock.advance(0.6);
    workspace.activate(chat);
    clock.advance(0.6);
    workspace.unhide(chat); // 1.2 s after the first, but 0.6 s after the last
    EXPECT_EQ(knocks.size(), 1);

    clock.advance(1.5);
    workspace.activate(chat);
    EXPECT_EQ(knocks.size(), 2);

    // Exactly one second is not more than one second.
    clock.advance(1.0);
    workspace.activate(chat);
    EXPECT_EQ(knocks.size(), 2);

    // Another process has its own throttle.
    const quint64 game = workspace.launch(app("game", 31)).handle;
    ASSERT_EQ(knocks.size(), 3);
    EXPECT_EQ(knocks.first(), (SessionKnock { QStringLiteral("Chat"), QStringLiteral("chat") }));
    EXPECT_EQ(knocks.last(), (SessionKnock { QStringLiteral("game"), QStringLiteral("game") }))
        << "no localised name";
    EXPECT_TRUE(hidden(game));
}

// The clock stands still throughout. Had the sweep started the throttle, the gap to the unhide
// would be 0 s and no knock would come.
TEST_F(AppBlockerTest, AnApplicationHiddenBySweepStillKnocksWhenActivated)
{
    const quint64 chat = running(app("chat", 40, "Chat"));
    blocker.start();
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, false });
    blocker.sweep();
    ASSERT_TRUE(hidden(chat));
    EXPECT_TRUE(knocks.isEmpty());

    // The user brings it back from the task bar.
    workspace.unhide(chat);
    EXPECT_EQ(
        knocks, QList<SessionKnock> { (SessionKnock { QStringLiteral("Chat"), QStringLiteral("chat") }) });
    EXPECT_TRUE(hidden(chat));
    EXPECT_EQ(workspace.hideRequests.size(), 2);
}

// The allow list names nothing, so no list spares these two: the dock passes because it is not
// regular, plasmashell because its identifier is exempt.
TEST_F(AppBlockerTest, EventsForApplicationsThatAreNotBlockedOrNotOrdinaryAreIgnored)
{
    blocker.start();
    rules({ AppGroupBlockingType::allow, {}, {}, {}, false });
    RunningApplication panel = app("some-dock", 50);
    panel.isRegular = false;
    workspace.launch(panel);
    workspace.launch(app("org.kde.plasmashell", 51));
    EXPECT_TRUE(workspace.hideRequests.isEmpty());
    EXPECT_TRUE(knocks.isEmpty());
}

TEST_F(AppBlockerTest, StartIsIdempotentAndStopForgetsEverything)
{
    blocker.start();
    blocker.start();
    // Registering again on the second start would give six observers and two timers.
    EXPECT_EQ(workspace.observerCount(), 3);
    ASSERT_EQ(timers.timers().size(), 1u);
    EXPECT_EQ(timers.timers().front()->interval(), AppBlocker::sweepIntervalMs);

    // The sweep timer hides without knocking.
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, true });
    // Added without an event, so the timer is what leads the blocker to it.
    const quint64 chat = running(app("chat", 60));
    timers.fireAll();
    EXPECT_EQ(workspace.terminateRequests, QList<quint64> { chat });
    EXPECT_TRUE(knocks.isEmpty());

    blocker.stop();
    EXPECT_FALSE(blocker.rules());
    EXPECT_EQ(workspace.observerCount(), 0);
    EXPECT_TRUE(timers.timers().empty());
    EXPECT_FALSE(blocker.isWatching());

    // Stopped: a launch does nothing, even with rules set again but not watched.
    workspace.launch(app("chat", 61));
    EXPECT_TRUE(knocks.isEmpty());
    EXPECT_EQ(workspace.terminateRequests.size(), 1);
    EXPECT_TRUE(workspace.hideRequests.isEmpty());

    // A later start with the same process asks it to quit again: stop forgot the earlier request.
    blocker.start();
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, true });
    blocker.sweep();
    // Counts one handle instead of the whole list, because process 61 is still in the workspace
    // and the sweep asks it as well.
    EXPECT_EQ(workspace.terminateRequests.count(chat), 2);
}

// Idle, the sweep is rare; a request brings one sweep forward to check it was carried out.
TEST_F(AppBlockerTest, AHideTheWindowManagerDroppedIsAskedAgainByTheFollowUp)
{
    running(app("editor", 80));
    blocker.start();
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, false });
    // Looks the timer up at each use, so the checks hold even if the blocker swaps the timer
    // object to change the interval.
    const auto sweepTimer = [this] { return timers.timers().front(); };
    blocker.sweep(); // nothing to hide: nothing to follow up
    EXPECT_EQ(sweepTimer()->interval(), AppBlocker::sweepIntervalMs);

    const quint64 chat = workspace.launch(app("chat", 81)).handle;
    EXPECT_EQ(sweepTimer()->interval(), AppBlocker::followUpSweepMs);
    workspace.find(chat)->isHidden = false; // dropped, with no notification

    // The two intervals alternate while the window stays up: the launch sets the short one, this
    // follow-up makes request 2 and returns to the long one, and the next sweep makes request 3
    // and sets the short one again.
    timers.fireAll();
    EXPECT_EQ(workspace.hideRequests, (QList<quint64> { chat, chat }));
    EXPECT_EQ(knocks.size(), 1) << "a sweep never knocks";
    // The follow-up's own request waits for the rare sweep: a window that never hides costs no loop.
    EXPECT_EQ(sweepTimer()->interval(), AppBlocker::sweepIntervalMs);
    workspace.find(chat)->isHidden = false;
    timers.fireAll();
    EXPECT_EQ(workspace.hideRequests.size(), 3);
    EXPECT_EQ(sweepTimer()->interval(), AppBlocker::followUpSweepMs);
}

TEST_F(AppBlockerTest, AnApplicationAskedToQuitThatStaysIsHiddenByTheFollowUp)
{
    const quint64 chat = running(app("chat", 90));
    blocker.start();
    rules({ AppGroupBlockingType::block, ids({ "chat" }), {}, {}, true });
    blocker.sweep();
    ASSERT_EQ(workspace.terminateRequests, QList<quint64> { chat });
    EXPECT_FALSE(hidden(chat));

    // The process has been asked already, so this sweep hides it and the number of quit requests
    // stays at one.
    timers.fireAll();
    EXPECT_TRUE(hidden(chat));
    EXPECT_EQ(workspace.terminateRequests.size(), 1);
}

// Here start() comes without any rules, so the launch event and the sweep both have to cope with
// their absence.
TEST_F(AppBlockerTest, WatchingWithoutRulesBlocksNothing)
{
    blocker.start();
    workspace.launch(app("chat", 70));
    timers.fireAll();
    EXPECT_TRUE(workspace.hideRequests.isEmpty());
    EXPECT_TRUE(knocks.isEmpty());
}

} // namespace
