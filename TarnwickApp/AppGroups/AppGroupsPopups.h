#pragma once

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/Shell/AppPopup.h"

namespace tarnwick {

// The app-groups feature's popups: their route ids and how to make them.
namespace AppGroupsPopups {

namespace Id {
inline constexpr QLatin1String editAppGroup { "edit-app-group" };
inline constexpr QLatin1String deleteAppGroup { "delete-app-group" };
// Every id above: a test checks that each has a route.
inline constexpr QLatin1String all[] { editAppGroup, deleteAppGroup };
} // namespace Id

// The payload of the delete confirmation: the group, and the editor it was asked from.
struct Deletion
{
    AppGroup group;
    AppGroupEditorPlacement from = AppGroupEditorPlacement::page;
    bool operator==(const Deletion&) const = default;
};

// The group editor as a sheet; without a group it creates one. The payload is the group, absent for a
// new one.
AppPopup editAppGroup(std::optional<AppGroup> group);
AppPopup deleteAppGroup(AppGroup group, AppGroupEditorPlacement from);

} // namespace AppGroupsPopups

} // namespace tarnwick
