/*
 * Keeps the friend list, the incoming requests and the cached invite code in memory and changes
 * them after the repository has answered. An operation takes a ticket from m_account before it
 * waits and hands it on or checks it afterwards, because reset() may have emptied the state for
 * another account meanwhile. refresh() replaces both lists together. Removing a friend or
 * declining a request edits the held list directly, while a newly gained friend is read back
 * through a forced refresh. Analytics events are sent last, so their counts describe the list
 * after the change.
 */
#include "TarnwickSocial/FriendService.h"

#include "TarnwickCore/Observable.h"
#include "TarnwickCore/Social/FriendRules.h"
#include "TarnwickSocial/SocialAnalyticsEvent.h"

#include <QCollator>
#include <algorithm>

namespace tarnwick {

FriendService::FriendService(
    FriendRepository& repository, AnalyticsTracking& analytics, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_analytics(analytics)
    , m_clock(clock)
{ }

bool FriendService::canAddFriends() const
{
    // Open requests do not count towards the limit, and exactly maxFriends friends already means
    // full.
    return int(m_friends.size()) < FriendRules::maxFriends;
}

std::optional<Friend> FriendService::findFriend(const QUuid& id) const
{
    for (const Friend& value : m_friends)
        if (value.id == id)
            return value;
    return std::nullopt;
}

QCoro::Task<> FriendService::loadInitial()
{
    if (m_hasInitialLoaded)
        co_return;
    // The ticket is taken before the wait. If the account changes during the refresh, the check
    // afterwards keeps the flag that reset() lowered from being raised for the new account. A
    // failed refresh throws past that line too, so a later call tries again.
    const AccountTicket ticket = m_account.ticket();
    co_await refresh(true);
    ticket.require();
    setAndNotify(this, m_hasInitialLoaded, true, &FriendService::hasInitialLoadedChanged);
}

QCoro::Task<> FriendService::refresh(bool force)
{
    const QDateTime now = m_clock.now();
    // The interval is compared in milliseconds: 60 s gives 60000, so a refresh 45 s ago (45000)
    // returns here and one exactly 60 s ago goes on. Without an earlier success there is no date
    // and the fetch runs.
    if (!force && m_lastRefreshDate && m_lastRefreshDate->msecsTo(now) < qint64(minRefreshInterval * 1000))
        co_return;
    const AccountTicket ticket = m_account.ticket();
    setLoading(true);
    std::exception_ptr failure;
    // Both answers are collected in locals, so a failure of the second fetch leaves the held lists
    // as they were.
    std::vector<Friend> friends;
    std::vector<FriendRequest> requests;
    try {
        friends = co_await forAccount(ticket, m_repository.fetchFriends());
        requests = co_await m_repository.fetchFriendRequests();
    } catch (...) {
        failure = std::current_exception();
    }
    // Everything below assumes success, so settleLoad must not return normally when a failure is
    // set or the ticket is outdated; otherwise empty lists would replace the held ones.
    settleLoad(
        ticket, failure, [this] { setLoading(false); },
        [this](std::exception_ptr error) { setLoadingError(error); });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case compare equal, and the stable sort leaves those in the order
    // the repository gave.
    std::stable_sort(friends.begin(), friends.end(), [&collator](const Friend& a, const Friend& b) {
        return collator.compare(a.username, b.username) < 0;
    });
    setFriends(std::move(friends));
    setRequests(std::move(requests));
    setLoadingError(nullptr);
    // The clock is read again, so the interval runs from the end of a successful refresh and not
    // from its start.
    setAndNotify(this, m_lastRefreshDate, std::optional<QDateTime>(m_clock.now()),
        &FriendService::lastRefreshDateChanged);
    // Lowered last, so a listener that reacts to the end of loading finds the lists, error and
    // date already in place.
    setLoading(false);
}

void FriendService::reset()
{
    // Must come before the clearing: a listener that starts a request on one of the signals below
    // then gets a ticket for the new account.
    m_account.advance();
    setFriends({});
    setRequests({});
    setAndNotify(this, m_myInviteCode, std::optional<QString>(), &FriendService::myInviteCodeChanged);
    setAndNotify(this, m_hasInitialLoaded, false, &FriendService::hasInitialLoadedChanged);
    setLoadingError(nullptr);
    setAndNotify(this, m_lastRefreshDate, std::optional<QDateTime>(), &FriendService::lastRefreshDateChanged);
}

QCoro::Task<> FriendService::removeFriend(QUuid friendId)
{
    // The held list is edited after the repository confirms; a failure throws here and leaves it
    // untouched.
    co_await forAccount(m_account.ticket(), m_repository.removeFriend(friendId));
    const auto gone = std::remove_if(m_friends.begin(), m_friends.end(),
        [&friendId](const Friend& value) { return value.id == friendId; });
    m_friends.erase(gone, m_friends.end());
    Q_EMIT friendsChanged();
    m_analytics.track(SocialAnalyticsEvent::friendRemoved(int(m_friends.size())));
}

QCoro::Task<QString> FriendService::fetchMyInviteCode()
{
    return cachedOrFetched(
        m_myInviteCode, m_account.ticket(), [this] { return m_repository.fetchMyInviteCode(); },
        [this](const QString& code) {
            setAndNotify(
                this, m_myInviteCode, std::optional<QString>(code), &FriendService::myInviteCodeChanged);
        });
}

QCoro::Task<FriendInvitePreview> FriendService::fetchInvitePreview(QString code)
{
    return forAccount(m_account.ticket(), m_repository.fetchInvitePreview(std::move(code)));
}

QCoro::Task<FriendRequestResult> FriendService::sendFriendRequest(QString code)
{
    const AccountTicket ticket = m_account.ticket();
    const FriendRequestResult result = co_await forAccount(ticket, m_repository.sendFriendRequest(code));
    const bool accepted = result == FriendRequestResult::accepted;
    // The new friend is known only to the backend, so the list is fetched again, forced because
    // the minute may not be over.
    if (accepted) {
        try {
            co_await refresh(true);
        } catch (...) {
            // The refresh keeps its own error in loadingError; the send itself succeeded.
        }
        // The catch above also swallows a refresh dropped by an account change, so the ticket is
        // checked again before events are sent for this account.
        ticket.require();
    }
    m_analytics.track(SocialAnalyticsEvent::friendRequestSent(accepted, int(m_friends.size())));
    if (accepted)
        m_analytics.track(SocialAnalyticsEvent::friendAdded(int(m_friends.size())));
    co_return result;
}

QCoro::Task<> FriendService::acceptFriendRequest(QUuid senderId)
{
    const AccountTicket ticket = m_account.ticket();
    co_await forAccount(ticket, m_repository.acceptFriendRequest(senderId));
    // Removed before the refresh, so the request is gone from the list even if the refresh fails.
    // That failure is passed on here, and friendAdded is then not tracked.
    removeRequest(senderId);
    co_await refresh(true);
    ticket.require();
    m_analytics.track(SocialAnalyticsEvent::friendAdded(int(m_friends.size())));
}

QCoro::Task<> FriendService::declineFriendRequest(QUuid senderId)
{
    co_await forAccount(m_account.ticket(), m_repository.declineFriendRequest(senderId));
    removeRequest(senderId);
}

void FriendService::setLoading(bool loading)
{
    setAndNotify(this, m_isLoading, loading, &FriendService::isLoadingChanged);
}

void FriendService::setLoadingError(std::exception_ptr error)
{
    m_loadingError = std::move(error);
    Q_EMIT loadingErrorChanged();
}

void FriendService::setFriends(std::vector<Friend> friends)
{
    setAndNotify(this, m_friends, std::move(friends), &FriendService::friendsChanged);
}

void FriendService::setRequests(std::vector<FriendRequest> requests)
{
    setAndNotify(this, m_requests, std::move(requests), &FriendService::requestsChanged);
}

void FriendService::removeRequest(const QUuid& senderId)
{
    const auto gone = std::remove_if(m_requests.begin(), m_requests.end(),
        [&senderId](const FriendRequest& request) { return request.userId == senderId; });
    m_requests.erase(gone, m_requests.end());
    Q_EMIT requestsChanged();
}

} // namespace tarnwick
