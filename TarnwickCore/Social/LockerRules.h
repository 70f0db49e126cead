#pragma once

#include <QString>

namespace tarnwick::LockerRules {

inline constexpr int maxCreatedLockers = 5;
inline constexpr int maxMembers = 20;
inline constexpr int maxJoinedLockers = 10;
inline constexpr int nameMinLength = 3;
inline constexpr int nameMaxLength = 30;
inline constexpr int descriptionMinLength = 10;
inline constexpr int descriptionMaxLength = 100;

// Lengths count user-perceived characters of the text as given, never trimmed.
bool isValidName(const QString& name);
bool isValidDescription(const QString& description);

} // namespace tarnwick::LockerRules
