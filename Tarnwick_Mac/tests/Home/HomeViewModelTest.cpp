/*
 * Exercises the home screen's model on top of the sample world used by the sessions screens. A
 * test sets the clock, account and stores of that world, calls make, and then compares the model's
 * state after each change. Two further calls matter: setShown makes the model follow the clock,
 * and watch connects it to the network, schedules and groups, which it does not follow before
 * that. Actions are checked through the page or popup the view manager ends up with.
 */
#include "Tarnwick_Mac/Home/HomeViewModel.h"

#include "TarnwickCore/NetworkMonitor.h"
#include "Tarnwick_Mac/Account/AccountPopups.h"
#include "Tarnwick_Mac/AppGroups/AppGroupEditorTarget.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsPage.h"
#include "Tarnwick_Mac/Calendar/FormattedDuration.h"
#include "Tarnwick_Mac/Schedules/SchedulesPage.h"
#include "Tarnwick_Mac/tests/SessionsScreens/SessionsScreensSamples.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using Outcome = LockSession::Outcome;

// Declares the world first so that it outlives both models, which are built from its parts. The
// home model takes the sessions model, so make creates that one before it.
struct HomeRig
{
    SampleWorld world;
    std::unique_ptr<SessionsViewModel> sessions;
    std::unique_ptr<HomeViewModel> home;

    void make(bool accountsAvailable = true)
    {
        sessions = sessionsModel(world);
        home = std::make_unique<HomeViewModel>(*sessions, *world.account.service, world.viewManager,
            world.ticks, accountsAvailable, SampleWorld::calendar);
    }
};

TEST(HomeViewModel, GreetingFollowsTheHourAndTheName)
{
    struct Case
    {
        int hour, minute;
        const char* plain;
    };
    // The times sit on both sides of each change: 4:59 and 5:00, 11:59 and 12:00, 17:59 and 18:00.
    // Midnight shows that the evening greeting runs on past the end of the day until 5:00.
    const Case cases[] = {
        { 4, 59, "Good evening" },
        { 5, 0, "Good morning" },
        { 11, 59, "Good morning" },
        { 12, 0, "Good afternoon" },
        { 17, 59, "Good afternoon" },
        { 18, 0, "Good evening" },
        { 0, 0, "Good evening" },
    };
    for (const Case& c : cases) {
        const QDateTime time = at(c.hour, c.minute);
        EXPECT_EQ(HomeViewModel::greeting(time, {}), QString::fromLatin1(c.plain))
            << c.hour << ':' << c.minute;
        EXPECT_EQ(HomeViewModel::greeting(time, QStringLiteral("Ana")),
            QString::fromLatin1(c.plain) + QStringLiteral(", Ana"))
            << c.hour << ':' << c.minute;
    }
}

TEST(HomeViewModel, GreetsTheSignedInUserByNameOnlyWhenTheNameIsNotEmpty)
{
    HomeRig rig;
    rig.world.clock.set(at(19, 0));
    rig.make();
    EXPECT_FALSE(rig.home->state().isSignedIn);
    EXPECT_TRUE(rig.home->state().showsGuestCard);
    EXPECT_EQ(rig.home->state().greeting, QStringLiteral("Good evening"));

    // The profile goes in before the sign-in so there is a name to greet with. The model already
    // exists here, so the new greeting also shows that it follows a later sign-in.
    rig.world.account.users.profiles.insert(
        fakes::aliceId, fakes::accountOf(fakes::aliceId, QStringLiteral("Alice")));
    rig.world.account.signInAs(fakes::aliceId);
    EXPECT_TRUE(rig.home->state().isSignedIn);
    EXPECT_EQ(rig.home->state().greeting, QStringLiteral("Good evening, Alice"));
    EXPECT_FALSE(rig.home->state().showsGuestCard);

    // Without a backend there is nobody to sign in as.
    HomeRig local;
    local.make(false);
    EXPECT_FALSE(local.home->state().showsGuestCard);

    // Here the sign-in comes before make, so the model has to pick up an account that is already
    // there. The empty name leaves the greeting without a comma.
    HomeRig unnamed;
    unnamed.world.account.users.profiles.insert(fakes::bobId, fakes::accountOf(fakes::bobId, QString()));
    unnamed.world.account.signInAs(fakes::bobId);
    unnamed.world.clock.set(at(8, 0));
    unnamed.make();
    EXPECT_TRUE(unnamed.home->state().isSignedIn);
    EXPECT_EQ(unnamed.home->state().greeting, QStringLiteral("Good morning"));
}

TEST(HomeViewModel, TodayShowsFiveRowsButCountsEverySession)
{
    HomeRig rig;
    rig.world.clock.set(at(20, 0));
    int minutes = 0;
    // Seven sessions of 10 to 16 minutes add up to 91 minutes. The total must include those cut
    // from the list as well as those shown.
    for (int i = 0; i < 7; ++i) {
        ended(rig.world, at(9 + i, 0), (10 + i) * 60, Outcome::completed, QStringLiteral("S%1").arg(i));
        minutes += 10 + i;
    }
    // An hour on the day before; counted by mistake, it would raise the total from 91 to 151
    // minutes.
    ended(rig.world, at(9, 0, 0, QDate(2027, 1, 14)), 3600, Outcome::completed, QStringLiteral("Yesterday"));
    rig.world.sessions.load();
    rig.make();

    const HomeViewModel::State& state = rig.home->state();
    ASSERT_EQ(state.todayRows.size(), HomeViewModel::todayRowLimit);
    for (qsizetype i = 0; i < state.todayRows.size(); ++i) {
        // The last session added is S6, so row 0 is S6, row 1 is S5 and so on down.
        EXPECT_EQ(state.todayRows[i].session.groupName, QStringLiteral("S%1").arg(6 - i)); // newest first
        EXPECT_EQ(state.todayRows[i].showsDivider, i + 1 < state.todayRows.size());
    }
    EXPECT_EQ(state.todayTotal, formattedDuration(minutes) + QStringLiteral(" locked in"));

    // The next morning today is empty: no rows and no total.
    rig.world.clock.set(at(8, 0, 0, QDate(2027, 1, 16)));
    // Showing the screen brings the state up to the moved clock, with no timer fired.
    rig.home->setShown(true);
    EXPECT_TRUE(rig.home->state().todayRows.isEmpty());
    EXPECT_TRUE(rig.home->state().todayTotal.isEmpty());
    EXPECT_EQ(rig.home->state().greeting, QStringLiteral("Good morning"));
}

TEST(HomeViewModel, FollowsTheClockOnlyWhileShown)
{
    HomeRig rig;
    // Half a minute before noon, so a single tick after the clock moves to 12:00:30 has to change
    // the greeting.
    rig.world.clock.set(at(11, 59, 30));
    rig.make();
    EXPECT_FALSE(rig.world.ticks.isTicking());

    rig.home->setShown(true);
    EXPECT_TRUE(rig.world.ticks.isTicking());
    rig.world.clock.set(at(12, 0, 30));
    // The tick runs on the world's manual timers, so it comes only when fired here.
    rig.world.navigationTimers.fireAll();
    EXPECT_EQ(rig.home->state().greeting, QStringLiteral("Good afternoon"));

    rig.home->setShown(false);
    EXPECT_FALSE(rig.world.ticks.isTicking());
}

TEST(HomeViewModel, RunningSessionAndActions)
{
    HomeRig rig;
    rig.make();
    // The session starts after make, so the model has to notice it by itself.
    const LockSession session = start(rig.world, 30);
    EXPECT_EQ(rig.home->state().activeSession, session);

    rig.home->newAppGroup();
    EXPECT_EQ(rig.world.viewManager.currentPage(), appGroupsPageId);
    const std::optional<AppGroupEditorTarget> editor = currentAppGroupEditor(rig.world.viewManager);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->group); // a new group
    rig.home->presentSignIn();
    const std::optional<AppPopup> shown = rig.world.shownPopup();
    ASSERT_TRUE(shown);
    // Routes are compared, which is enough to tell that the sign-in popup is the one on screen.
    EXPECT_EQ(shown->route(), AccountPopups::signIn().route());
}

// Writing connected directly sets the starting state silently; set also emits the change, as a
// network going up or down would.
class SwitchableNetwork final : public NetworkMonitor
{
public:
    bool connected = true;
    bool isConnected() const override { return connected; }
    void start() override { }
    void set(bool value)
    {
        connected = value;
        Q_EMIT connectivityChanged(value);
    }
};

TEST(HomeViewModel, TheNextScheduleShowsWhileNoSessionRunsAndItsGroupExists)
{
    struct Case
    {
        const char* name;
        bool groupKept;
        bool running;
        bool shown;
    };
    // The two hidden cases each break one condition and leave the other intact, so a failure
    // points to the condition at fault.
    const Case cases[] {
        { "shown", true, false, true },
        { "a session runs", true, true, false },
        { "its group is gone", false, false, false },
    };
    for (const Case& c : cases) {
        HomeRig rig;
        const AppGroup group = namedGroup(QStringLiteral("Deep work"));
        rig.world.setGroups({ group });
        SessionSchedule schedule;
        schedule.id = QUuid::createUuid();
        // A fresh id matches no stored group, which leaves the schedule as it would be after its
        // group was deleted.
        schedule.groupId = c.groupKept ? group.id : QUuid::createUuid();
        // Running on all seven weekdays at 23:00, the schedule has a next run whatever time the
        // world's clock shows.
        schedule.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
        schedule.startMinute = 23 * 60;
        schedule.createdAt = at(8, 0);
        rig.world.setSchedules({ schedule });
        rig.make();
        if (c.running)
            start(rig.world, 30);
        // The session, if there is one, is already running by now, so watch has to take the
        // present state into account and not just later changes. The network is null because this
        // test does not need it.
        rig.home->watch({ nullptr, &rig.world.schedules, &rig.world.appGroups });
        const std::optional<HomeViewModel::NextSchedule>& next = rig.home->state().nextSchedule;
        EXPECT_EQ(next.has_value(), c.shown) << c.name;
        if (!next)
            continue;
        EXPECT_EQ(next->groupName, QStringLiteral("Deep work"));
        // The expected time comes from the schedule service itself, so the test checks that both
        // agree and does not repeat the date arithmetic.
        const auto run = rig.world.schedules.nextRun(rig.world.clock.now());
        ASSERT_TRUE(run);
        EXPECT_EQ(next->at, run->second);
        EXPECT_FALSE(next->start.isEmpty());
        rig.home->showNextSchedule();
        EXPECT_EQ(rig.world.viewManager.currentPage(), schedulesPageId);
    }
}

TEST(HomeViewModel, TheOfflineBannerFollowsTheNetwork)
{
    HomeRig rig;
    SwitchableNetwork network;
    network.connected = false;
    rig.make();
    EXPECT_FALSE(rig.home->state().isOffline); // not watched yet
    // The network was down before anyone watched it and emits nothing here, so the banner depends
    // on watch reading the current state.
    rig.home->watch({ &network, nullptr, nullptr });
    EXPECT_TRUE(rig.home->state().isOffline);
    network.set(true);
    EXPECT_FALSE(rig.home->state().isOffline);
}

} // namespace
} // namespace tarnwick::test
