/*
 * Covers the home page's state: greeting, today's sessions, running session, next schedule,
 * offline banner, friends and lockers. The small rig builds the home model over a sample world;
 * the social rig adds friend and locker services and hands them over through watch(). Rules
 * without state, such as ordering friends or counting members, are called as static functions with
 * a fixed time. Tests set the clock and the data first and then build the model, or call
 * setShown() or watch() to make it read again.
 */
#include "TarnwickApp/Home/HomeViewModel.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Calendar/CalendarDayTarget.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Social/FriendsPage.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/LockersPage.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/tests/SessionsScreens/SessionsScreensSamples.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using Outcome = LockSession::Outcome;

// The home model refers to the sessions model and is declared after it, so it is destroyed first.
struct HomeRig
{
    SampleWorld world;
    std::unique_ptr<SessionsViewModel> sessions;
    std::unique_ptr<HomeViewModel> home;

    // Kept apart from construction so a test can prepare the clock, profiles and sessions
    // beforehand. Call it once per rig: a second call would destroy the sessions model while the
    // first home model still exists.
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
    // Each limit is tested on both sides: morning starts at 5:00, afternoon at 12:00 and evening
    // at 18:00, and the evening runs on past midnight until 4:59.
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

    // The profile has to be there before the sign-in, which looks up the name. The model already
    // exists here, so this also shows that it follows the account while alive.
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

    // Here the sign-in comes before the model is built, so the first state must pick it up. With
    // an empty name the greeting ends without a comma.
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
    for (int i = 0; i < 7; ++i) {
        // Sessions S0 to S6 start at 9:00 to 15:00 and last 10 to 16 minutes, 91 minutes together.
        // All have ended by 20:00.
        ended(rig.world, at(9 + i, 0), (10 + i) * 60, Outcome::completed, QStringLiteral("S%1").arg(i));
        minutes += 10 + i;
    }
    // Yesterday's hour must stay out of both the rows and the total.
    ended(rig.world, at(9, 0, 0, QDate(2027, 1, 14)), 3600, Outcome::completed, QStringLiteral("Yesterday"));
    rig.world.sessions.load();
    rig.make();

    const HomeViewModel::State& state = rig.home->state();
    ASSERT_EQ(state.todayRows.size(), HomeViewModel::todayRowLimit);
    for (qsizetype i = 0; i < state.todayRows.size(); ++i) {
        // Five rows of seven, from the newest down: S6, S5, S4, S3, S2.
        EXPECT_EQ(state.todayRows[i].session.groupName, QStringLiteral("S%1").arg(6 - i)); // newest first
        // The last row has no divider below it.
        EXPECT_EQ(state.todayRows[i].showsDivider, i + 1 < state.todayRows.size());
    }
    // The total covers all seven sessions of the day, including the two without a row.
    EXPECT_EQ(state.todayTotal, formattedDuration(minutes) + QStringLiteral(" locked in"));

    // The next morning today is empty: no rows and no total.
    rig.world.clock.set(at(8, 0, 0, QDate(2027, 1, 16)));
    // Moving the clock changes nothing by itself; showing the page makes the model read the time
    // again.
    rig.home->setShown(true);
    EXPECT_TRUE(rig.home->state().todayRows.isEmpty());
    EXPECT_TRUE(rig.home->state().todayTotal.isEmpty());
    EXPECT_EQ(rig.home->state().greeting, QStringLiteral("Good morning"));
}

TEST(HomeViewModel, FollowsTheClockOnlyWhileShown)
{
    HomeRig rig;
    rig.world.clock.set(at(11, 59, 30));
    rig.make();
    // A page that is built but not shown must not keep a timer running.
    EXPECT_FALSE(rig.world.ticks.isTicking());

    rig.home->setShown(true);
    EXPECT_TRUE(rig.world.ticks.isTicking());
    rig.world.clock.set(at(12, 0, 30));
    // One tick is enough to carry the greeting over noon; the page is neither hidden nor shown
    // again in between.
    rig.world.navigationTimers.fireAll();
    EXPECT_EQ(rig.home->state().greeting, QStringLiteral("Good afternoon"));

    rig.home->setShown(false);
    EXPECT_FALSE(rig.world.ticks.isTicking());
}

TEST(HomeViewModel, RunningSessionAndActions)
{
    HomeRig rig;
    rig.make();
    const LockSession session = start(rig.world, 30);
    EXPECT_EQ(rig.home->state().activeSession, session);

    rig.home->newAppGroup();
    EXPECT_EQ(rig.world.viewManager.currentPage(), appGroupsPageId);
    const std::optional<AppGroupEditorTarget> editor = currentAppGroupEditor(rig.world.viewManager);
    ASSERT_TRUE(editor);
    // The editor target without a group stands for creating one instead of changing an existing
    // one.
    EXPECT_FALSE(editor->group); // a new group
    rig.home->presentSignIn();
    const std::optional<AppPopup> shown = rig.world.shownPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->route(), AccountPopups::signIn().route());
}

// Also counts how often its state is read, which shows whether a listener refreshed once, several
// times or not at all. The counter is mutable because isConnected() is const.
class SwitchableNetwork final : public NetworkMonitor
{
public:
    bool connected = true;
    mutable int reads = 0;
    bool isConnected() const override
    {
        ++reads;
        return connected;
    }
    void start() override { }
    void set(bool value)
    {
        // Stored before the signal, so listeners reading back see the new value.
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
        // A random id plays a deleted group: the schedule itself remains but has no name to show.
        schedule.groupId = c.groupKept ? group.id : QUuid::createUuid();
        // With all seven weekdays set, a next run exists whatever day the clock is on.
        schedule.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
        schedule.startMinute = 23 * 60;
        schedule.createdAt = at(8, 0);
        rig.world.setSchedules({ schedule });
        rig.make();
        // The session starts before the sources are handed over, so watch() has to take it into
        // account in its first reading.
        if (c.running)
            start(rig.world, 30);
        // Sources are given by position: network, schedules, groups. A null one is left unwatched.
        rig.home->watch({ nullptr, &rig.world.schedules, &rig.world.appGroups });
        const std::optional<HomeViewModel::NextSchedule>& next = rig.home->state().nextSchedule;
        EXPECT_EQ(next.has_value(), c.shown) << c.name;
        // In the two hidden cases there is nothing to open.
        if (!next)
            continue;
        EXPECT_EQ(next->groupName, QStringLiteral("Deep work"));
        // The expected time is asked from the schedules directly, so the test does not repeat the
        // calculation of the next run.
        const auto run = rig.world.schedules.nextRun(rig.world.clock.now());
        ASSERT_TRUE(run);
        EXPECT_EQ(next->at, run->second);
        EXPECT_FALSE(next->start.isEmpty());
        rig.home->showNextSchedule();
        EXPECT_EQ(rig.world.viewManager.currentPage(), calendarPageId);
        const CalendarDayTarget* target = rig.world.viewManager.currentDetail().get<CalendarDayTarget>();
        ASSERT_TRUE(target);
        // The calendar opens on the day of the run, which need not be today.
        EXPECT_EQ(target->date, run->second);
    }
}

TEST(HomeViewModel, TheOfflineBannerFollowsTheNetwork)
{
    HomeRig rig;
    SwitchableNetwork network;
    network.connected = false;
    rig.make();
    EXPECT_FALSE(rig.home->state().isOffline); // not watched yet
    // Watching reads the current state at once, without waiting for the first signal.
    rig.home->watch({ &network, nullptr, nullptr });
    EXPECT_TRUE(rig.home->state().isOffline);
    network.set(true);
    EXPECT_FALSE(rig.home->state().isOffline);
}

TEST(HomeViewModel, WatchingAgainReplacesTheSourcesInsteadOfAddingToThem)
{
    HomeRig rig;
    SwitchableNetwork first;
    SwitchableNetwork second;
    rig.make();
    rig.home->watch({ &first, nullptr, nullptr });
    // The same source is passed twice on purpose. If the first connection stayed, one change would
    // cause two refreshes.
    rig.home->watch({ &first, nullptr, nullptr });
    // Both calls to watch() have read the network already, so the counter starts again from here.
    first.reads = 0;
    first.set(false);
    EXPECT_TRUE(rig.home->state().isOffline);
    EXPECT_EQ(first.reads, 1); // one refresh per change, not one per call to watch

    rig.home->watch({ &second, nullptr, nullptr });
    // The first network is still disconnected, but it no longer counts; the second is connected.
    EXPECT_FALSE(rig.home->state().isOffline);
    first.reads = 0;
    first.set(true);
    // A replaced source is let go completely: its signal does not even cause a read.
    EXPECT_EQ(first.reads, 0);
    second.set(false);
    EXPECT_TRUE(rig.home->state().isOffline);
}

// Builds a social session of fixed type and category; no end means it is still active, and the
// goal is in minutes.
SocialSessionEntry homeSocialEntry(
    const QDateTime& start, std::optional<QDateTime> end, std::optional<int> goal)
{
    return SocialSessionEntry(
        start, std::move(end), goal, SocialSessionType::tarnwick(), ItemCategory::phone, std::nullopt);
}

TEST(HomeViewModel, ASessionIsLiveOnlyWhileActiveAndShortOfItsGoal)
{
    const QDateTime now = at(12, 0);
    struct Case
    {
        const char* name;
        std::optional<SocialSessionEntry> entry;
        bool live;
    };
    // Without a goal an active session stays live however long it lasts, here 5 hours. With a goal
    // of 30 minutes, 10 minutes in is live and 40 is not, although no end was recorded.
    const Case cases[] = {
        { "active without a goal", homeSocialEntry(now.addSecs(-5 * 3600), std::nullopt, std::nullopt),
            true },
        { "active short of its goal", homeSocialEntry(now.addSecs(-10 * 60), std::nullopt, 30), true },
        { "active past its goal", homeSocialEntry(now.addSecs(-40 * 60), std::nullopt, 30), false },
        { "completed", homeSocialEntry(now.addSecs(-40 * 60), now.addSecs(-5 * 60), std::nullopt), false },
        { "no session", std::nullopt, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeViewModel::isLive(c.entry, now), c.live) << c.name;
}

TEST(HomeViewModel, FriendsInASessionComeFirstThenByNameIgnoringCase)
{
    const QDateTime now = at(12, 0);
    // A live friend gets a session begun 10 minutes ago with no end and no goal.
    const auto person = [&now](const char* name, bool live) {
        Friend f { QUuid::createUuid(), QString::fromLatin1(name), QString(), {} };
        if (live)
            f.sessionHistory.push_back(homeSocialEntry(now.addSecs(-600), std::nullopt, std::nullopt));
        return f;
    };
    const auto names = [](const std::vector<Friend>& friends) {
        QStringList list;
        for (const Friend& f : friends)
            list << f.username;
        return list.join(u' ');
    };
    // Bob comes first because of his session, ahead of names that sort before his. In the second
    // list nobody is in a session, so the names alone decide.
    EXPECT_EQ(names(HomeViewModel::orderedFriends(
                  { person("carol", false), person("Alice", false), person("bob", true) }, now)),
        QStringLiteral("bob Alice carol"));
    EXPECT_EQ(names(HomeViewModel::orderedFriends(
                  { person("carol", false), person("bob", false), person("Alice", false) }, now)),
        QStringLiteral("Alice bob carol"));
}

TEST(HomeViewModel, JoinRequestsCountOnlyInAdministeredLockersAndMembersOnlyInCachedOnes)
{
    const auto summary = [](bool admin, std::optional<int> invites) {
        LockerSummary s;
        s.id = QUuid::createUuid();
        s.isSelfAdmin = admin;
        s.inviteCount = invites;
        return s;
    };
    // The unknown count adds nothing and the 5 of the locker not administered is left out: 2 + 0 +
    // 3 = 5.
    EXPECT_EQ(HomeViewModel::pendingJoinRequests(
                  { summary(true, 2), summary(true, std::nullopt), summary(true, 3), summary(false, 5) }),
        5);
    EXPECT_EQ(HomeViewModel::pendingJoinRequests({ summary(true, std::nullopt) }), 0);

    const QDateTime now = at(12, 0);
    Locker locker;
    locker.id = QUuid::createUuid();
    // Without an entry the member has an empty history and cannot be in a session.
    const auto member = [&now](std::optional<SocialSessionEntry> entry) {
        LockerMember m { QUuid::createUuid(), QStringLiteral("m"), QString(), LockerRole::member, {} };
        if (entry)
            m.sessionHistory.push_back(*entry);
        return m;
    };
    EXPECT_EQ(HomeViewModel::membersInSession(std::nullopt, now), std::nullopt); // not cached: unknown
    // A cached locker without members gives 0, which differs from the unknown above.
    EXPECT_EQ(HomeViewModel::membersInSession(locker, now), 0);
    // The first has no goal and the second is 10 minutes into 60, so both count. The third is 120
    // minutes into 60 and the fourth has no session, so neither does.
    locker.members = { member(homeSocialEntry(now.addSecs(-600), std::nullopt, std::nullopt)),
        member(homeSocialEntry(now.addSecs(-600), std::nullopt, 60)),
        member(homeSocialEntry(now.addSecs(-7200), std::nullopt, 60)), member(std::nullopt) };
    EXPECT_EQ(HomeViewModel::membersInSession(locker, now), 2);
}

// Home over the friend and locker services, as the program builds it.
struct HomeSocialRig : HomeRig
{
    tarnwick::testing::FakeFriendRepository friendRepository;
    tarnwick::testing::FakeLockerRepository lockerRepository;
    tarnwick::testing::RecordingTracker tracker;
    FriendService friendService { friendRepository, tracker, world.clock };
    LockerService lockerService { lockerRepository, tracker, world.clock };
    fakes::StillNetwork network;
    std::unique_ptr<FriendsViewModel> friends;
    std::unique_ptr<LockersViewModel> lockers;

    void makeSocial(bool accountsAvailable = true)
    {
        // The home model has to exist before watch() can be called on it. The same
        // accountsAvailable goes to all three models, so they agree on whether there is a backend.
        make(accountsAvailable);
        friends = std::make_unique<FriendsViewModel>(
            friendService, *world.account.service, world.viewManager, network, accountsAvailable);
        lockers = std::make_unique<LockersViewModel>(
            lockerService, *world.account.service, world.viewManager, network, accountsAvailable);
        home->watch({ nullptr, nullptr, nullptr, friends.get(), lockers.get(), &lockerService });
    }
    void signInAndLoad()
    {
        // Signs in before loading, then runs each load to its end, so the caller sees finished
        // lists.
        world.account.signInAs(fakes::aliceId);
        QCoro::waitFor(friendService.loadInitial());
        QCoro::waitFor(lockerService.loadInitial());
    }
};

TEST(HomeViewModel, FriendsAndLockersShowOnlyWhenSignedInWithABackend)
{
    HomeSocialRig rig;
    Friend bob { QUuid::createUuid(), QStringLiteral("bob"), QString(), {} };
    bob.sessionHistory.push_back(
        homeSocialEntry(rig.world.clock.now().addSecs(-600), std::nullopt, std::nullopt));
    rig.friendRepository.friends = { { QUuid::createUuid(), QStringLiteral("Alice"), QString(), {} }, bob };
    rig.friendRepository.requests = { { QUuid::createUuid(), QStringLiteral("eli"), QString() } };
    // Added before Alpha, so the order checked below cannot be the order of adding.
    const Locker beta = rig.lockerRepository.addLocker(QStringLiteral("beta"), LockerRole::member, 3);
    const Locker alpha = rig.lockerRepository.addLocker(QStringLiteral("Alpha"), LockerRole::admin, 2);
    // An invite count is set for the locker the user administers, since others do not add to the
    // pending requests.
    rig.lockerRepository.summaries[alpha.id].inviteCount = 4;
    rig.makeSocial();
    EXPECT_FALSE(rig.home->state().showsSocial); // signed out

    rig.signInAndLoad();
    // A reference into the model, used while signed in; after signing out the state is asked for
    // again.
    const HomeViewModel::State& state = rig.home->state();
    ASSERT_TRUE(state.showsSocial);
    ASSERT_EQ(state.friends.size(), 2u);
    EXPECT_EQ(state.friends[0].username, QStringLiteral("bob")); // in a session
    EXPECT_EQ(state.friendRequests, 1);
    ASSERT_EQ(state.lockers.size(), 2u);
    EXPECT_EQ(state.lockers[0].summary.id, alpha.id);
    EXPECT_EQ(state.lockers[1].summary.id, beta.id);
    // Zero and not empty: the full locker is in the service's cache, so its members are known.
    EXPECT_EQ(state.lockers[0].membersInSession, 0); // cached, nobody in a session
    EXPECT_EQ(state.pendingJoinRequests, 4);

    // Opening a friend or locker from home changes the page and also selects the entry in that
    // page's own model.
    rig.home->showFriend(state.friends[0]);
    EXPECT_EQ(rig.world.viewManager.currentPage(), friendsPageId);
    EXPECT_EQ(rig.friends->state().openFriend->id, bob.id);
    rig.home->showLocker(alpha.id);
    EXPECT_EQ(rig.world.viewManager.currentPage(), lockersPageId);
    EXPECT_EQ(rig.lockers->state().openLocker->id, alpha.id);
    rig.home->presentJoinLocker();
    ASSERT_TRUE(rig.world.shownPopup());
    EXPECT_EQ(rig.world.shownPopup()->route(), SocialPopups::joinLocker(std::nullopt).route());

    // Signing out hides the section and empties the list too, so no names stay in the state.
    QCoro::waitFor(rig.world.account.service->signOutLocally());
    EXPECT_FALSE(rig.home->state().showsSocial);
    EXPECT_TRUE(rig.home->state().friends.empty());

    // Without a backend nobody is signed in to have friends.
    HomeSocialRig local;
    local.makeSocial(false);
    // The fake account does sign in and load here; it is the missing backend alone that keeps the
    // section hidden.
    local.signInAndLoad();
    EXPECT_FALSE(local.home->state().showsSocial);
}

} // namespace
} // namespace tarnwick::test
