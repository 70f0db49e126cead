/*
 * Drives the friends page through its states, from signed out over loading to the list, an error
 * or an open friend. The page model sits on a real FriendService and ViewManager, while the
 * repository, account, network and clock are fakes that the tests steer. A test usually signs in,
 * fills the repository, runs load and then reads state(). Failures are planted by method name,
 * replies are held back by the repository's gate, and repository.calls tells what was fetched. The
 * account is shared by the model and the service, so signing out affects both.
 */
#include "TarnwickApp/Social/FriendsViewModel.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/InviteFriendViewModel.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickCore/Social/FriendError.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using Shows = FriendsViewModel::Shows;

namespace {

// Each call makes a new id, so two friends with the same name are still different friends. To
// stand for one person, copy the value instead.
Friend friendNamed(const QString& name)
{
    return { QUuid::createUuid(), name, QStringLiteral("a.png"), {} };
}

// The order of the members matters: they are built from top to bottom and later ones hold
// references to earlier ones. The model comes last, so it is also destroyed first, while all it
// refers to still exists.
struct FriendsViewModelTest : ::testing::Test
{
    ManualClock clock;
    ManualTimerFactory timers;
    fakes::AuthServiceRig account { clock, timers };
    tarnwick::testing::FakeFriendRepository repository;
    tarnwick::testing::RecordingTracker analytics;
    FriendService friends { repository, analytics, clock };
    ViewManager viewManager { nullptr, timers };
    fakes::StillNetwork network;
    FriendsViewModel model { friends, *account.service, viewManager, network, true };

    // The service learns of account changes only as an observer. Without this line it would not
    // hear of a sign-out and could keep the previous user's friends.
    FriendsViewModelTest() { account.service->addObserver(friends); }

    // Processing events lets the account change reach the model before a test goes on.
    void signIn()
    {
        account.signInAs(fakes::bobId);
        test::processEvents();
    }
};

} // namespace

TEST_F(FriendsViewModelTest, WalksFromSignedOutThroughLoadingToTheList)
{
    EXPECT_EQ(model.state().shows, Shows::signedOut);
    test::run(model.load(true));
    EXPECT_TRUE(repository.calls.isEmpty()) << "nothing loads while signed out";

    signIn();
    // Signing in alone moves the page to loading; load has not been called yet.
    EXPECT_EQ(model.state().shows, Shows::loading);
    repository.friends = { friendNamed(QStringLiteral("Ada")) };
    // Markup in a user name has to come through as plain text, neither stripped nor escaped by the
    // model.
    repository.requests = { { QUuid::createUuid(), QStringLiteral("<b>Bo</b>"), QString() } };
    test::run(model.load(false));
    EXPECT_EQ(model.state().shows, Shows::list);
    ASSERT_EQ(model.state().friends.size(), 1u);
    ASSERT_EQ(model.state().requests.size(), 1u);
    EXPECT_EQ(model.state().requests.front().username, QStringLiteral("<b>Bo</b>"));
}

TEST_F(FriendsViewModelTest, AFailedFirstLoadShowsTheErrorAndReconnectingLoadsAgain)
{
    signIn();
    // The key is the name of the repository method that is to throw. It keeps throwing until the
    // entry is cleared.
    repository.failures[QStringLiteral("fetchFriends")]
        = std::make_exception_ptr(FriendError(FriendError::Kind::notFound));
    test::run(model.load(false));
    EXPECT_EQ(model.state().shows, Shows::error);
    EXPECT_FALSE(model.state().errorText.isEmpty());

    repository.failures.clear();
    repository.friends = { friendNamed(QStringLiteral("Ada")) };
    // Emptied so that the check below sees only calls caused by the network signal.
    repository.calls.clear();
    Q_EMIT network.connectivityChanged(false);
    test::processEvents();
    EXPECT_TRUE(repository.calls.isEmpty()) << "still offline";
    Q_EMIT network.connectivityChanged(true);
    // The signal starts the reload by itself and hands back no task to run, so the test has to
    // wait for the state.
    EXPECT_TRUE(test::spinUntil([&] { return model.state().shows == Shows::list; }));

    // Once loaded, coming back online again does not refetch.
    repository.calls.clear();
    Q_EMIT network.connectivityChanged(true);
    test::processEvents();
    EXPECT_TRUE(repository.calls.isEmpty());
}

TEST_F(FriendsViewModelTest, ALateReplyAfterSignOutIsDropped)
{
    signIn();
    repository.friends = { friendNamed(QStringLiteral("Ada")) };
    // Holds the reply back, so that the sign-out below happens while the fetch is still under way.
    repository.gate.closed = true;
    auto pending = model.load(false);
    test::processEvents();
    test::run(account.service->signOutLocally());
    EXPECT_EQ(model.state().shows, Shows::signedOut);
    // Ada's data is released only now, when nobody is signed in; it must not reach the service or
    // the page.
    repository.gate.open();
    test::run(std::move(pending));
    EXPECT_TRUE(friends.friends().empty());
    EXPECT_EQ(model.state().shows, Shows::signedOut);
    EXPECT_FALSE(viewManager.currentPopup().has_value()) << "a dropped answer is no error";
}

TEST_F(FriendsViewModelTest, AcceptingMovesTheRequestToTheListAndAFailureShowsTheErrorSheet)
{
    signIn();
    const FriendRequest request { QUuid::createUuid(), QStringLiteral("Bo"), QString() };
    repository.requests = { request };
    test::run(model.load(false));
    // What the repository lists as friends once the request is accepted. It carries the same user
    // id as the request, so request and friend are the same person.
    repository.friendsAfterAccept = { { request.userId, request.username, QString(), {} } };
    test::run(model.acceptRequest(request));
    EXPECT_TRUE(model.state().requests.empty());
    ASSERT_EQ(model.state().friends.size(), 1u);
    EXPECT_EQ(model.state().friends.front().username, QStringLiteral("Bo"));

    repository.failures[QStringLiteral("declineFriendRequest")]
        = std::make_exception_ptr(FriendError(FriendError::Kind::notFound));
    // A failed answer has no place on the page itself, so it is reported through an error popup.
    test::run(model.declineRequest({ QUuid::createUuid(), QStringLiteral("Cy"), QString() }));
    ASSERT_TRUE(viewManager.currentPopup().has_value());
    EXPECT_TRUE(viewManager.currentPopup()->isError());
}

TEST_F(FriendsViewModelTest, OpeningAFriendShowsItsDetailUntilClosedOrSignedOut)
{
    signIn();
    const Friend ada = friendNamed(QStringLiteral("Ada"));
    repository.friends = { ada };
    test::run(model.load(false));
    model.showFriend(ada);
    EXPECT_EQ(model.state().shows, Shows::detail);
    EXPECT_EQ(model.state().openFriend, ada);
    model.closeFriend();
    EXPECT_EQ(model.state().shows, Shows::list);

    // Opened again so that the sign-out meets an open detail, which has to give way to the
    // signed-out page.
    model.showFriend(ada);
    test::run(account.service->signOutLocally());
    EXPECT_EQ(model.state().shows, Shows::signedOut);
}

// Opening a friend refreshes the friends, once a minute at most, and the detail takes the fresh copy.
TEST_F(FriendsViewModelTest, OpeningAFriendRefreshesIt)
{
    signIn();
    const Friend ada = friendNamed(QStringLiteral("Ada"));
    repository.friends = { ada };
    test::run(model.load(false));
    // Counts since repository.calls was last cleared, not since the start of the test.
    const auto fetches = [&] { return repository.calls.count(QStringLiteral("fetchFriends")); };

    // Thirty seconds after the load is too soon to fetch again. The 31 added further down make 61,
    // just past the minute.
    clock.advance(30);
    repository.calls.clear();
    model.showFriend(ada);
    test::processEvents();
    EXPECT_EQ(fetches(), 0) << "within a minute of the last fetch";
    model.closeFriend();

    clock.advance(31);
    // Same id, new name. The page is still handed the old copy, so "Ada L." can only appear if the
    // open friend is replaced after the fetch.
    Friend renamed = ada;
    renamed.username = QStringLiteral("Ada L.");
    repository.friends = { renamed };
    model.showFriend(ada);
    EXPECT_TRUE(test::spinUntil([&] {
        return model.state().openFriend && model.state().openFriend->username == QStringLiteral("Ada L.");
    }));
    EXPECT_EQ(fetches(), 1);

    // Back to the list and the same friend again, a minute on: fetched again.
    model.closeFriend();
    // The minute now runs from the second fetch, so the clock has to move on by more than 60
    // seconds once more.
    clock.advance(61);
    model.showFriend(ada);
    EXPECT_TRUE(test::spinUntil([&] { return fetches() == 2; }));
}

TEST_F(FriendsViewModelTest, WithoutABackendThePageSaysSoAndLoadsNothing)
{
    // Shares everything with the fixture's model except the last argument, which says that there
    // is no backend. That outranks being signed in.
    FriendsViewModel local { friends, *account.service, viewManager, network, false };
    signIn();
    test::run(local.load(true));
    EXPECT_EQ(local.state().shows, Shows::localOnly);
    EXPECT_TRUE(repository.calls.isEmpty());
}

TEST_F(FriendsViewModelTest, ButtonsPresentTheirPopups)
{
    model.presentAddFriend();
    ASSERT_TRUE(viewManager.currentPopup().has_value());
    EXPECT_EQ(viewManager.currentPopup()->route(), QString(SocialPopups::Id::addFriend));
}

TEST_F(FriendsViewModelTest, TheInviteCardKeepsItsCodeAcrossPagesButNotAcrossAccounts)
{
    // Each load takes the next code from the list, so a needless second fetch for Alice would show
    // up as BBBB3333.
    QStringList codes { QStringLiteral("AAAA2222"), QStringLiteral("BBBB3333") };
    model.setInviteViewModelMaker([&codes] {
        return std::make_unique<InviteFriendViewModel>(
            [&codes]() -> QCoro::Task<QString> { co_return codes.takeFirst(); }, [](const QString&) {},
            std::function<void()>());
    });
    account.signInAs(fakes::aliceId);
    test::processEvents();
    // The page model keeps ownership, so this pointer is good only until the account changes; it
    // is not used after Bob signs in.
    InviteFriendViewModel* alice = model.inviteViewModel();
    ASSERT_NE(alice, nullptr);
    test::run(alice->load());
    EXPECT_EQ(alice->state().code, QStringLiteral("AAAA2222"));
    // The same account: the code stays.
    model.closeFriend();
    EXPECT_EQ(model.inviteViewModel(), alice);

    account.signInAs(fakes::bobId);
    test::processEvents();
    InviteFriendViewModel* bob = model.inviteViewModel();
    ASSERT_NE(bob, nullptr);
    // A new object may happen to get the old one's address, so the missing code, rather than a
    // different pointer, shows that the card was replaced.
    EXPECT_FALSE(bob->state().code.has_value()) << "the previous account's code would show";
    test::run(bob->load());
    EXPECT_EQ(bob->state().code, QStringLiteral("BBBB3333"));
}

TEST_F(FriendsViewModelTest, AnOpenFriendsSessionsComeLatestFirstWithoutTheShortFinishedOnes)
{
    const QDateTime now = clock.now();
    // Both arguments count minutes back from now, so the start is the larger number. No end makes
    // a running session.
    const auto entry = [&now](int startMinutesAgo, std::optional<int> endMinutesAgo) {
        return SocialSessionEntry(now.addSecs(-60 * startMinutesAgo),
            endMinutesAgo ? std::optional(now.addSecs(-60 * *endMinutesAgo)) : std::nullopt, std::nullopt,
            SocialSessionType::tarnwick(), ItemCategory::phone, std::nullopt);
    };
    Friend ada = friendNamed(QStringLiteral("Ada"));
    // Older finished, a four-minute one, then the running one, in the backend's order.
    ada.sessionHistory = { entry(300, 200), entry(100, 96), entry(30, std::nullopt) };
    signIn();
    repository.friends = { ada };
    test::run(model.load(false));
    model.showFriend(ada);
    ASSERT_EQ(model.state().shows, Shows::detail);
    const std::vector<SocialSessionEntry>& sessions = model.state().openSessions;
    // The lengths are 100 minutes, 4 minutes and still running. The 4-minute one is dropped, and
    // the remaining two are turned round so that the latest start comes first.
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_TRUE(sessions[0].isActive());
    EXPECT_EQ(sessions[1].startTime(), now.addSecs(-60 * 300));
}
