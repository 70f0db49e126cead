#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// The hyphenated form with upper-case hexadecimal digits, as ids travel in filters and parameters.
QString uuidString(const QUuid& id);
// Accepts upper or lower case, with or without braces; anything else gives nothing.
std::optional<QUuid> parseUuid(const QString& text);

} // namespace tarnwick
