#include "TarnwickCore/EmergencyModeRepository.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

#include <limits>

namespace tarnwick {

EmergencyExitResult EmergencyExitResult::fromJson(const QJsonValue& json)
{
    const QString model = QStringLiteral("EmergencyExitResult");
    if (!json.isObject())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("json"), jsonText(json));
    const JsonReader reader(json.toObject(), model);
    EmergencyExitResult result;
    result.success = reader.boolean(QStringLiteral("success"));
    const qint64 remaining = reader.integer(QStringLiteral("remaining"));
    if (remaining < std::numeric_limits<int>::min() || remaining > std::numeric_limits<int>::max())
        reader.failInvalid(QStringLiteral("remaining"), QString::number(remaining));
    result.remaining = int(remaining);
    return result;
}

} // namespace tarnwick
