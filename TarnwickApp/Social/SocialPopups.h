#pragma once

#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick {

// The friends' and lockers' popups: their route ids and how to make them. The friends screens register
// add-friend, invite-friend and remove-friend; the lockers' join, create, edit and confirm.
namespace SocialPopups {

namespace Id {
inline constexpr QLatin1String addFriend { "add-friend" };
inline constexpr QLatin1String removeFriend { "remove-friend" };
inline constexpr QLatin1String inviteFriend { "invite-friend" };
inline constexpr QLatin1String joinLocker { "join-locker" };
inline constexpr QLatin1String editLocker { "edit-locker" };
inline constexpr QLatin1String confirmLocker { "confirm-locker" };
inline constexpr QLatin1String createLocker { "create-locker" };
// Every id above: a test checks that each has a route.
inline constexpr QLatin1String all[] { addFriend, removeFriend, inviteFriend, joinLocker, editLocker,
    confirmLocker, createLocker };
} // namespace Id

// With the code of an invitation link, when there is one; the code is the payload.
AppPopup addFriend(std::optional<QString> code);
AppPopup joinLocker(std::optional<QString> code);
AppPopup inviteFriend();
AppPopup createLocker();

// The friend record (its `id` names the popup) is the payload.
template <typename FriendRecord> AppPopup removeFriend(const FriendRecord& friendRecord)
{
    return AppPopup::keyed(Id::removeFriend, uuidString(friendRecord.id), QStringLiteral("remove_friend"),
        SharedPayload::of(friendRecord));
}
// The locker record (its `id` names the popup) is the payload.
template <typename LockerRecord> AppPopup editLocker(const LockerRecord& locker)
{
    return AppPopup::keyed(
        Id::editLocker, uuidString(locker.id), QStringLiteral("edit_locker"), SharedPayload::of(locker));
}
// A leave, disband or remove-member confirmation; its `id()` is its own identity text.
template <typename Confirmation> AppPopup confirmLocker(const Confirmation& confirmation)
{
    return AppPopup::keyed(Id::confirmLocker, confirmation.id(), QStringLiteral("confirm_locker"),
        SharedPayload::of(confirmation));
}

} // namespace SocialPopups

} // namespace tarnwick
