#pragma once

#include "TarnwickCore/Social/Friend.h"
#include "TarnwickInfrastructure/Backend/SessionHistoryEntryDtoSupabase.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tarnwick {

// One "friendships" row: the friend's profile under "friend", with the recent sessions embedded.
struct FriendDtoSupabase
{
    QUuid id;
    QString username;
    QString avatar;
    QJsonArray sessionHistory; // session rows, converted one by one

    static FriendDtoSupabase fromJson(const QJsonObject& row);
    Friend toFriend(const SessionHistoryEntryDtoSupabase::ReportIssue& report) const;
};

// One "friend_requests" row: the sender's profile under "sender".
struct FriendRequestDtoSupabase
{
    QUuid userId;
    QString username;
    QString avatar;

    static FriendRequestDtoSupabase fromJson(const QJsonObject& row);
    FriendRequest toFriendRequest() const { return { userId, username, avatar }; }
};

// One element of the "friend_invite_preview" reply; an unknown status fails the decoding.
struct FriendInvitePreviewDtoSupabase
{
    QUuid id;
    QString username;
    QString avatar;
    FriendInvitePreview::Status status = FriendInvitePreview::Status::none;

    static FriendInvitePreviewDtoSupabase fromJson(const QJsonObject& row);
    FriendInvitePreview toFriendInvitePreview() const { return { id, username, avatar, status }; }
};

} // namespace tarnwick
