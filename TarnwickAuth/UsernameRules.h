#pragma once

#include <QString>

namespace tarnwick {

namespace UsernameRules {
inline constexpr int minLength = 3;
inline constexpr int maxLength = 20;
// Only the length in user-perceived characters is tested; nothing is trimmed.
bool isValid(const QString& text);
} // namespace UsernameRules

} // namespace tarnwick
