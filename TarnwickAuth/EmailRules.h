#pragma once

#include <QString>

namespace tarnwick {

namespace EmailRules {
// One or more of A-Z a-z 0-9 . _ % + -, "@", a host of letters, digits, dots and hyphens, and a
// final label of two or more ASCII letters; the whole text, nothing trimmed.
bool isValid(const QString& text);
} // namespace EmailRules

} // namespace tarnwick
