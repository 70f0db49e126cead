/*
 * Lists the sidebar's groups and converts them to names, from names and to headings. Parsing
 * compares the text with toString for each listed group, so the two directions agree, but a group
 * left out of the list cannot be parsed.
 */
#include "TarnwickApp/Shell/SidebarGroup.h"

namespace tarnwick {

const std::vector<SidebarGroup>& allSidebarGroups()
{
    static const std::vector<SidebarGroup> all { SidebarGroup::main, SidebarGroup::habits,
        SidebarGroup::social };
    return all;
}

QString toString(SidebarGroup group)
{
    switch (group) {
    case SidebarGroup::main:
        return QStringLiteral("main");
    case SidebarGroup::habits:
        return QStringLiteral("habits");
    case SidebarGroup::social:
        return QStringLiteral("social");
    }
    // Only a value outside the enumerators gets here. Without a default case, compilers can warn
    // about an unhandled group.
    return {};
}

std::optional<SidebarGroup> sidebarGroupFromString(const QString& raw)
{
    for (SidebarGroup group : allSidebarGroups()) {
        if (toString(group) == raw)
            return group;
    }
    return std::nullopt;
}

std::optional<LocalizedText> title(SidebarGroup group)
{
    switch (group) {
    case SidebarGroup::main:
        return std::nullopt;
    case SidebarGroup::habits:
        return LocalizedText { "Mac", "sidebar.group.habits", "Habits" };
    case SidebarGroup::social:
        return LocalizedText { "Mac", "sidebar.group.social", "Social" };
    }
    return std::nullopt;
}

} // namespace tarnwick
