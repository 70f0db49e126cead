#include "TarnwickSocial/LockerService.h"

#include "TarnwickCore/Observable.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickCore/Social/SocialChangeError.h"
#include "TarnwickSocial/SocialAnalyticsEvent.h"

#include <QSet>

namespace tarnwick {
namespace {

bool isNotInLocker(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const LockerError& lockerError) {
        return lockerError.kind() == LockerError::Kind::notInLocker;
    } catch (...) {
        return false;
    }
}

bool isIncompleteApproval(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SocialChangeError& changeError) {
        return changeError.kind() == SocialChangeError::Kind::approvalIncomplete;
    } catch (...) {
        return false;
    }
}

} // namespace

LockerService::LockerService(
    LockerRepository& repository, AnalyticsTracking& analytics, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_analytics(analytics)
    , m_clock(clock)
{ }

bool LockerService::canCreateLockers() const
{
    return adminOfCount() < LockerRules::maxCreatedLockers;
}

bool LockerService::canJoinLockers() const
{
    return m_lockers.size() < LockerRules::maxJoinedLockers;
}

std::vector<LockerSummary> LockerService::lockerSummaries() const
{
    return { m_summaries.cbegin(), m_summaries.cend() };
}

std::optional<Locker> LockerService::findLocker(const QUuid& id) const
{
    const auto it = m_lockers.constFind(id);
    if (it == m_lockers.cend())
        return std::nullopt;
    return *it;
}

void LockerService::requireCurrent(const QPointer<LockerService>& self, quint64 epoch)
{
    if (!self || self->m_epoch != epoch)
        throw CancellationError();
}

QCoro::Task<> LockerService::loadInitial()
{
    if (m_hasInitialLoaded)
        co_return;
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    setLoading(true);
    std::exception_ptr failure;
    try {
        const std::vector<Locker> lockers = co_await m_repository.fetchLockers();
        requireCurrent(self, epoch);
        QHash<QUuid, Locker> byId;
        for (const Locker& locker : lockers)
            byId.insert(locker.id, locker);
        setAndNotify(this, m_lockers, std::move(byId), &LockerService::lockersChanged);
        const std::vector<LockerSummary> summaries = co_await m_repository.fetchLockerSummaries();
        requireCurrent(self, epoch);
        QHash<QUuid, LockerSummary> summariesById;
        for (const LockerSummary& summary : summaries)
            summariesById.insert(summary.id, summary);
        setAndNotify(this, m_summaries, std::move(summariesById), &LockerService::lockerSummariesChanged);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throw CancellationError();
    if (m_epoch != epoch) {
        setLoading(false);
        throw CancellationError();
    }
    if (failure) {
        setLoadingError(failure);
        setLoading(false);
        std::rethrow_exception(failure);
    }
    setLoadingError(nullptr);
    setAndNotify(this, m_hasInitialLoaded, true, &LockerService::hasInitialLoadedChanged);
    setLoading(false);
}

QCoro::Task<> LockerService::refreshSummaries(bool force)
{
    if (!force && m_lastSummaryRefreshDate
        && m_lastSummaryRefreshDate->msecsTo(m_clock.now()) < qint64(minRefreshInterval * 1000))
        co_return;
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    std::vector<LockerSummary> summaries;
    std::exception_ptr failure;
    try {
        summaries = co_await m_repository.fetchLockerSummaries();
    } catch (...) {
        failure = std::current_exception();
    }
    requireCurrent(self, epoch);
    if (failure) {
        setLoadingError(failure);
        std::rethrow_exception(failure);
    }
    QHash<QUuid, LockerSummary> summariesById;
    for (const LockerSummary& summary : summaries)
        summariesById.insert(summary.id, summary);
    setAndNotify(this, m_summaries, std::move(summariesById), &LockerService::lockerSummariesChanged);
    QHash<QUuid, Locker> lockers;
    for (auto it = m_lockers.cbegin(); it != m_lockers.cend(); ++it)
        if (m_summaries.contains(it.key()))
            lockers.insert(it.key(), it.value());
    setAndNotify(this, m_lockers, std::move(lockers), &LockerService::lockersChanged);
    QHash<QUuid, QString> codes;
    for (auto it = m_inviteCodes.cbegin(); it != m_inviteCodes.cend(); ++it)
        if (m_summaries.contains(it.key()))
            codes.insert(it.key(), it.value());
    setAndNotify(this, m_inviteCodes, std::move(codes), &LockerService::inviteCodesChanged);
    setLoadingError(nullptr);
    setAndNotify(this, m_lastSummaryRefreshDate, std::optional<QDateTime>(m_clock.now()),
        &LockerService::lastSummaryRefreshDateChanged);
}

void LockerService::reset()
{
    ++m_epoch;
    m_createdWithoutSummary.clear();
    setAndNotify(this, m_lockers, QHash<QUuid, Locker>(), &LockerService::lockersChanged);
    setAndNotify(this, m_summaries, QHash<QUuid, LockerSummary>(), &LockerService::lockerSummariesChanged);
    setAndNotify(this, m_inviteCodes, QHash<QUuid, QString>(), &LockerService::inviteCodesChanged);
    setAndNotify(this, m_hasInitialLoaded, false, &LockerService::hasInitialLoadedChanged);
    setLoadingError(nullptr);
    setAndNotify(this, m_lastSummaryRefreshDate, std::optional<QDateTime>(),
        &LockerService::lastSummaryRefreshDateChanged);
}

QCoro::Task<Locker> LockerService::fetchLocker(QUuid lockerId)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    std::optional<Locker> locker;
    std::exception_ptr failure;
    try {
        locker = co_await m_repository.fetchLocker(lockerId);
    } catch (...) {
        failure = std::current_exception();
    }
    requireCurrent(self, epoch);
    if (failure)
        dropIfNotInLocker(lockerId, failure);
    m_lockers.insert(lockerId, *locker);
    Q_EMIT lockersChanged();
    co_return *locker;
}

QCoro::Task<LockerSummary> LockerService::fetchLockerSummary(QUuid lockerId)
{
    if (const auto it = m_summaries.constFind(lockerId); it != m_summaries.cend())
        co_return *it;
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    const LockerSummary summary = co_await m_repository.fetchLockerSummary(lockerId);
    requireCurrent(self, epoch);
    m_summaries.insert(lockerId, summary);
    Q_EMIT lockerSummariesChanged();
    co_return summary;
}

QCoro::Task<> LockerService::reloadLocker(QUuid lockerId)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    setLoading(true);
    std::optional<Locker> locker;
    std::optional<LockerSummary> summary;
    std::exception_ptr failure;
    try {
        locker = co_await m_repository.fetchLocker(lockerId);
        requireCurrent(self, epoch);
        summary = co_await m_repository.fetchLockerSummary(lockerId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throw CancellationError();
    setLoading(false);
    requireCurrent(self, epoch);
    if (failure)
        dropIfNotInLocker(lockerId, failure);
    m_lockers.insert(lockerId, *locker);
    Q_EMIT lockersChanged();
    m_summaries.insert(lockerId, *summary);
    Q_EMIT lockerSummariesChanged();
}

void LockerService::dropIfNotInLocker(const QUuid& lockerId, const std::exception_ptr& error)
{
    if (isNotInLocker(error))
        forget(lockerId, false);
    std::rethrow_exception(error);
}

void LockerService::forget(const QUuid& lockerId, bool withInviteCode)
{
    if (m_lockers.remove(lockerId))
        Q_EMIT lockersChanged();
    if (m_summaries.remove(lockerId))
        Q_EMIT lockerSummariesChanged();
    if (withInviteCode && m_inviteCodes.remove(lockerId))
        Q_EMIT inviteCodesChanged();
}

QCoro::Task<Locker> LockerService::createLocker(QString name, QString description)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    const QPair<QString, QString> texts(name, description);
    std::optional<Locker> locker;
    if (const auto earlier = m_createdWithoutSummary.constFind(texts);
        earlier != m_createdWithoutSummary.cend())
        locker = findLocker(*earlier);
    if (!locker) {
        locker = co_await m_repository.createLocker(name, description);
        requireCurrent(self, epoch);
        m_lockers.insert(locker->id, *locker);
        Q_EMIT lockersChanged();
    }
    // Until the summary is read, the same texts lead back to this locker.
    m_createdWithoutSummary.insert(texts, locker->id);
    const LockerSummary summary = co_await m_repository.fetchLockerSummary(locker->id);
    requireCurrent(self, epoch);
    m_createdWithoutSummary.remove(texts);
    m_summaries.insert(locker->id, summary);
    Q_EMIT lockerSummariesChanged();
    m_analytics.track(SocialAnalyticsEvent::lockerCreated(locker->id, adminOfCount(), int(m_lockers.size())));
    co_return *locker;
}

QCoro::Task<> LockerService::updateLocker(UpdateLockerDto record)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.updateLocker(record);
    requireCurrent(self, epoch);
    co_await reloadLocker(record.lockerId);
}

QCoro::Task<> LockerService::deleteLocker(DeleteLockerDto record)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.deleteLocker(record);
    requireCurrent(self, epoch);
    forget(record.lockerId, true);
    m_analytics.track(SocialAnalyticsEvent::lockerDeleted(int(m_lockers.size())));
}

QCoro::Task<> LockerService::leaveLocker(QUuid lockerId)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.leaveLocker(lockerId);
    requireCurrent(self, epoch);
    forget(lockerId, true);
    m_analytics.track(SocialAnalyticsEvent::lockerLeft(int(m_lockers.size())));
}

QCoro::Task<QString> LockerService::fetchInviteCode(QUuid lockerId)
{
    if (const auto it = m_inviteCodes.constFind(lockerId); it != m_inviteCodes.cend())
        co_return *it;
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    const QString code = co_await m_repository.fetchInviteCode(lockerId);
    requireCurrent(self, epoch);
    m_inviteCodes.insert(lockerId, code);
    Q_EMIT inviteCodesChanged();
    co_return code;
}

QCoro::Task<QString> LockerService::resetInviteCode(QUuid lockerId)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    const QString code = co_await m_repository.resetInviteCode(lockerId);
    requireCurrent(self, epoch);
    m_inviteCodes.insert(lockerId, code);
    Q_EMIT inviteCodesChanged();
    co_return code;
}

QCoro::Task<LockerInvitePreview> LockerService::fetchInvitePreview(QString code)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    const LockerInvitePreview preview = co_await m_repository.fetchInvitePreview(code);
    requireCurrent(self, epoch);
    co_return preview;
}

QCoro::Task<> LockerService::sendJoinRequest(QString code)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.sendJoinRequest(code);
    requireCurrent(self, epoch);
}

QCoro::Task<> LockerService::approveJoinRequest(ModifyLockerInviteDto record)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    std::exception_ptr failure;
    try {
        co_await m_repository.approveJoinRequest(record);
    } catch (...) {
        failure = std::current_exception();
    }
    requireCurrent(self, epoch);
    if (failure && isIncompleteApproval(failure)) {
        // The member was added: show that, while the error says the request is still open.
        try {
            co_await reloadLocker(record.lockerId);
        } catch (...) { }
    }
    if (failure)
        std::rethrow_exception(failure);
    co_await reloadLocker(record.lockerId);
    requireCurrent(self, epoch);
    const auto locker = findLocker(record.lockerId);
    m_analytics.track(SocialAnalyticsEvent::lockerMemberApproved(
        record.lockerId, locker ? std::optional<int>(int(locker->members.size())) : std::nullopt));
}

QCoro::Task<> LockerService::declineJoinRequest(ModifyLockerInviteDto record)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.declineJoinRequest(record);
    requireCurrent(self, epoch);
    co_await reloadLocker(record.lockerId);
}

QCoro::Task<> LockerService::removeMember(KickLockerMemberDto record)
{
    QPointer<LockerService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.kickMember(record);
    requireCurrent(self, epoch);
    co_await reloadLocker(record.lockerId);
    requireCurrent(self, epoch);
    const auto locker = findLocker(record.lockerId);
    m_analytics.track(SocialAnalyticsEvent::lockerMemberRemoved(
        record.lockerId, locker ? std::optional<int>(int(locker->members.size())) : std::nullopt));
}

QCoro::Task<> LockerService::didSignIn(QUuid)
{
    reset();
    co_return;
}

QCoro::Task<> LockerService::didSignOut()
{
    reset();
    co_return;
}

int LockerService::adminOfCount() const
{
    int count = 0;
    for (const Locker& locker : m_lockers)
        if (locker.isSelfAdmin())
            ++count;
    return count;
}

void LockerService::setLoading(bool loading)
{
    setAndNotify(this, m_isLoadingLockers, loading, &LockerService::isLoadingLockersChanged);
}

void LockerService::setLoadingError(std::exception_ptr error)
{
    m_loadingError = std::move(error);
    Q_EMIT loadingErrorChanged();
}

} // namespace tarnwick
