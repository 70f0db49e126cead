#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Social/FriendRepository.h"
#include "TarnwickSocial/AccountEpoch.h"

#include <QDateTime>
#include <QObject>
#include <exception>
#include <optional>
#include <vector>

namespace tarnwick {

// The signed-in user's friends, incoming requests and invite code, kept in step with every friend
// action. It follows the signed-in account: a sign-in or sign-out empties it, and an answer that
// arrives after such a change is dropped (the operation then fails with CancellationError).
class FriendService final : public QObject, public ResetsOnAccountChange
{
    Q_OBJECT

public:
    static constexpr double minRefreshInterval = 60;

    FriendService(FriendRepository& repository, AnalyticsTracking& analytics, const Clock& clock,
        QObject* parent = nullptr);

    const std::vector<Friend>& friends() const { return m_friends; }
    const std::vector<FriendRequest>& requests() const { return m_requests; }
    const std::optional<QString>& myInviteCode() const { return m_myInviteCode; }
    bool isLoading() const { return m_isLoading; }
    bool hasInitialLoaded() const { return m_hasInitialLoaded; }
    // The error of the last failed refresh; null after a successful one.
    const std::exception_ptr& loadingError() const { return m_loadingError; }
    const std::optional<QDateTime>& lastRefreshDate() const { return m_lastRefreshDate; }

    bool canAddFriends() const;
    std::optional<Friend> findFriend(const QUuid& id) const;

    QCoro::Task<> loadInitial();
    // Unless forced, returns at once within a minute of the last successful refresh.
    QCoro::Task<> refresh(bool force);
    void reset() override;
    QCoro::Task<> removeFriend(QUuid friendId);
    QCoro::Task<QString> fetchMyInviteCode();
    // Codes go to the backend as given; callers normalise them first.
    QCoro::Task<FriendInvitePreview> fetchInvitePreview(QString code);
    QCoro::Task<FriendRequestResult> sendFriendRequest(QString code);
    QCoro::Task<> acceptFriendRequest(QUuid senderId);
    QCoro::Task<> declineFriendRequest(QUuid senderId);

Q_SIGNALS:
    void friendsChanged();
    void requestsChanged();
    void myInviteCodeChanged();
    void isLoadingChanged();
    void hasInitialLoadedChanged();
    void loadingErrorChanged();
    void lastRefreshDateChanged();

private:
    void setLoading(bool loading);
    void setLoadingError(std::exception_ptr error);
    void setFriends(std::vector<Friend> friends);
    void setRequests(std::vector<FriendRequest> requests);
    void removeRequest(const QUuid& senderId);

    FriendRepository& m_repository;
    AnalyticsTracking& m_analytics;
    const Clock& m_clock;
    std::vector<Friend> m_friends;
    std::vector<FriendRequest> m_requests;
    std::optional<QString> m_myInviteCode;
    bool m_isLoading = false;
    bool m_hasInitialLoaded = false;
    std::exception_ptr m_loadingError;
    std::optional<QDateTime> m_lastRefreshDate;
    AccountEpoch m_account { *this };
};

} // namespace tarnwick
