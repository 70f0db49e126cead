/*
 * Runs the locker service against a fake repository and checks that full lockers, summaries and
 * invite codes stay consistent with each other. They are filled separately: the first load brings
 * lockers and summaries, a single locker can be reloaded, and codes are fetched on demand and
 * cached. A summary refresh also prunes the other two to the lockers it still lists. Changes to a
 * locker update these maps, and analytics events follow only after success. Failures are injected
 * by call name, and a closed gate holds a call while the account changes.
 */
#include "TarnwickSocial/LockerService.h"

#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/Social/SocialChangeError.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::testing;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// Compares errors by their id and not by their text. A null pointer means that nothing failed and
// gives "no error", so a failure that did not happen shows up as a plain mismatch.
QString idOf(const std::exception_ptr& error)
{
    return error ? asAppDetailedError(error)->id() : QStringLiteral("no error");
}

struct LockerServiceTest : ::testing::Test
{
    FakeLockerRepository repository;
    RecordingTracker analytics;
    ManualClock clock;
    LockerService service { repository, analytics, clock };
};

} // namespace

TEST_F(LockerServiceTest, LoadInitialOnceThenThrottledSummaryRefreshesThatPruneTheOtherMaps)
{
    const Locker kept = repository.addLocker(QStringLiteral("Kept"));
    const Locker gone = repository.addLocker(QStringLiteral("Gone"));
    run(service.loadInitial());
    run(service.loadInitial());
    EXPECT_EQ(repository.calls,
        (QStringList { QStringLiteral("fetchLockers"), QStringLiteral("fetchLockerSummaries") }));
    EXPECT_TRUE(service.hasInitialLoaded());
    EXPECT_EQ(service.lockers().size(), 2);
    // The first load fetched summaries but leaves this date unset, so it does not throttle the
    // refresh that follows.
    EXPECT_FALSE(service.lastSummaryRefreshDate());
    // Puts a code in the cache so that the pruning below has something to remove.
    run(service.fetchInviteCode(gone.id));

    // Only the summary is taken away. The service must drop the full locker and the code by itself
    // because the summaries no longer list that id.
    repository.summaries.remove(gone.id);
    run(service.refreshSummaries(false)); // no refresh date yet: reaches the backend
    EXPECT_FALSE(service.findLocker(gone.id));
    EXPECT_TRUE(service.findLocker(kept.id));
    EXPECT_FALSE(service.inviteCodes().contains(gone.id));
    EXPECT_EQ(service.lockerSummaries().size(), 1u);

    // At 59 seconds the call is throttled and the count stays at 2. At 60 an unforced refresh goes
    // through, and the forced one right after it does too, which makes 4.
    clock.advance(59);
    run(service.refreshSummaries(false));
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchLockerSummaries")), 2);
    clock.advance(1);
    run(service.refreshSummaries(false));
    run(service.refreshSummaries(true));
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchLockerSummaries")), 4);

    const QDateTime lastSuccess = *service.lastSummaryRefreshDate();
    repository.failures[QStringLiteral("fetchLockerSummaries")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    // Moves well past the throttle, so the unforced refresh reaches the injected failure.
    clock.advance(300);
    EXPECT_TRUE(failureOf(service.refreshSummaries(false)));
    // The date stays at the last success, so a failed refresh does not hold back the next attempt.
    // What was loaded before also still counts as loaded.
    EXPECT_EQ(service.lastSummaryRefreshDate(), lastSuccess);
    EXPECT_TRUE(service.loadingError());
    EXPECT_TRUE(service.hasInitialLoaded());
}

TEST_F(LockerServiceTest, LimitsCountOnlyFullRecords)
{
    // Four lockers as admin and five as member make nine, one below both limits: five created and
    // ten joined.
    for (int i = 0; i < 4; ++i)
        repository.addLocker(QStringLiteral("Admin %1").arg(i));
    for (int i = 0; i < 5; ++i)
        repository.addLocker(QStringLiteral("Member %1").arg(i), LockerRole::member);
    run(service.loadInitial());
    EXPECT_TRUE(service.canCreateLockers());
    EXPECT_TRUE(service.canJoinLockers());

    const Locker fifth = repository.addLocker(QStringLiteral("Admin 4"));
    run(service.refreshSummaries(true)); // a summary alone counts for nothing
    EXPECT_TRUE(service.canCreateLockers());
    // The full record brings the counts to five as admin and ten in all, so both limits are
    // reached at the same moment.
    run(service.fetchLocker(fifth.id));
    EXPECT_FALSE(service.canCreateLockers());
    EXPECT_FALSE(service.canJoinLockers());
}

TEST_F(LockerServiceTest, ALostMembershipForgetsTheLockerButKeepsItsCode)
{
    const Locker locker = repository.addLocker(QStringLiteral("Deep work"));
    run(service.loadInitial());
    EXPECT_EQ(run(service.fetchInviteCode(locker.id)), u"ABCDEFGH");
    EXPECT_EQ(run(service.fetchInviteCode(locker.id)), u"ABCDEFGH");
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchInviteCode")), 1);
    // The new code replaces the cached one, so the fetch after it returns "NEWCXDE2" without
    // another repository call and the count stays at 1.
    EXPECT_EQ(run(service.resetInviteCode(locker.id)), u"NEWCXDE2");
    EXPECT_EQ(run(service.fetchInviteCode(locker.id)), u"NEWCXDE2");
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchInviteCode")), 1);

    // Takes the full record away on the repository side only. The service learns of it from the
    // error of the next fetch and must then drop both its record and its summary.
    repository.lockers.remove(locker.id);
    EXPECT_EQ(idOf(failureOf(service.fetchLocker(locker.id))), u"not_in_locker");
    EXPECT_FALSE(service.findLocker(locker.id));
    EXPECT_TRUE(service.lockerSummaries().empty());
    // The code stays here, unlike after a summary refresh or a delete, which both remove it.
    EXPECT_TRUE(service.inviteCodes().contains(locker.id));
}

TEST_F(LockerServiceTest, ACreatedLockerWhoseSummaryFailedIsNotCreatedAgain)
{
    // Creating is two calls, the creation and then the fetch of the new summary. Failing the
    // second leaves a locker that exists although the action ended in an error.
    repository.failures[QStringLiteral("fetchLockerSummary")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    // The id the fake will give to the next locker, noted beforehand so that both attempts can be
    // compared with it.
    const QUuid id = repository.nextLockerId;
    EXPECT_TRUE(
        failureOf(service.createLocker(QStringLiteral("Deep work"), QStringLiteral("Ten chars or more"))));
    // The new locker is kept without a summary, and no event is sent yet. This record is what lets
    // a retry find it again.
    EXPECT_TRUE(service.findLocker(id));
    EXPECT_TRUE(service.lockerSummaries().empty());
    EXPECT_TRUE(analytics.events.empty());

    repository.failures.clear();
    // With the same name and text the service picks up the locker it already made and only
    // completes the missing part. The id is the same, createLocker stays at one call, and the
    // event is reported now, once.
    const Locker created
        = run(service.createLocker(QStringLiteral("Deep work"), QStringLiteral("Ten chars or more")));
    EXPECT_EQ(created.id, id);
    EXPECT_EQ(repository.calls.count(QStringLiteral("createLocker")), 1);
    EXPECT_EQ(service.lockerSummaries().size(), 1u);
    ASSERT_EQ(analytics.names(), QStringList { QStringLiteral("locker_created") });
    EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("admin_of_count")), AnalyticsValue(1));
    EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("lockers_count")), AnalyticsValue(1));

    // Other texts make another locker.
    run(service.createLocker(QStringLiteral("Another"), QStringLiteral("Ten chars or more")));
    EXPECT_EQ(repository.calls.count(QStringLiteral("createLocker")), 2);
}

TEST_F(LockerServiceTest, ChangesReloadTheLockerAndReportTheirEvents)
{
    // Starts with two members. Approving the joiner makes three and removing them makes two again,
    // and the events below carry these counts as they are after each change.
    Locker locker = repository.addLocker(QStringLiteral("Deep work"), LockerRole::admin, 2);
    const QUuid joiner = QUuid::createUuid();
    repository.lockers[locker.id].invites = { { joiner, QStringLiteral("new"), QString() },
        { QUuid::createUuid(), QStringLiteral("x"), QString() } };
    run(service.loadInitial());

    run(service.approveJoinRequest({ locker.id, joiner }));
    EXPECT_EQ(service.findLocker(locker.id)->members.size(), 3u);
    // The approval has already taken the joiner out of the fake's invites, so index 0 is now the
    // second request.
    run(service.declineJoinRequest({ locker.id, repository.lockers[locker.id].invites[0].userId }));
    EXPECT_TRUE(service.findLocker(locker.id)->invites.empty());
    run(service.removeMember({ locker.id, joiner }));
    run(service.updateLocker({ locker.id, QStringLiteral("Renamed"), QStringLiteral("Ten chars or more") }));
    EXPECT_EQ(service.findLocker(locker.id)->name, u"Renamed");
    EXPECT_FALSE(service.isLoadingLockers());
    run(service.leaveLocker(locker.id));
    EXPECT_TRUE(service.lockers().isEmpty());

    // Declining a request and renaming the locker report no event, so five changes leave three
    // names.
    EXPECT_EQ(analytics.names(),
        (QStringList { QStringLiteral("locker_member_approved"), QStringLiteral("locker_member_removed"),
            QStringLiteral("locker_left") }));
    EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("member_count")), AnalyticsValue(3));
    EXPECT_EQ(analytics.events[1].parameters.value(QStringLiteral("member_count")), AnalyticsValue(2));
    // Counted after the locker is gone, so leaving the only one reports 0.
    EXPECT_EQ(analytics.events[2].parameters.value(QStringLiteral("lockers_count")), AnalyticsValue(0));
}

TEST_F(LockerServiceTest, AHalfDoneApprovalShowsTheNewMemberAndReportsTheError)
{
    const Locker locker = repository.addLocker(QStringLiteral("Deep work"));
    const QUuid joiner = QUuid::createUuid();
    repository.lockers[locker.id].invites = { { joiner, QStringLiteral("new"), QString() } };
    run(service.loadInitial());
    // Stands for an approval that took effect in part: the call fails, yet the joiner is already a
    // member.
    repository.failures[QStringLiteral("approveJoinRequest")]
        = std::make_exception_ptr(SocialChangeError::approvalIncomplete(nullptr));
    EXPECT_EQ(
        idOf(failureOf(service.approveJoinRequest({ locker.id, joiner }))), u"social_approval_incomplete");
    // The service has to bring its copy up to date even though the call failed. Otherwise it would
    // go on showing the old member list, with the joiner still waiting.
    EXPECT_EQ(service.findLocker(locker.id)->members.size(), 2u);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(LockerServiceTest, DeleteForgetsEverythingOfTheLockerAndResetLeavesLoadingAlone)
{
    const Locker locker = repository.addLocker(QStringLiteral("Deep work"));
    run(service.loadInitial());
    run(service.fetchInviteCode(locker.id));
    run(service.deleteLocker({ locker.id }));
    // Deleting removes the cached code as well, since no locker is left that it could open.
    EXPECT_TRUE(service.inviteCodes().isEmpty());
    EXPECT_EQ(analytics.names(), QStringList { QStringLiteral("locker_deleted") });

    repository.gate.closed = true;
    // The locker was deleted above, but that does not decide the result: the reset makes the
    // request stale before the gate opens, so it ends as a cancellation.
    auto reload = service.updateLocker({ locker.id, QStringLiteral("x"), std::nullopt });
    service.reset();
    EXPECT_FALSE(service.hasInitialLoaded());
    repository.gate.open();
    EXPECT_TRUE(isCancellationError(failureOf(std::move(reload))));
}

TEST_F(LockerServiceTest, ALoadThatEndsAfterTheAccountChangedIsDropped)
{
    repository.addLocker(QStringLiteral("Deep work"));
    repository.gate.closed = true;
    auto load = service.loadInitial();
    EXPECT_TRUE(service.isLoadingLockers());
    // Finishes while the load is still held at the gate, so the load's answer arrives after the
    // account has gone.
    run(service.didSignOut());
    repository.gate.open();
    EXPECT_TRUE(isCancellationError(failureOf(std::move(load))));
    EXPECT_TRUE(service.lockers().isEmpty());
    EXPECT_FALSE(service.hasInitialLoaded());
    // A dropped load must not leave the loading flag up, or the service would seem busy with
    // nothing running.
    EXPECT_FALSE(service.isLoadingLockers());
}
