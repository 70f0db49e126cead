/*
 * Builds the popup values for editing and deleting an app group, joining a route id with a key
 * taken from the group's id and, where there is a group, a shared payload.
 */
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick::AppGroupsPopups {

AppPopup editAppGroup(std::optional<AppGroup> group)
{
    if (!group)
        return AppPopup::keyed(
            Id::editAppGroup, AppPopup::keyOf(std::nullopt), QStringLiteral("create_app_group"));
    const QString key = AppPopup::keyOf(group->id);
    return AppPopup::keyed(
        Id::editAppGroup, key, QStringLiteral("edit_app_group"), SharedPayload::of(std::move(*group)));
}

AppPopup deleteAppGroup(AppGroup group, AppGroupEditorPlacement from)
{
    // Taken before the group is moved into the payload, since call arguments have no fixed
    // evaluation order.
    const QString key = uuidString(group.id);
    return AppPopup::keyed(Id::deleteAppGroup, key, QStringLiteral("delete_app_group"),
        SharedPayload::of(Deletion { std::move(group), from }));
}

} // namespace tarnwick::AppGroupsPopups
