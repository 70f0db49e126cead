#pragma once

#include "TarnwickCore/Localization.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The groups the sidebar lists its pages in; the first has no heading.
enum class SidebarGroup
{
    main,
    habits,
    social
};

const std::vector<SidebarGroup>& allSidebarGroups();
QString toString(SidebarGroup group);
std::optional<SidebarGroup> sidebarGroupFromString(const QString& raw);
// The heading; nothing for `main`.
std::optional<LocalizedText> title(SidebarGroup group);

} // namespace tarnwick
