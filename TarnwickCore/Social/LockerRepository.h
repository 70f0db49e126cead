/*
 * Declares the asynchronous operations on lockers, their invite codes, join requests and members
 * as an abstract interface, so callers do not depend on how the backend is reached. Each operation
 * returns a QCoro task, and its result or exception arrives when that task is awaited.
 */
#pragma once

#include "TarnwickCore/Social/Locker.h"
#include "TarnwickCore/Social/LockerChangeRecords.h"

#include <QCoroTask>
#include <QUuid>
#include <vector>

namespace tarnwick {

// The backend access of the locker feature. fetchLocker throws LockerError notInLocker when the user
// is not a member.
class LockerRepository
{
public:
    virtual ~LockerRepository() = default;
    // Arguments are passed by value throughout: a coroutine keeps its own copy, so the caller's
    // objects may go away while it is suspended.
    virtual QCoro::Task<std::vector<Locker>> fetchLockers() = 0;
    virtual QCoro::Task<std::vector<LockerSummary>> fetchLockerSummaries() = 0;
    virtual QCoro::Task<LockerSummary> fetchLockerSummary(QUuid lockerId) = 0;
    virtual QCoro::Task<Locker> fetchLocker(QUuid lockerId) = 0;
    virtual QCoro::Task<Locker> createLocker(QString name, QString description) = 0;
    virtual QCoro::Task<> updateLocker(UpdateLockerDto record) = 0;
    virtual QCoro::Task<> deleteLocker(DeleteLockerDto record) = 0;
    virtual QCoro::Task<QString> fetchInviteCode(QUuid lockerId) = 0;
    virtual QCoro::Task<QString> resetInviteCode(QUuid lockerId) = 0;
    virtual QCoro::Task<LockerInvitePreview> fetchInvitePreview(QString code) = 0;
    virtual QCoro::Task<> sendJoinRequest(QString code) = 0;
    // Approving and declining take the same record, which names the request by locker and user and
    // not by invite code.
    virtual QCoro::Task<> approveJoinRequest(ModifyLockerInviteDto record) = 0;
    virtual QCoro::Task<> declineJoinRequest(ModifyLockerInviteDto record) = 0;
    virtual QCoro::Task<> leaveLocker(QUuid lockerId) = 0;
    virtual QCoro::Task<> kickMember(KickLockerMemberDto record) = 0;
};

} // namespace tarnwick
