#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick::AppGroupRules {

// In user-perceived characters (an emoji or a letter with its accents counts as one).
inline constexpr int maxNameLength = 30;

// Not empty and at most maxNameLength characters, counted on the name as typed (untrimmed).
bool isValidNameLength(const QString& name);
// True when some name equals `name` once both are trimmed, ignoring letter case.
bool containsName(const QStringList& names, const QString& name);
// True when `name` may not be used: it matches an existing name or a reserved preset name (trimmed,
// case ignored). A group keeping exactly its current name is not taken.
bool isNameTaken(
    const QString& name, const std::optional<QString>& currentName, const QStringList& existingNames);
// The bare, lower-case host name of what the user typed; may be empty.
QString normalizedDomain(const QString& text);
// Two or more labels of lower-case letters, digits and inner hyphens, the last of two or more letters.
// Expects a normalised text.
bool isValidDomain(const QString& text);

} // namespace tarnwick::AppGroupRules
