/*
 * Holds full lockers, their summaries and their invite codes in three tables keyed by locker id,
 * and keeps them in step with the repository. Requests are tied to a ticket from m_account, so an
 * answer for an earlier account is not stored. A change is sent first; then reloadLocker() reads
 * the locker back, or forget() drops it when the user is no longer in it. Summaries decide what
 * survives a refresh: lockers and codes without one are removed. Analytics events follow last and
 * count the updated tables.
 */
#include "TarnwickSocial/LockerService.h"

#include "TarnwickCore/Observable.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickCore/Social/SocialChangeError.h"
#include "TarnwickSocial/Attempt.h"
#include "TarnwickSocial/SocialAnalyticsEvent.h"

#include <QSet>

namespace tarnwick {
namespace {

// Tells by rethrowing whether the failure is a LockerError of this kind. The pointer must not be
// null; callers pass failures that have occurred.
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

// Singles out the approval that failed halfway, for which approveJoinRequest still reloads the
// locker. The pointer must not be null.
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

// If an id occurs twice, the later summary replaces the earlier one.
QHash<QUuid, LockerSummary> lockerSummariesKeyed(const std::vector<LockerSummary>& summaries)
{
    QHash<QUuid, LockerSummary> byId;
    for (const LockerSummary& summary : summaries)
        byId.insert(summary.id, summary);
    return byId;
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
    // Counts only lockers the user administers, while the joining limit below counts all held
    // lockers, including those.
    return adminOfCount() < LockerRules::maxCreatedLockers;
}

bool LockerService::canJoinLockers() const
{
    return m_lockers.size() < LockerRules::maxJoinedLockers;
}

std::vector<LockerSummary> LockerService::lockerSummaries() const
{
    // The order is that of the hash and therefore arbitrary; a caller that shows a list has to
    // sort it.
    return { m_summaries.cbegin(), m_summaries.cend() };
}

std::optional<Locker> LockerService::findLocker(const QUuid& id) const
{
    const auto it = m_lockers.constFind(id);
    if (it == m_lockers.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<> LockerService::loadInitial()
{
    if (m_hasInitialLoaded)
        co_return;
    // Taken before the first request and used for both, so the two answers belong to the same
    // account.
    const AccountTicket ticket = m_account.ticket();
    setLoading(true);
    std::exception_ptr failure;
    try {
        const std::vector<Locker> lockers = co_await forAccount(ticket, m_repository.fetchLockers());
        QHash<QUuid, Locker> byId;
        for (const Locker& locker : lockers)
            byId.insert(locker.id, locker);
        // Lockers are published before the summaries are requested. If that second request fails
        // they stay, but hasInitialLoaded remains false, so the next call fetches both again.
        setAndNotify(this, m_lockers, std::move(byId), &LockerService::lockersChanged);
        const std::vector<LockerSummary> summaries
            = co_await forAccount(ticket, m_repository.fetchLockerSummaries());
        setAndNotify(
            this, m_summaries, lockerSummariesKeyed(summaries), &LockerService::lockerSummariesChanged);
    } catch (...) {
        failure = std::current_exception();
    }
    // The lines below record success, so settleLoad must not return normally after a failure or an
    // account change. The summary refresh date is not set here, so an unforced refreshSummaries
    // soon afterwards still fetches.
    settleLoad(
        ticket, failure, [this] { setLoading(false); },
        [this](std::exception_ptr error) { setLoadingError(error); });
    setLoadingError(nullptr);
    setAndNotify(this, m_hasInitialLoaded, true, &LockerService::hasInitialLoadedChanged);
    setLoading(false);
}

QCoro::Task<> LockerService::refreshSummaries(bool force)
{
    // With a 60 s interval the limit is 60000 ms: 59999 ms after the last success this returns, at
    // 60000 ms it fetches.
    if (!force && m_lastSummaryRefreshDate
        && m_lastSummaryRefreshDate->msecsTo(m_clock.now()) < qint64(minRefreshInterval * 1000))
        co_return;
    const AccountTicket ticket = m_account.ticket();
    const Attempt<std::vector<LockerSummary>> answer = co_await attempt(m_repository.fetchLockerSummaries());
    // Checked before the failure is looked at, so an error meant for the previous account does not
    // end up in loadingError.
    ticket.require();
    if (answer.failure) {
        setLoadingError(answer.failure);
        std::rethrow_exception(answer.failure);
    }
    // The new summaries must be in place first, because both filters below test against
    // m_summaries.
    setAndNotify(
        this, m_summaries, lockerSummariesKeyed(*answer.value), &LockerService::lockerSummariesChanged);
    QHash<QUuid, Locker> lockers;
    for (auto it = m_lockers.cbegin(); it != m_lockers.cend(); ++it)
        if (m_summaries.contains(it.key()))
            lockers.insert(it.key(), it.value());
    setAndNotify(this, m_lockers, std::move(lockers), &LockerService::lockersChanged);
    // With summaries for A and B and codes for A and C, only the code for A is kept. This also
    // clears codes of lockers the user has left elsewhere.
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
    // Outdates the tickets of running requests before any signal goes out, so a listener that
    // starts a request while the tables are cleared gets a ticket for the new account.
    m_account.advance();
    // The remembered ids belong to lockers of the previous account.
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
    const AccountTicket ticket = m_account.ticket();
    // Asks the repository even when the locker is held, so callers get a current copy and the
    // table is updated with it.
    const Attempt<Locker> answer = co_await attempt(m_repository.fetchLocker(lockerId));
    ticket.require();
    if (answer.failure) {
        // Being told that the user is not in the locker also corrects the tables; the caller still
        // receives the error.
        forgetIfNotInLocker(lockerId, answer.failure);
        std::rethrow_exception(answer.failure);
    }
    m_lockers.insert(lockerId, *answer.value);
    Q_EMIT lockersChanged();
    co_return *answer.value;
}

QCoro::Task<LockerSummary> LockerService::fetchLockerSummary(QUuid lockerId)
{
    // The lambdas take the id by value because they may run after this function has returned its
    // task.
    return cachedOrFetched(
        cachedIn(m_summaries, lockerId), m_account.ticket(),
        [this, lockerId] { return m_repository.fetchLockerSummary(lockerId); },
        [this, lockerId](const LockerSummary& summary) {
            m_summaries.insert(lockerId, summary);
            Q_EMIT lockerSummariesChanged();
        });
}

QCoro::Task<> LockerService::reloadLocker(QUuid lockerId)
{
    const AccountTicket ticket = m_account.ticket();
    setLoading(true);
    // Both parts are fetched before either is stored, so a failure of the second leaves the old
    // locker and summary together.
    std::optional<Locker> locker;
    std::optional<LockerSummary> summary;
    std::exception_ptr failure;
    try {
        locker = co_await forAccount(ticket, m_repository.fetchLocker(lockerId));
        summary = co_await m_repository.fetchLockerSummary(lockerId);
    } catch (...) {
        failure = std::current_exception();
    }
    // Both optionals are dereferenced below, so settleLoad must not return normally after a
    // failure. Unlike the list loads, this one does not set loadingError; it just drops the locker
    // if the user is no longer in it.
    settleLoad(
        ticket, failure, [this] { setLoading(false); },
        [this, &lockerId](const std::exception_ptr& error) { forgetIfNotInLocker(lockerId, error); });
    setLoading(false);
    m_lockers.insert(lockerId, *locker);
    Q_EMIT lockersChanged();
    m_summaries.insert(lockerId, *summary);
    Q_EMIT lockerSummariesChanged();
}

void LockerService::forgetIfNotInLocker(const QUuid& lockerId, const std::exception_ptr& error)
{
    if (isNotInLocker(error))
        forget(lockerId, false);
}

void LockerService::forget(const QUuid& lockerId, bool withInviteCode)
{
    // The removal reports whether the id was present, so a signal goes out only for a table that
    // really changed.
    if (m_lockers.remove(lockerId))
        Q_EMIT lockersChanged();
    if (m_summaries.remove(lockerId))
        Q_EMIT lockerSummariesChanged();
    // A notInLocker failure keeps the code for now, and the next summary refresh drops it if the
    // locker has no summary. Deleting or leaving removes it at once.
    if (withInviteCode && m_inviteCodes.remove(lockerId))
        Q_EMIT inviteCodesChanged();
}

QCoro::Task<Locker> LockerService::createLocker(QString name, QString description)
{
    // Creating takes two requests, and the second can fail after the locker exists. The name and
    // description then serve as the key for a retry, which skips the creation and just reads the
    // summary.
    const AccountTicket ticket = m_account.ticket();
    const QPair<QString, QString> texts(name, description);
    std::optional<Locker> locker;
    // The remembered id helps only while its locker is still in the table. If it has been removed
    // since, nothing is found and a new locker is created.
    if (const auto earlier = m_createdWithoutSummary.constFind(texts);
        earlier != m_createdWithoutSummary.cend())
        locker = findLocker(*earlier);
    if (!locker) {
        locker = co_await forAccount(ticket, m_repository.createLocker(name, description));
        m_lockers.insert(locker->id, *locker);
        Q_EMIT lockersChanged();
    }
    // Until the summary is read, the same texts lead back to this locker.
    m_createdWithoutSummary.insert(texts, locker->id);
    // A failure throws here and leaves the texts remembered for a retry. The creation event below
    // is therefore sent once, after the summary has arrived.
    const LockerSummary summary = co_await forAccount(ticket, m_repository.fetchLockerSummary(locker->id));
    m_createdWithoutSummary.remove(texts);
    m_summaries.insert(locker->id, summary);
    Q_EMIT lockerSummariesChanged();
    m_analytics.track(SocialAnalyticsEvent::lockerCreated(locker->id, adminOfCount(), int(m_lockers.size())));
    co_return *locker;
}

QCoro::Task<> LockerService::changeThenReload(AccountTicket ticket, QCoro::Task<> change, QUuid lockerId)
{
    // The change must be confirmed before the reload, or the old locker could be read back. If the
    // change fails, nothing is reloaded.
    co_await forAccount(ticket, std::move(change));
    co_await reloadLocker(lockerId);
}

QCoro::Task<> LockerService::changeThenForget(QCoro::Task<> change, QUuid lockerId)
{
    // There is no reload here, since the user is no longer in the locker after the change. A
    // failed change throws and keeps all three tables.
    co_await forAccount(m_account.ticket(), std::move(change));
    forget(lockerId, true);
}

QCoro::Task<> LockerService::updateLocker(UpdateLockerDto record)
{
    return changeThenReload(m_account.ticket(), m_repository.updateLocker(record), record.lockerId);
}

QCoro::Task<> LockerService::deleteLocker(DeleteLockerDto record)
{
    co_await changeThenForget(m_repository.deleteLocker(record), record.lockerId);
    // Counted after the locker has been dropped: with three lockers before, the event reports two.
    m_analytics.track(SocialAnalyticsEvent::lockerDeleted(int(m_lockers.size())));
}

QCoro::Task<> LockerService::leaveLocker(QUuid lockerId)
{
    co_await changeThenForget(m_repository.leaveLocker(lockerId), lockerId);
    m_analytics.track(SocialAnalyticsEvent::lockerLeft(int(m_lockers.size())));
}

QCoro::Task<QString> LockerService::fetchInviteCode(QUuid lockerId)
{
    // A held code is used without a request; resetInviteCode below bypasses the table and
    // overwrites it, so the old code is not handed out again from here.
    return cachedOrFetched(
        cachedIn(m_inviteCodes, lockerId), m_account.ticket(),
        [this, lockerId] { return m_repository.fetchInviteCode(lockerId); },
        [this, lockerId](const QString& code) { storeInviteCode(lockerId, code); });
}

QCoro::Task<QString> LockerService::resetInviteCode(QUuid lockerId)
{
    const QString code = co_await forAccount(m_account.ticket(), m_repository.resetInviteCode(lockerId));
    storeInviteCode(lockerId, code);
    co_return code;
}

void LockerService::storeInviteCode(const QUuid& lockerId, const QString& code)
{
    m_inviteCodes.insert(lockerId, code);
    Q_EMIT inviteCodesChanged();
}

QCoro::Task<LockerInvitePreview> LockerService::fetchInvitePreview(QString code)
{
    return forAccount(m_account.ticket(), m_repository.fetchInvitePreview(std::move(code)));
}

QCoro::Task<> LockerService::sendJoinRequest(QString code)
{
    return forAccount(m_account.ticket(), m_repository.sendJoinRequest(std::move(code)));
}

QCoro::Task<> LockerService::approveJoinRequest(ModifyLockerInviteDto record)
{
    const AccountTicket ticket = m_account.ticket();
    // The failure is kept instead of thrown, because a half-finished approval needs a reload
    // before the error is passed on.
    const std::exception_ptr failure = (co_await attempt(m_repository.approveJoinRequest(record))).failure;
    // An account change takes precedence over the failure and stops the reload for a locker of the
    // previous account.
    ticket.require();
    if (failure && isIncompleteApproval(failure)) {
        // The member was added: show that, while the error says the request is still open.
        try {
            co_await reloadLocker(record.lockerId);
        } catch (...) { }
    }
    // The original failure is reported even if the extra reload failed as well, and no approval
    // event is sent.
    if (failure)
        std::rethrow_exception(failure);
    co_await reloadLocker(record.lockerId);
    // Checked again because the account may have changed during the reload, and the member count
    // is read from the table next.
    ticket.require();
    m_analytics.track(
        SocialAnalyticsEvent::lockerMemberApproved(record.lockerId, memberCount(record.lockerId)));
}

QCoro::Task<> LockerService::declineJoinRequest(ModifyLockerInviteDto record)
{
    return changeThenReload(m_account.ticket(), m_repository.declineJoinRequest(record), record.lockerId);
}

QCoro::Task<> LockerService::removeMember(KickLockerMemberDto record)
{
    const AccountTicket ticket = m_account.ticket();
    // The reload has to finish before the event, so that memberCount no longer includes the
    // removed member.
    co_await changeThenReload(ticket, m_repository.kickMember(record), record.lockerId);
    ticket.require();
    m_analytics.track(
        SocialAnalyticsEvent::lockerMemberRemoved(record.lockerId, memberCount(record.lockerId)));
}

std::optional<int> LockerService::memberCount(const QUuid& lockerId) const
{
    const auto it = m_lockers.constFind(lockerId);
    // An unheld locker gives no count instead of zero, so the event can tell unknown from empty.
    if (it == m_lockers.cend())
        return std::nullopt;
    return int(it->members.size());
}

int LockerService::adminOfCount() const
{
    // Counted afresh from the held lockers, so there is no separate counter to keep in step when
    // lockers are added, reloaded or dropped.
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
    // The signal goes out on each call, also when null replaces null.
    m_loadingError = std::move(error);
    Q_EMIT loadingErrorChanged();
}

} // namespace tarnwick
