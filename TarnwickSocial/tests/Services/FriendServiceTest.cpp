/*
 * Runs the friend service against a fake repository, a recording tracker and a manual clock. A
 * test sets the repository's data or failures, runs an action to its end, then compares the
 * service's lists with the recorded calls and events. A refresh fetches friends and requests
 * together; removing and declining edit the lists locally, while accepting is followed by a
 * refresh. Events are reported only after the whole action has succeeded. For account changes, a
 * closed gate holds a call open while the service signs in or is reset.
 */
#include "TarnwickSocial/FriendService.h"

#include "TarnwickCore/Social/FriendError.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::testing;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// Each call creates a new id, so two records with the same name are still different friends.
Friend person(const QString& name)
{
    return { QUuid::createUuid(), name, QStringLiteral("a.png"), {} };
}

struct FriendServiceTest : ::testing::Test
{
    FakeFriendRepository repository;
    RecordingTracker analytics;
    ManualClock clock;
    // Built from the three members above, so they have to be declared first; they are also
    // destroyed after it.
    FriendService service { repository, analytics, clock };

    QStringList names() const
    {
        QStringList list;
        for (const Friend& value : service.friends())
            list << value.username;
        return list;
    }
};

} // namespace

TEST_F(FriendServiceTest, RefreshSortsByNameAndIsThrottledForAMinute)
{
    // Stored in the reverse of the expected order, so the result below can only come from sorting.
    repository.friends
        = { person(QStringLiteral("émile")), person(QStringLiteral("bob")), person(QStringLiteral("Alice")) };
    repository.requests = { { QUuid::createUuid(), QStringLiteral("zed"), QString() } };
    run(service.refresh(false));
    EXPECT_EQ(
        names(), (QStringList { QStringLiteral("Alice"), QStringLiteral("bob"), QStringLiteral("émile") }));
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.lastRefreshDate(), clock.now());
    EXPECT_FALSE(service.isLoading());

    // At 59 seconds after the success the call ends without reaching the repository. One second
    // later, at exactly 60, a refresh is allowed again.
    clock.advance(59);
    run(service.refresh(false));
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchFriends")), 1);
    clock.advance(1);
    run(service.refresh(false));
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchFriends")), 2);
    // No time has passed since the previous fetch, so it is the true argument that gets this one
    // past the throttle.
    run(service.refresh(true));
    // Three refreshes reached the repository, and each fetched friends first and requests second,
    // which gives six calls.
    EXPECT_EQ(repository.calls,
        (QStringList { QStringLiteral("fetchFriends"), QStringLiteral("fetchFriendRequests"),
            QStringLiteral("fetchFriends"), QStringLiteral("fetchFriendRequests"),
            QStringLiteral("fetchFriends"), QStringLiteral("fetchFriendRequests") }));
}

TEST_F(FriendServiceTest, AFailedRefreshKeepsTheListsAndItsErrorUntilTheNextSuccess)
{
    repository.friends = { person(QStringLiteral("bob")) };
    run(service.loadInitial());
    EXPECT_TRUE(service.hasInitialLoaded());
    // After a successful first load this does nothing, so the fetch count stays at 1.
    run(service.loadInitial());
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchFriends")), 1);

    repository.friends.push_back(person(QStringLiteral("cy")));
    // Only the second of the two fetches fails. The friends, now with "cy", have been fetched by
    // then, so the unchanged names below show that the lists are not replaced until both answers
    // are in.
    repository.failures[QStringLiteral("fetchFriendRequests")]
        = std::make_exception_ptr(FriendError(FriendError::Kind::notFound));
    QSignalSpy errors(&service, &FriendService::loadingErrorChanged);
    clock.advance(120);
    EXPECT_TRUE(failureOf(service.refresh(false)));
    EXPECT_EQ(names(), QStringList { QStringLiteral("bob") });
    EXPECT_TRUE(service.loadingError());
    // The whole failed refresh announces one change, from no error to an error.
    EXPECT_EQ(errors.count(), 1);
    const QDateTime lastSuccess = *service.lastRefreshDate();
    // A failure does not move the date. It still points to the success 120 seconds ago, so a retry
    // needs no force.
    EXPECT_EQ(lastSuccess, clock.now().addSecs(-120));

    repository.failures.clear();
    run(service.refresh(false)); // the last success is older than a minute
    EXPECT_FALSE(service.loadingError());
    EXPECT_EQ(names().size(), 2);
}

TEST_F(FriendServiceTest, LimitAndLookups)
{
    // Makes "f000" to "f098". The padding keeps the order by name equal to the order of insertion.
    // With 99 friends one more fits; the hundredth below reaches the limit.
    for (int i = 0; i < 99; ++i)
        repository.friends.push_back(person(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'))));
    run(service.refresh(true));
    EXPECT_TRUE(service.canAddFriends());
    repository.friends.push_back(person(QStringLiteral("zz")));
    run(service.refresh(true));
    EXPECT_FALSE(service.canAddFriends());
    // Lookups go by id, and an unknown id gives an empty result.
    EXPECT_EQ(service.findFriend(repository.friends[5].id)->username, repository.friends[5].username);
    EXPECT_FALSE(service.findFriend(QUuid::createUuid()));
}

TEST_F(FriendServiceTest, ActionsKeepTheListsInStepAndReportTheirEvents)
{
    const Friend bob = person(QStringLiteral("bob"));
    const FriendRequest fromCy { QUuid::createUuid(), QStringLiteral("cy"), QString() };
    const FriendRequest fromDi { QUuid::createUuid(), QStringLiteral("di"), QString() };
    repository.friends = { bob };
    repository.requests = { fromCy, fromDi };
    run(service.refresh(true));

    run(service.removeFriend(QUuid::createUuid())); // not in the list: still sent, count unchanged
    run(service.removeFriend(bob.id));
    EXPECT_TRUE(service.friends().empty());

    // The declined request is taken out locally and reports no event, as the list of names further
    // down shows.
    run(service.declineFriendRequest(fromDi.userId));
    EXPECT_EQ(service.requests(), std::vector<FriendRequest> { fromCy });
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchFriends")), 1); // no refresh after a decline

    // The friends that the refresh after the accept will bring in.
    repository.friendsAfterAccept = { person(QStringLiteral("cy")) };
    run(service.acceptFriendRequest(fromCy.userId));
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(names(), QStringList { QStringLiteral("cy") });

    repository.sendResult = FriendRequestResult::sent;
    EXPECT_EQ(run(service.sendFriendRequest(QStringLiteral("K7M2PQRS"))), FriendRequestResult::sent);
    repository.sendResult = FriendRequestResult::accepted;
    // An accepted result means a new friendship at once, so the list is refreshed and two events
    // follow, friend_request_sent and friend_added.
    repository.friendsAfterAccept = { person(QStringLiteral("cy")), person(QStringLiteral("eve")) };
    EXPECT_EQ(run(service.sendFriendRequest(QStringLiteral("K7M2PQRS"))), FriendRequestResult::accepted);

    // Stops the test here on a wrong count, since the indexes below would otherwise run past the
    // end.
    ASSERT_EQ(analytics.events.size(), 6u);
    EXPECT_EQ(analytics.names(),
        (QStringList { QStringLiteral("friend_removed"), QStringLiteral("friend_removed"),
            QStringLiteral("friend_added"), QStringLiteral("friend_request_sent"),
            QStringLiteral("friend_request_sent"), QStringLiteral("friend_added") }));
    // The unknown id removed nothing, so the first event still counts 1; removing bob brings the
    // second to 0.
    EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("friend_count")), AnalyticsValue(1));
    EXPECT_EQ(analytics.events[1].parameters.value(QStringLiteral("friend_count")), AnalyticsValue(0));
    EXPECT_EQ(analytics.events[3].parameters.value(QStringLiteral("result")),
        AnalyticsValue(QStringLiteral("sent")));
    EXPECT_EQ(analytics.events[4].parameters.value(QStringLiteral("result")),
        AnalyticsValue(QStringLiteral("accepted")));
    // Both events of the accepted request carry 2, for "cy" and "eve". The count was 1 before, so
    // it has to be read after the refresh and not when the request is sent.
    EXPECT_EQ(analytics.events[4].parameters.value(QStringLiteral("friend_count")), AnalyticsValue(2));
    EXPECT_EQ(analytics.events[5].parameters.value(QStringLiteral("friend_count")), AnalyticsValue(2));
}

TEST_F(FriendServiceTest, FailedActionsChangeNothingAndReportNothing)
{
    const FriendRequest fromCy { QUuid::createUuid(), QStringLiteral("cy"), QString() };
    repository.friends = { person(QStringLiteral("bob")) };
    repository.requests = { fromCy };
    run(service.refresh(true));
    const auto refused = std::make_exception_ptr(FriendError(FriendError::Kind::alreadyFriends));
    // Failures are keyed by the name of the repository call, so this makes all four actions fail
    // while the fetches keep working.
    for (const char* operation :
        { "removeFriend", "declineFriendRequest", "acceptFriendRequest", "sendFriendRequest" })
        repository.failures[QString::fromLatin1(operation)] = refused;
    EXPECT_TRUE(failureOf(service.removeFriend(service.friends()[0].id)));
    EXPECT_TRUE(failureOf(service.declineFriendRequest(fromCy.userId)));
    EXPECT_TRUE(failureOf(service.acceptFriendRequest(fromCy.userId)));
    EXPECT_TRUE(failureOf(service.sendFriendRequest(QStringLiteral("K7M2PQRS"))));
    EXPECT_EQ(service.friends().size(), 1u);
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_TRUE(analytics.events.empty());
    // This error belongs to refreshes. A refused action hands its error to the caller and leaves
    // this one empty.
    EXPECT_FALSE(service.loadingError());

    // An accepted request whose refresh fails stays removed and reports nothing.
    repository.failures.clear();
    // Accepting is two steps, the accept call and the refresh behind it. Here the first succeeds
    // and the second fails, so the error comes from the refresh, and friend_added, which carries
    // the refreshed count, is not sent.
    repository.failures[QStringLiteral("fetchFriends")] = refused;
    EXPECT_TRUE(failureOf(service.acceptFriendRequest(fromCy.userId)));
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(FriendServiceTest, TheInviteCodeIsFetchedOnceUntilReset)
{
    EXPECT_EQ(run(service.fetchMyInviteCode()), u"K7M2PQRS");
    EXPECT_EQ(run(service.fetchMyInviteCode()), u"K7M2PQRS");
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchMyInviteCode")), 1);
    // Signing out drops the cached code, so the next request goes to the repository again and the
    // count becomes 2.
    run(service.didSignOut());
    EXPECT_FALSE(service.myInviteCode());
    run(service.fetchMyInviteCode());
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchMyInviteCode")), 2);
}

TEST_F(FriendServiceTest, AnswersForThePreviousAccountAreDropped)
{
    repository.friends = { person(QStringLiteral("bob")) };
    repository.gate.closed = true;
    // The task starts at once and waits at the gate, so the loading flag is already up before
    // anything awaits the result.
    auto refresh = service.loadInitial();
    EXPECT_TRUE(service.isLoading());
    // This has to finish with the gate still closed, so signing in must not wait for the held
    // request.
    run(service.didSignIn(QUuid::createUuid()));
    repository.gate.open();
    const auto error = failureOf(std::move(refresh));
    EXPECT_TRUE(isCancellationError(error));
    // The late answer contained bob. The lists, flags and date must look as if nothing had been
    // loaded, so that the new account's first load is neither skipped nor throttled.
    EXPECT_TRUE(service.friends().empty());
    EXPECT_FALSE(service.hasInitialLoaded());
    EXPECT_FALSE(service.isLoading());
    EXPECT_FALSE(service.lastRefreshDate());

    repository.gate.closed = true;
    auto code = service.fetchMyInviteCode();
    // A reset without any sign-in is enough to make a running request stale.
    service.reset();
    repository.gate.open();
    EXPECT_TRUE(isCancellationError(failureOf(std::move(code))));
    EXPECT_FALSE(service.myInviteCode());
}

TEST_F(FriendServiceTest, AnUnchangedListIsNotAnnounced)
{
    repository.friends = { person(QStringLiteral("bob")) };
    QSignalSpy changes(&service, &FriendService::friendsChanged);
    run(service.refresh(true));
    run(service.refresh(true));
    // The first refresh goes from an empty list to bob and is announced; the second brings an
    // equal list and stays silent.
    EXPECT_EQ(changes.count(), 1);
}
