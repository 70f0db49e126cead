/*
 * Writes and reads ids as text; parsing checks the length first, then tells a written-out null id
 * from the null QUuid that means failure.
 */
#include "TarnwickCore/Uuid.h"

namespace tarnwick {

QString uuidString(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(const QString& text)
{
    const QString trimmed = text;
    if (trimmed.size() != 36 && trimmed.size() != 38)
        return std::nullopt;
    const QUuid id = QUuid::fromString(trimmed);
    if (id.isNull() && trimmed != u"00000000-0000-0000-0000-000000000000")
        return std::nullopt;
    return id;
}

} // namespace tarnwick
