#pragma once

#include <QString>

namespace tarnwick::ComponentIds {

// Object names of the controls inside the design components, for tests that find them as a user would.
inline const QString secureToggle = QStringLiteral("secureToggle");
inline const QString textInputField = QStringLiteral("textInputField");
inline const QString textInputEditor = QStringLiteral("textInputEditor");
inline const QString textInputTitle = QStringLiteral("textInputTitle");
inline const QString appGroupModeDescription = QStringLiteral("appGroupModeDescription");
inline const QString filterAllChip = QStringLiteral("filter-all");
// "filter-<key>" for an item's chip.
inline QString filterChip(const QString& key)
{
    return QStringLiteral("filter-") + key;
}
// "segment-<index>" for a selector's option.
inline QString segment(int index)
{
    return QStringLiteral("segment-%1").arg(index);
}

} // namespace tarnwick::ComponentIds
