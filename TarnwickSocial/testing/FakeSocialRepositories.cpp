/*
 * Fakes the friend and locker backends in memory and records tracked events, so tests can steer
 * and inspect them. Repository calls, except approveJoinRequest, go through enter(), which notes
 * the operation, waits at the gate and throws any failure set for it. They touch the stored data
 * after that, so a failed call leaves it unchanged. Tests set the public fields directly to
 * prepare answers.
 */
#include "TarnwickSocial/testing/FakeSocialRepositories.h"

#include "TarnwickCore/Social/LockerError.h"

#include <QCoroSignal>

// Every co_return of a member below returns a copy: QCoro moves named values out.
namespace tarnwick::testing {

// The flag is checked once, before waiting. A held call goes on after the next opened signal, even
// if the gate has been closed again by then.
QCoro::Task<> CallGate::pass()
{
    if (closed)
        co_await qCoro(this, &CallGate::opened);
}

void CallGate::open()
{
    // Cleared before the signal, so code resumed by it that makes another call finds the gate open
    // instead of waiting for a further signal.
    closed = false;
    Q_EMIT opened();
}

namespace {

// Records the call, waits at the gate, then throws the failure set for the operation, if any.
QCoro::Task<> enterFakeCall(QStringList& calls, CallGate& gate,
    const std::map<QString, std::exception_ptr>& failures, QString operation)
{
    // Recorded before the wait, so a test can see in calls that a held call has arrived.
    calls << operation;
    co_await gate.pass();
    // Looked up after the wait, so a failure set while the call is held still applies. The entry
    // stays in the map and is thrown again on later calls until it is removed. A null entry counts
    // as no failure, since rethrowing a null pointer is undefined.
    if (const auto it = failures.find(operation); it != failures.end() && it->second)
        std::rethrow_exception(it->second);
}

} // namespace

QCoro::Task<> FakeFriendRepository::enter(QString operation)
{
    // The helper keeps references to these members while it waits, so the repository must outlive
    // a held call.
    return enterFakeCall(calls, gate, failures, std::move(operation));
}

QCoro::Task<std::vector<Friend>> FakeFriendRepository::fetchFriends()
{
    co_await enter(QStringLiteral("fetchFriends"));
    co_return std::vector<Friend>(friends);
}

QCoro::Task<> FakeFriendRepository::removeFriend(QUuid friendId)
{
    co_await enter(QStringLiteral("removeFriend"));
    std::erase_if(friends, [&](const Friend& value) { return value.id == friendId; });
}

QCoro::Task<QString> FakeFriendRepository::fetchMyInviteCode()
{
    co_await enter(QStringLiteral("fetchMyInviteCode"));
    co_return QString(inviteCode);
}

QCoro::Task<FriendInvitePreview> FakeFriendRepository::fetchInvitePreview(QString)
{
    co_await enter(QStringLiteral("fetchInvitePreview"));
    co_return decltype(preview)(preview);
}

QCoro::Task<FriendRequestResult> FakeFriendRepository::sendFriendRequest(QString)
{
    co_await enter(QStringLiteral("sendFriendRequest"));
    // The code passed in plays no part; sendResult decides. With accepted, the whole friend list
    // is replaced by friendsAfterAccept; otherwise it stays as it was.
    if (sendResult == FriendRequestResult::accepted)
        friends = friendsAfterAccept;
    co_return sendResult;
}

QCoro::Task<std::vector<FriendRequest>> FakeFriendRepository::fetchFriendRequests()
{
    co_await enter(QStringLiteral("fetchFriendRequests"));
    co_return std::vector<FriendRequest>(requests);
}

QCoro::Task<> FakeFriendRepository::acceptFriendRequest(QUuid senderId)
{
    co_await enter(QStringLiteral("acceptFriendRequest"));
    std::erase_if(requests, [&](const FriendRequest& request) { return request.userId == senderId; });
    // The sender is not added from the request. The list becomes exactly friendsAfterAccept, so a
    // test has to fill that first or the user ends up with no friends.
    friends = friendsAfterAccept;
}

QCoro::Task<> FakeFriendRepository::declineFriendRequest(QUuid senderId)
{
    co_await enter(QStringLiteral("declineFriendRequest"));
    std::erase_if(requests, [&](const FriendRequest& request) { return request.userId == senderId; });
}

QCoro::Task<> FakeLockerRepository::enter(QString operation)
{
    return enterFakeCall(calls, gate, failures, std::move(operation));
}

QCoro::Task<std::vector<Locker>> FakeLockerRepository::fetchLockers()
{
    co_await enter(QStringLiteral("fetchLockers"));
    // Copied out of a hash, so the order is undefined and tests should not depend on it.
    co_return std::vector<Locker>(lockers.cbegin(), lockers.cend());
}

QCoro::Task<std::vector<LockerSummary>> FakeLockerRepository::fetchLockerSummaries()
{
    co_await enter(QStringLiteral("fetchLockerSummaries"));
    co_return std::vector<LockerSummary>(summaries.cbegin(), summaries.cend());
}

QCoro::Task<LockerSummary> FakeLockerRepository::fetchLockerSummary(QUuid lockerId)
{
    co_await enter(QStringLiteral("fetchLockerSummary"));
    // A missing summary is reported as lockerNotFound, while fetchLocker reports a missing record
    // as notInLocker.
    if (!summaries.contains(lockerId))
        throw LockerError::lockerNotFound(lockerId);
    co_return summaries.value(lockerId);
}

QCoro::Task<Locker> FakeLockerRepository::fetchLocker(QUuid lockerId)
{
    co_await enter(QStringLiteral("fetchLocker"));
    if (!lockers.contains(lockerId))
        throw LockerError::of(LockerError::Kind::notInLocker);
    co_return lockers.value(lockerId);
}

QCoro::Task<Locker> FakeLockerRepository::createLocker(QString name, QString description)
{
    co_await enter(QStringLiteral("createLocker"));
    // The user becomes the sole member, as admin. The id comes from nextLockerId, so a test can
    // read it before the call and know which locker will be made.
    Locker locker { nextLockerId, name, description,
        { LockerMember { selfId, QStringLiteral("me"), QString(), LockerRole::admin, {} } }, {}, selfId };
    lockers.insert(locker.id, locker);
    summaries.insert(locker.id,
        LockerSummary { locker.id, name, description, { selfId, QStringLiteral("me") }, 1, 0, true });
    // A fresh id keeps the next created locker from overwriting this one.
    nextLockerId = QUuid::createUuid();
    co_return locker;
}

QCoro::Task<> FakeLockerRepository::updateLocker(UpdateLockerDto record)
{
    co_await enter(QStringLiteral("updateLocker"));
    // A text absent from the record is left as it is. The locker should already exist, since
    // operator[] inserts an empty one for an unknown id.
    if (record.name)
        lockers[record.lockerId].name = *record.name;
    if (record.description)
        lockers[record.lockerId].description = *record.description;
}

QCoro::Task<> FakeLockerRepository::deleteLocker(DeleteLockerDto record)
{
    co_await enter(QStringLiteral("deleteLocker"));
    lockers.remove(record.lockerId);
    summaries.remove(record.lockerId);
}

QCoro::Task<QString> FakeLockerRepository::fetchInviteCode(QUuid lockerId)
{
    co_await enter(QStringLiteral("fetchInviteCode"));
    // A locker without an entry in codes gets this fixed code, which is not stored.
    co_return codes.value(lockerId, QStringLiteral("ABCDEFGH"));
}

QCoro::Task<QString> FakeLockerRepository::resetInviteCode(QUuid lockerId)
{
    co_await enter(QStringLiteral("resetInviteCode"));
    // Stored, so a later fetchInviteCode for this locker returns the new code as well.
    codes.insert(lockerId, QStringLiteral("NEWCXDE2"));
    co_return codes.value(lockerId);
}

QCoro::Task<LockerInvitePreview> FakeLockerRepository::fetchInvitePreview(QString)
{
    co_await enter(QStringLiteral("fetchInvitePreview"));
    co_return decltype(preview)(preview);
}

QCoro::Task<> FakeLockerRepository::sendJoinRequest(QString)
{
    co_await enter(QStringLiteral("sendJoinRequest"));
}

QCoro::Task<> FakeLockerRepository::approveJoinRequest(ModifyLockerInviteDto record)
{
    // Does not use enter(), because that would throw before the data changes. Here a failure has
    // to leave the approval half-way: the member is in and the invite is gone, yet the caller gets
    // an error.
    calls << QStringLiteral("approveJoinRequest");
    // The reference into lockers is taken after this wait, as changes to the hash while the call
    // is held could invalidate it.
    co_await gate.pass();
    // The member is added before any failure of the second step.
    Locker& locker = lockers[record.lockerId];
    locker.members.push_back({ record.userId, QStringLiteral("new"), QString(), LockerRole::member, {} });
    std::erase_if(locker.invites, [&](const LockerInvite& invite) { return invite.userId == record.userId; });
    if (const auto it = failures.find(QStringLiteral("approveJoinRequest"));
        it != failures.end() && it->second)
        std::rethrow_exception(it->second);
}

QCoro::Task<> FakeLockerRepository::declineJoinRequest(ModifyLockerInviteDto record)
{
    co_await enter(QStringLiteral("declineJoinRequest"));
    // Just the invite goes; the members stay as they are. Without a matching invite nothing is
    // removed.
    std::erase_if(lockers[record.lockerId].invites,
        [&](const LockerInvite& invite) { return invite.userId == record.userId; });
}

QCoro::Task<> FakeLockerRepository::leaveLocker(QUuid lockerId)
{
    co_await enter(QStringLiteral("leaveLocker"));
    lockers.remove(lockerId);
    summaries.remove(lockerId);
}

QCoro::Task<> FakeLockerRepository::kickMember(KickLockerMemberDto record)
{
    co_await enter(QStringLiteral("kickMember"));
    std::erase_if(lockers[record.lockerId].members,
        [&](const LockerMember& member) { return member.id == record.memberId; });
}

// Prepares data directly: it is not recorded in calls and does not wait at the gate. The record
// and its summary are stored together so both kinds of fetch find the locker.
Locker FakeLockerRepository::addLocker(const QString& name, LockerRole selfRole, int memberCount)
{
    Locker locker { QUuid::createUuid(), name, QStringLiteral("A shared locker"), {}, {}, selfId };
    locker.members.push_back({ selfId, QStringLiteral("me"), QString(), selfRole, {} });
    // Starts at 1 because the user is already in the list. A memberCount of 3 gives the user,
    // "member 1" and "member 2"; a count of 1 adds nobody.
    for (int i = 1; i < memberCount; ++i)
        locker.members.push_back(
            { QUuid::createUuid(), QStringLiteral("member %1").arg(i), QString(), LockerRole::member, {} });
    lockers.insert(locker.id, locker);
    summaries.insert(locker.id,
        LockerSummary { locker.id, name, locker.description, { selfId, QStringLiteral("me") }, memberCount,
            std::nullopt, selfRole == LockerRole::admin });
    return locker;
}

QStringList RecordingTracker::names() const
{
    // Names keep the order of tracking, with repeats, so a test can check the sequence of events.
    QStringList names;
    for (const Event& event : events)
        names << event.name;
    return names;
}

} // namespace tarnwick::testing
