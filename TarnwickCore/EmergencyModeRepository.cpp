/*
 * Decodes the backend's reply to an emergency exit request, raising AppDecodingError when it does
 * not fit.
 */
#include "TarnwickCore/EmergencyModeRepository.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

#include <limits>

namespace tarnwick {

EmergencyExitResult EmergencyExitResult::fromJson(const QJsonValue& json)
{
    const QString model = QStringLiteral("EmergencyExitResult");
    // No single property is at fault when the reply is no object, so "json" stands in as its name.
    if (!json.isObject())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("json"), jsonText(json));
    const JsonReader reader(json.toObject(), model);
    EmergencyExitResult result;
    result.success = reader.boolean(QStringLiteral("success"));
    result.remaining = reader.integer<int>(QStringLiteral("remaining"));
    return result;
}

} // namespace tarnwick
