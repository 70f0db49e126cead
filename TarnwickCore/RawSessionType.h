#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// A session's type as the backend stores it. Older rows carry "general" and "app_lock".
// Every session of this application is an applock session.
enum class RawSessionType
{
    tarnwick,
    applock
};

const std::vector<RawSessionType>& allRawSessionTypes();
QString toString(RawSessionType type);
// Raw values and legacy forms, exact and case-sensitive; anything else gives nothing.
std::optional<RawSessionType> rawSessionTypeFromString(const QString& raw);
// A JSON string accepted by rawSessionTypeFromString; anything else raises AppDecodingError.
RawSessionType rawSessionTypeFromJson(const QJsonValue& json);
QJsonValue toJson(RawSessionType type);

int minimumGoalMinutes(RawSessionType type);
std::optional<int> maximumGoalHours(RawSessionType type);

} // namespace tarnwick
