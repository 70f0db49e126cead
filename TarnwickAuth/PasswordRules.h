#pragma once

#include <QString>

namespace tarnwick {

namespace PasswordRules {
// At least 8 characters and no line break, with an ASCII upper-case letter, a lower-case letter, a
// digit and one of # ? ! @ $ % ^ & * -.
bool isValid(const QString& text);
} // namespace PasswordRules

} // namespace tarnwick
