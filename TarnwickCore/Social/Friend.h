#pragma once

#include "TarnwickCore/Social/SocialSessionEntry.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace tarnwick {

// A friend of the signed-in user with the friend's most recent sessions, newest first.
struct Friend
{
    QUuid id;
    QString username;
    QString avatar;
    std::vector<SocialSessionEntry> sessionHistory;

    // The history without finished sessions under five minutes.
    std::vector<SocialSessionEntry> visibleSessions() const
    {
        return tarnwick::visibleSessions(sessionHistory);
    }
    std::optional<SocialSessionEntry> latestSession() const
    {
        return tarnwick::latestSession(sessionHistory);
    }

    bool operator==(const Friend&) const = default;
};

// Equal friends hash alike; only the id and the name take part.
inline size_t qHash(const Friend& value, size_t seed = 0)
{
    return qHashMulti(seed, value.id, value.username);
}

// An incoming friend request, identified by its sender.
struct FriendRequest
{
    QUuid userId;
    QString username;
    QString avatar;

    bool operator==(const FriendRequest&) const = default;
};

// Who owns an invite code, and how that person stands to the user.
struct FriendInvitePreview
{
    enum class Status
    {
        isSelf,
        alreadyFriends,
        pending,
        incoming,
        none
    };

    QUuid id;
    QString username;
    QString avatar;
    Status status = Status::none;

    bool operator==(const FriendInvitePreview&) const = default;
};

// The wire texts "self", "already_friends", "pending", "incoming", "none"; anything else gives nothing.
QString toString(FriendInvitePreview::Status status);
std::optional<FriendInvitePreview::Status> friendInviteStatusFromString(const QString& raw);

// The outcome of sending a friend request: waiting ("sent") or friends at once ("accepted").
enum class FriendRequestResult
{
    sent,
    accepted
};

QString toString(FriendRequestResult result);
std::optional<FriendRequestResult> friendRequestResultFromString(const QString& raw);

} // namespace tarnwick
