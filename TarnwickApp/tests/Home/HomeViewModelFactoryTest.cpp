/*
 * Checks that the home model made by the factory is connected to its sources: account, schedules,
 * groups, network, friends, lockers and sessions. The rig holds these as fakes or sample services
 * and passes them to the factory. The test changes them one after another and reads the home state
 * after each, then destroys the model to see that its sessions model goes too.
 */
#include "TarnwickApp/Home/HomeViewModelFactory.h"

#include "Platform/testing/FakeDesktopExtension.h"
#include "TarnwickApp/Home/HomeViewModel.h"
#include "TarnwickApp/tests/SessionsScreens/SessionsScreensSamples.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

class OnOffNetwork final : public NetworkMonitor
{
public:
    bool connected = true;
    bool isConnected() const override { return connected; }
    void start() override { }
    void set(bool value)
    {
        // The value is stored before the signal goes out, so a listener that asks isConnected() in
        // its slot gets the new answer.
        connected = value;
        Q_EMIT connectivityChanged(value);
    }
};

// The factory over the sample world and the social services, as the composition root wires it.
struct HomeFactoryRig
{
    SampleWorld world;
    tarnwick::testing::FakeFriendRepository friendRepository;
    tarnwick::testing::FakeLockerRepository lockerRepository;
    tarnwick::testing::RecordingTracker tracker;
    FriendService friendService { friendRepository, tracker, world.clock };
    LockerService lockerService { lockerRepository, tracker, world.clock };
    OnOffNetwork network;
    platform::FakeDesktopExtension extension { platform::DesktopExtension::State::NotNeeded };
    TickSource* sessionsTicks = nullptr;
    HomeViewModelFactory factory { {
        [this](TickSource& ticks) {
            // Keeps the address of the tick source the factory passes on, so the test can tell
            // that it is the one given to makeHomeViewModel.
            sessionsTicks = &ticks;
            return std::make_unique<SessionsViewModel>(
                world.sessions, world.viewManager, ticks, nullptr, &world.hub, SampleWorld::calendar);
        },
        *world.account.service,
        world.viewManager,
        network,
        world.schedules,
        world.appGroups,
        friendService,
        lockerService,
        extension,
        world.settings,
        world.hub,
        [] { return true; },
        true,
    } };
};

// The page's model reads every source the route used to hand it by hand, and takes the sessions model
// with it when it goes.
TEST(HomeViewModelFactory, TheHomeModelFollowsEverySourceAndOwnsItsSessionsModel)
{
    HomeFactoryRig rig;
    const AppGroup group = namedGroup(QStringLiteral("Deep work"));
    rig.world.setGroups({ group });
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    // The schedule must point to an existing group, as the home state shows the next schedule
    // under its group's name.
    schedule.groupId = group.id;
    schedule.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
    // Minutes after midnight: 23 × 60 = 1380, which is 23:00.
    schedule.startMinute = 23 * 60;
    schedule.createdAt = at(8, 0);
    rig.world.setSchedules({ schedule });
    rig.friendRepository.friends = { { QUuid::createUuid(), QStringLiteral("Alice"), QString(), {} } };
    const Locker alpha = rig.lockerRepository.addLocker(QStringLiteral("Alpha"), LockerRole::admin, 2);
    // Join requests are counted for lockers the user administers, which is why Alpha is added with
    // the admin role.
    rig.lockerRepository.summaries[alpha.id].inviteCount = 4;

    std::unique_ptr<HomeViewModel> home = rig.factory.makeHomeViewModel(rig.world.ticks);
    EXPECT_EQ(rig.sessionsTicks, &rig.world.ticks);
    EXPECT_TRUE(home->state().showsGuestCard); // an account service is there to sign in to
    ASSERT_TRUE(home->state().nextSchedule);
    EXPECT_EQ(home->state().nextSchedule->groupName, QStringLiteral("Deep work"));

    rig.world.account.signInAs(fakes::aliceId);
    // Signing in comes first, then both loads are waited for, so the lists are complete when the
    // state is read.
    QCoro::waitFor(rig.friendService.loadInitial());
    QCoro::waitFor(rig.lockerService.loadInitial());
    ASSERT_TRUE(home->state().showsSocial);
    ASSERT_EQ(home->state().friends.size(), 1u);
    ASSERT_EQ(home->state().lockers.size(), 1u);
    EXPECT_EQ(home->state().lockers[0].membersInSession, 0); // the full locker is read from the service
    EXPECT_EQ(home->state().pendingJoinRequests, 4);

    rig.network.set(false);
    EXPECT_TRUE(home->state().isOffline);

    start(rig.world, 30);
    EXPECT_TRUE(home->state().activeSession);

    // A QPointer turns null when its object is destroyed, so it can be read after the reset
    // without touching freed memory.
    const QPointer<SessionsViewModel> sessions = &home->sessions();
    home.reset();
    EXPECT_TRUE(sessions.isNull());
}

} // namespace
} // namespace tarnwick::test
