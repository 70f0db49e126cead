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
    return int(m_friends.size()) < FriendRules::maxFriends;
}

std::optional<Friend> FriendService::findFriend(const QUuid& id) const
{
    for (const Friend& value : m_friends)
        if (value.id == id)
            return value;
    return std::nullopt;
}

void FriendService::requireCurrent(const QPointer<FriendService>& self, quint64 epoch)
{
    if (!self || self->m_epoch != epoch)
        throw CancellationError();
}

QCoro::Task<> FriendService::loadInitial()
{
    if (m_hasInitialLoaded)
        co_return;
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    co_await refresh(true);
    requireCurrent(self, epoch);
    setAndNotify(this, m_hasInitialLoaded, true, &FriendService::hasInitialLoadedChanged);
}

QCoro::Task<> FriendService::refresh(bool force)
{
    const QDateTime now = m_clock.now();
    if (!force && m_lastRefreshDate && m_lastRefreshDate->msecsTo(now) < qint64(minRefreshInterval * 1000))
        co_return;
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    setLoading(true);
    std::exception_ptr failure;
    std::vector<Friend> friends;
    std::vector<FriendRequest> requests;
    try {
        friends = co_await m_repository.fetchFriends();
        requireCurrent(self, epoch);
        requests = co_await m_repository.fetchFriendRequests();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throw CancellationError();
    if (m_epoch != epoch) {
        // The account changed meanwhile: what arrived belongs to the previous one.
        setLoading(false);
        throw CancellationError();
    }
    if (failure) {
        setLoadingError(failure);
        setLoading(false);
        std::rethrow_exception(failure);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(friends.begin(), friends.end(), [&collator](const Friend& a, const Friend& b) {
        return collator.compare(a.username, b.username) < 0;
    });
    setFriends(std::move(friends));
    setRequests(std::move(requests));
    setLoadingError(nullptr);
    setAndNotify(this, m_lastRefreshDate, std::optional<QDateTime>(m_clock.now()),
        &FriendService::lastRefreshDateChanged);
    setLoading(false);
}

void FriendService::reset()
{
    ++m_epoch;
    setFriends({});
    setRequests({});
    setAndNotify(this, m_myInviteCode, std::optional<QString>(), &FriendService::myInviteCodeChanged);
    setAndNotify(this, m_hasInitialLoaded, false, &FriendService::hasInitialLoadedChanged);
    setLoadingError(nullptr);
    setAndNotify(this, m_lastRefreshDate, std::optional<QDateTime>(), &FriendService::lastRefreshDateChanged);
}

QCoro::Task<> FriendService::removeFriend(QUuid friendId)
{
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.removeFriend(friendId);
    requireCurrent(self, epoch);
    const auto gone = std::remove_if(m_friends.begin(), m_friends.end(),
        [&friendId](const Friend& value) { return value.id == friendId; });
    m_friends.erase(gone, m_friends.end());
    Q_EMIT friendsChanged();
    m_analytics.track(SocialAnalyticsEvent::friendRemoved(int(m_friends.size())));
}

QCoro::Task<QString> FriendService::fetchMyInviteCode()
{
    if (m_myInviteCode)
        co_return QString(*m_myInviteCode); // a copy: the cached code stays
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    const QString code = co_await m_repository.fetchMyInviteCode();
    requireCurrent(self, epoch);
    setAndNotify(this, m_myInviteCode, std::optional<QString>(code), &FriendService::myInviteCodeChanged);
    co_return code;
}

QCoro::Task<FriendInvitePreview> FriendService::fetchInvitePreview(QString code)
{
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    const FriendInvitePreview preview = co_await m_repository.fetchInvitePreview(code);
    requireCurrent(self, epoch);
    co_return preview;
}

QCoro::Task<FriendRequestResult> FriendService::sendFriendRequest(QString code)
{
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    const FriendRequestResult result = co_await m_repository.sendFriendRequest(code);
    requireCurrent(self, epoch);
    const bool accepted = result == FriendRequestResult::accepted;
    if (accepted) {
        try {
            co_await refresh(true);
        } catch (...) {
            // The refresh keeps its own error in loadingError; the send itself succeeded.
        }
        requireCurrent(self, epoch);
    }
    m_analytics.track(SocialAnalyticsEvent::friendRequestSent(accepted, int(m_friends.size())));
    if (accepted)
        m_analytics.track(SocialAnalyticsEvent::friendAdded(int(m_friends.size())));
    co_return result;
}

QCoro::Task<> FriendService::acceptFriendRequest(QUuid senderId)
{
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.acceptFriendRequest(senderId);
    requireCurrent(self, epoch);
    removeRequest(senderId);
    co_await refresh(true);
    requireCurrent(self, epoch);
    m_analytics.track(SocialAnalyticsEvent::friendAdded(int(m_friends.size())));
}

QCoro::Task<> FriendService::declineFriendRequest(QUuid senderId)
{
    QPointer<FriendService> self(this);
    const quint64 epoch = m_epoch;
    co_await m_repository.declineFriendRequest(senderId);
    requireCurrent(self, epoch);
    removeRequest(senderId);
}

QCoro::Task<> FriendService::didSignIn(QUuid)
{
    reset();
    co_return;
}

QCoro::Task<> FriendService::didSignOut()
{
    reset();
    co_return;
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
