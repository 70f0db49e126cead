/*
 * Turns the backend's refusal codes into errors with texts for the user. One static table holds
 * the identifiers and localizable texts of each kind, and both the lookup by server code and the
 * accessors read it through rowOf. The table is indexed by the enum's number, so its order and the
 * order of Kind must agree. The details text is kept apart in a switch and is fixed English.
 */
#include "TarnwickCore/Social/FriendError.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Social/FriendRules.h"

namespace tarnwick {
namespace {

struct Row
{
    FriendError::Kind kind;
    const char* id;
    // The text matched against the backend's message. It can differ from id: notFound has
    // "not_found" here and "friend_not_found" as its id.
    const char* serverCode;
    LocalizedText title;
    LocalizedText message;
    // Empty for kinds with no advice to give, such as alreadyFriends.
    std::optional<LocalizedText> recovery;
};

// Uses the kind as an index and does not compare the kind column: limitReached is 5 and reads the
// sixth row. A kind added or moved in the enum needs its row at the same position, or errors show
// another kind's texts.
const Row& rowOf(FriendError::Kind kind)
{
    using Kind = FriendError::Kind;
    static const Row rows[] = {
        { Kind::notFound, "friend_not_found", "not_found",
            { "Social", "appError.friend.notFound.title", "Invite not found" },
            { "Social", "appError.friend.notFound.message", "This invite link is invalid" },
            LocalizedText { "Social", "appError.friend.notFound.recovery",
                "Ask your friend to send you a new invite." } },
        { Kind::isSelf, "friend_is_self", "is_self",
            { "Social", "appError.friend.isSelf.title", "That's your invite" },
            { "Social", "appError.friend.isSelf.message", "This is your own invite link" },
            LocalizedText { "Social", "appError.friend.isSelf.recovery",
                "Share it with a friend so they can add you." } },
        { Kind::alreadyFriends, "already_friends", "already_friends",
            { "Social", "appError.friend.alreadyFriends.title", "Already friends" },
            { "Social", "appError.friend.alreadyFriends.message", "You are already friends" }, std::nullopt },
        { Kind::requestAlreadySent, "friend_request_already_sent", "already_sent",
            { "Social", "appError.friend.requestAlreadySent.title", "Request already sent" },
            { "Social", "appError.friend.requestAlreadySent.message",
                "You already sent a friend request to this person" },
            std::nullopt },
        { Kind::tooManyPendingRequests, "too_many_pending_friend_requests", "too_many_pending",
            { "Social", "appError.friend.tooManyPendingRequests.title", "Too many pending requests" },
            { "Social", "appError.friend.tooManyPendingRequests.message",
                "You have too many pending friend requests. Please wait for some to be answered." },
            std::nullopt },
        { Kind::limitReached, "friend_limit_reached", "limit_reached",
            { "Social", "appError.friend.limitReached.title", "Friend limit reached" },
            { "Social", "appError.friend.limitReached.message", "The friend limit has been reached" },
            LocalizedText {
                "Social", "appError.friend.limitReached.recovery", "Remove a friend to add someone new." } },
    };
    return rows[int(kind)];
}

} // namespace

std::optional<FriendError> FriendError::fromServerCode(const QString& code)
{
    // limitReached must stay the last kind, as it bounds the search. For "is_self", row 0 holds
    // "not_found" and does not match, row 1 does, and the result is FriendError(isSelf).
    for (int i = 0; i <= int(Kind::limitReached); ++i)
        if (code == QLatin1String(rowOf(Kind(i)).serverCode))
            return FriendError(Kind(i));
    return std::nullopt;
}

QString FriendError::id() const
{
    return QString::fromLatin1(rowOf(m_kind).id);
}

QString FriendError::title() const
{
    return rowOf(m_kind).title.resolve();
}

QString FriendError::message() const
{
    return rowOf(m_kind).message.resolve();
}

QString FriendError::details() const
{
    switch (m_kind) {
    case Kind::notFound:
        return QStringLiteral("No user found for friend invite code");
    case Kind::isSelf:
        return QStringLiteral("Friend invite code belongs to the current user");
    case Kind::alreadyFriends:
        return QStringLiteral("Users are already friends");
    case Kind::requestAlreadySent:
        return QStringLiteral("Friend request already sent");
    case Kind::tooManyPendingRequests:
        return QStringLiteral("Too many pending outgoing friend requests");
    case Kind::limitReached:
        // The number comes from the constant in FriendRules, so with 100 the text reads "Friend
        // limit of 100 reached".
        return QStringLiteral("Friend limit of %1 reached").arg(FriendRules::maxFriends);
    }
    return {};
}

std::optional<QString> FriendError::recoverySuggestion() const
{
    // Absent advice stays nullopt and does not become an empty text, so a caller can tell that
    // there is nothing to show.
    const auto& recovery = rowOf(m_kind).recovery;
    if (!recovery)
        return std::nullopt;
    return recovery->resolve();
}

} // namespace tarnwick
