#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickCore/Social/FriendRepository.h"
#include "TarnwickCore/Social/LockerRepository.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <exception>
#include <map>

namespace tarnwick::testing {

// Holds calls back while closed, so a test can act while an answer is on its way.
class CallGate : public QObject
{
    Q_OBJECT

public:
    bool closed = false;
    QCoro::Task<> pass();
    void open();

Q_SIGNALS:
    void opened();
};

// Friends in memory, with a record of calls; a failure set for an operation's name is thrown by it.
class FakeFriendRepository : public FriendRepository
{
public:
    std::vector<Friend> friends;
    std::vector<FriendRequest> requests;
    QString inviteCode = QStringLiteral("K7M2PQRS");
    FriendInvitePreview preview;
    FriendRequestResult sendResult = FriendRequestResult::sent;
    // Friends the backend holds after an accepted request or send.
    std::vector<Friend> friendsAfterAccept;
    QStringList calls;
    std::map<QString, std::exception_ptr> failures;
    CallGate gate;

    QCoro::Task<std::vector<Friend>> fetchFriends() override;
    QCoro::Task<> removeFriend(QUuid friendId) override;
    QCoro::Task<QString> fetchMyInviteCode() override;
    QCoro::Task<FriendInvitePreview> fetchInvitePreview(QString code) override;
    QCoro::Task<FriendRequestResult> sendFriendRequest(QString code) override;
    QCoro::Task<std::vector<FriendRequest>> fetchFriendRequests() override;
    QCoro::Task<> acceptFriendRequest(QUuid senderId) override;
    QCoro::Task<> declineFriendRequest(QUuid senderId) override;

private:
    QCoro::Task<> enter(QString operation);
};

// Lockers in memory by id, with a record of calls and failures by operation name.
class FakeLockerRepository : public LockerRepository
{
public:
    QHash<QUuid, Locker> lockers;
    QHash<QUuid, LockerSummary> summaries;
    QHash<QUuid, QString> codes;
    LockerInvitePreview preview;
    // What createLocker makes: its id and whether the user administers it.
    QUuid nextLockerId = QUuid::createUuid();
    QUuid selfId = QUuid::createUuid();
    QStringList calls;
    std::map<QString, std::exception_ptr> failures;
    CallGate gate;

    QCoro::Task<std::vector<Locker>> fetchLockers() override;
    QCoro::Task<std::vector<LockerSummary>> fetchLockerSummaries() override;
    QCoro::Task<LockerSummary> fetchLockerSummary(QUuid lockerId) override;
    QCoro::Task<Locker> fetchLocker(QUuid lockerId) override;
    QCoro::Task<Locker> createLocker(QString name, QString description) override;
    QCoro::Task<> updateLocker(UpdateLockerDto record) override;
    QCoro::Task<> deleteLocker(DeleteLockerDto record) override;
    QCoro::Task<QString> fetchInviteCode(QUuid lockerId) override;
    QCoro::Task<QString> resetInviteCode(QUuid lockerId) override;
    QCoro::Task<LockerInvitePreview> fetchInvitePreview(QString code) override;
    QCoro::Task<> sendJoinRequest(QString code) override;
    QCoro::Task<> approveJoinRequest(ModifyLockerInviteDto record) override;
    QCoro::Task<> declineJoinRequest(ModifyLockerInviteDto record) override;
    QCoro::Task<> leaveLocker(QUuid lockerId) override;
    QCoro::Task<> kickMember(KickLockerMemberDto record) override;

    // A locker of `memberCount` members, the user first with the given role, and its summary.
    Locker addLocker(const QString& name, LockerRole selfRole = LockerRole::admin, int memberCount = 1);

private:
    QCoro::Task<> enter(QString operation);
};

// Keeps every tracked event as its name and parameters.
class RecordingTracker : public AnalyticsTracking
{
public:
    struct Event
    {
        QString name;
        AnalyticsParameters parameters;
    };
    std::vector<Event> events;
    QStringList names() const;
    void track(const AnalyticsEventRepresentable& event) override
    {
        events.push_back({ event.name(), event.parameters() });
    }
};

} // namespace tarnwick::testing
