#pragma once

#include "TarnwickCore/Social/Friend.h"

#include <QCoroTask>
#include <QUuid>
#include <vector>

namespace tarnwick {

// The backend access of the friend feature. Refusals of the backend arrive as FriendError.
class FriendRepository
{
public:
    virtual ~FriendRepository() = default;
    virtual QCoro::Task<std::vector<Friend>> fetchFriends() = 0;
    virtual QCoro::Task<> removeFriend(QUuid friendId) = 0;
    virtual QCoro::Task<QString> fetchMyInviteCode() = 0;
    virtual QCoro::Task<FriendInvitePreview> fetchInvitePreview(QString code) = 0;
    virtual QCoro::Task<FriendRequestResult> sendFriendRequest(QString code) = 0;
    virtual QCoro::Task<std::vector<FriendRequest>> fetchFriendRequests() = 0;
    virtual QCoro::Task<> acceptFriendRequest(QUuid senderId) = 0;
    virtual QCoro::Task<> declineFriendRequest(QUuid senderId) = 0;
};

} // namespace tarnwick
