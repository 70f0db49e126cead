#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace tarnwick {

// Invite codes of friends and lockers: eight characters of "ABCDEFGHJKMNPQRSTUVWXYZ23456789".
namespace FriendInviteCode {

const QString& allowedCharacters();
// Trimmed and upper-cased; nothing unless exactly eight allowed characters remain. Separators inside
// the code are not removed.
std::optional<QString> normalize(const QString& text);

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
