/*
 * Converts session types to and from their stored strings and JSON, and gives the goal limits of
 * each type. Reading accepts the legacy spellings too, but writing gives only the current ones, so
 * a value read as "general" goes out as "tarnwick".
 */
#include "TarnwickCore/RawSessionType.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

namespace tarnwick {

const std::vector<RawSessionType>& allRawSessionTypes()
{
    static const std::vector<RawSessionType> all { RawSessionType::tarnwick, RawSessionType::applock };
    return all;
}

QString toString(RawSessionType type)
{
    switch (type) {
    case RawSessionType::tarnwick:
        return QStringLiteral("tarnwick");
    case RawSessionType::applock:
        return QStringLiteral("applock");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new enumerator is not handled.
    return {};
}

std::optional<RawSessionType> rawSessionTypeFromString(const QString& raw)
{
    if (raw == u"general" || raw == u"tarnwick")
        return RawSessionType::tarnwick;
    if (raw == u"app_lock" || raw == u"applock")
        return RawSessionType::applock;
    return std::nullopt;
}

RawSessionType rawSessionTypeFromJson(const QJsonValue& json)
{
    const QString model = QStringLiteral("RawSessionType");
    // Checked first because toString() on a JSON value that is not a string gives an empty string,
    // and the error would then lose what was really received.
    if (!json.isString())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("rawValue"), jsonText(json));
    const auto type = rawSessionTypeFromString(json.toString());
    if (!type)
        throw AppDecodingError::stringParseFailed(model, QStringLiteral("rawValue"), json.toString());
    return *type;
}

QJsonValue toJson(RawSessionType type)
{
    return toString(type);
}

int minimumGoalMinutes(RawSessionType type)
{
    switch (type) {
    case RawSessionType::tarnwick:
        return 5;
    case RawSessionType::applock:
        return 15;
    }
    return 0;
}

// Counts in hours where minimumGoalMinutes() counts in minutes, so convert before comparing: an
// applock goal lies between 15 minutes and 23 hours, which is 1380 minutes.
std::optional<int> maximumGoalHours(RawSessionType type)
{
    switch (type) {
    case RawSessionType::tarnwick:
        return std::nullopt;
    case RawSessionType::applock:
        return 23;
    }
    return std::nullopt;
}

} // namespace tarnwick
