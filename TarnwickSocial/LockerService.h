#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Social/LockerRepository.h"
#include "TarnwickSocial/AccountEpoch.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <exception>
#include <optional>
#include <vector>

namespace tarnwick {

// The signed-in user's lockers: full records, list summaries and invite codes, keyed by locker id and
// kept in step with every locker change. It follows the signed-in account like FriendService: a
// sign-in or sign-out empties it and answers for the previous account are dropped.
class LockerService final : public QObject, public ResetsOnAccountChange
{
    Q_OBJECT

public:
    static constexpr double minRefreshInterval = 60;

    LockerService(LockerRepository& repository, AnalyticsTracking& analytics, const Clock& clock,
        QObject* parent = nullptr);

    const QHash<QUuid, Locker>& lockers() const { return m_lockers; }
    const QHash<QUuid, LockerSummary>& lockerSummariesById() const { return m_summaries; }
    const QHash<QUuid, QString>& inviteCodes() const { return m_inviteCodes; }
    bool isLoadingLockers() const { return m_isLoadingLockers; }
    bool hasInitialLoaded() const { return m_hasInitialLoaded; }
    const std::exception_ptr& loadingError() const { return m_loadingError; }
    const std::optional<QDateTime>& lastSummaryRefreshDate() const { return m_lastSummaryRefreshDate; }

    // Only full records count toward the limits.
    bool canCreateLockers() const;
    bool canJoinLockers() const;
    // In no defined order.
    std::vector<LockerSummary> lockerSummaries() const;
    std::optional<Locker> findLocker(const QUuid& id) const;

    QCoro::Task<> loadInitial();
    QCoro::Task<> refreshSummaries(bool force);
    void reset() override;
    QCoro::Task<Locker> fetchLocker(QUuid lockerId);
    QCoro::Task<LockerSummary> fetchLockerSummary(QUuid lockerId);
    // A locker made on an earlier try whose summary could not be read is not made again when the same
    // texts are sent once more; its summary is read instead.
    QCoro::Task<Locker> createLocker(QString name, QString description);
    QCoro::Task<> updateLocker(UpdateLockerDto record);
    QCoro::Task<> deleteLocker(DeleteLockerDto record);
    QCoro::Task<> leaveLocker(QUuid lockerId);
    QCoro::Task<QString> fetchInviteCode(QUuid lockerId);
    QCoro::Task<QString> resetInviteCode(QUuid lockerId);
    QCoro::Task<LockerInvitePreview> fetchInvitePreview(QString code);
    QCoro::Task<> sendJoinRequest(QString code);
    // When the approval stops half-way, the locker is read again so its members show what happened,
    // and the error is passed on.
    QCoro::Task<> approveJoinRequest(ModifyLockerInviteDto record);
    QCoro::Task<> declineJoinRequest(ModifyLockerInviteDto record);
    QCoro::Task<> removeMember(KickLockerMemberDto record);

Q_SIGNALS:
    void lockersChanged();
    void lockerSummariesChanged();
    void inviteCodesChanged();
    void isLoadingLockersChanged();
    void hasInitialLoadedChanged();
    void loadingErrorChanged();
    void lastSummaryRefreshDateChanged();

private:
    QCoro::Task<> reloadLocker(QUuid lockerId);
    // Sends a change to one locker, then reads the locker again so that it shows the change.
    QCoro::Task<> changeThenReload(AccountTicket ticket, QCoro::Task<> change, QUuid lockerId);
    // Sends a change that takes the user out of a locker (or the locker away), then forgets the locker.
    QCoro::Task<> changeThenForget(QCoro::Task<> change, QUuid lockerId);
    void storeInviteCode(const QUuid& lockerId, const QString& code);
    std::optional<int> memberCount(const QUuid& lockerId) const;
    // Forgets the locker when `error` says the user is no longer in it.
    void forgetIfNotInLocker(const QUuid& lockerId, const std::exception_ptr& error);
    void forget(const QUuid& lockerId, bool withInviteCode);
    int adminOfCount() const;
    void setLoading(bool loading);
    void setLoadingError(std::exception_ptr error);

    LockerRepository& m_repository;
    AnalyticsTracking& m_analytics;
    const Clock& m_clock;
    QHash<QUuid, Locker> m_lockers;
    QHash<QUuid, LockerSummary> m_summaries;
    QHash<QUuid, QString> m_inviteCodes;
    bool m_isLoadingLockers = false;
    bool m_hasInitialLoaded = false;
    std::exception_ptr m_loadingError;
    std::optional<QDateTime> m_lastSummaryRefreshDate;
    // Lockers created whose summary could not be read, by their texts.
    QHash<QPair<QString, QString>, QUuid> m_createdWithoutSummary;
    AccountEpoch m_account { *this };
};

} // namespace tarnwick
