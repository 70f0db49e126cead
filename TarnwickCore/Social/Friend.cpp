/*
 * Maps the friend enums to their wire texts and back. The status parser goes through toString, so
 * each status text is written once, while the request results spell theirs in both directions and
 * must be changed in both functions.
 */
#include "TarnwickCore/Social/Friend.h"

namespace tarnwick {

QString toString(FriendInvitePreview::Status status)
{
    using Status = FriendInvitePreview::Status;
    switch (status) {
    case Status::isSelf:
        return QStringLiteral("self");
    case Status::alreadyFriends:
        return QStringLiteral("already_friends");
    case Status::pending:
        return QStringLiteral("pending");
    case Status::incoming:
        return QStringLiteral("incoming");
    case Status::none:
        return QStringLiteral("none");
    }
    return {};
}

// Tries each status against its text with case: "already_friends" gives alreadyFriends,
// "Already_Friends" or an empty text gives nothing. A new status must join this list, or it could
// be written but not read back.
std::optional<FriendInvitePreview::Status> friendInviteStatusFromString(const QString& raw)
{
    using Status = FriendInvitePreview::Status;
    for (Status status :
        { Status::isSelf, Status::alreadyFriends, Status::pending, Status::incoming, Status::none })
        if (toString(status) == raw)
            return status;
    return std::nullopt;
}

QString toString(FriendRequestResult result)
{
    return result == FriendRequestResult::sent ? QStringLiteral("sent") : QStringLiteral("accepted");
}

std::optional<FriendRequestResult> friendRequestResultFromString(const QString& raw)
{
    if (raw == u"sent")
        return FriendRequestResult::sent;
    if (raw == u"accepted")
        return FriendRequestResult::accepted;
    return std::nullopt;
}

} // namespace tarnwick
