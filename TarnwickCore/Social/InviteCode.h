#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace tarnwick {

// What an add-friend or join-locker field takes besides an invite code.
enum class InviteInput
{
    code, // a code, or a link carrying one
    codeOrLockerId, // a code, a locker id, or a link carrying either
};

// What the user typed or pasted into an add-friend or join-locker field.
// - codeOrLockerId: a link with any scheme (read by its query items only: its "code" item when that has
//   a value, normalised, possibly to nothing; otherwise its "id" item read as a UUID, in upper-case
//   text), an invite code, or a locker id.
// - code: any text whose query has a "code" item with a value (scheme, host and path do not matter,
//   so "example.com/friend-invite?code=..." and "?code=..." count), that value normalised, possibly to
//   nothing; otherwise the whole text as a code.
std::optional<QString> parseInviteInput(const QString& input, InviteInput accepts);

// Invite codes of friends and lockers: eight characters of "ABCDEFGHJKMNPQRSTUVWXYZ23456789".
namespace FriendInviteCode {

const QString& allowedCharacters();
// Trimmed and upper-cased; nothing unless exactly eight allowed characters remain. Separators inside
// the code are not removed.
std::optional<QString> normalize(const QString& text);
// A code, or any link carrying one in its "code" query item.
std::optional<QString> parse(const QString& input);

} // namespace FriendInviteCode

namespace LockerInviteCode {

const QString& allowedCharacters();
std::optional<QString> normalize(const QString& text);
// The code or locker id an invitation link carries: its "code" item when that has a value (normalised,
// possibly to nothing), otherwise its "id" item read as a UUID, in upper-case text.
std::optional<QString> codeFromQueryItems(const QList<std::pair<QString, std::optional<QString>>>& items);
// What the user typed or pasted: a link with any scheme (read by its query items only), an invite
// code, or a locker id.
std::optional<QString> parse(const QString& input);

} // namespace LockerInviteCode
} // namespace tarnwick
