#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// allow: block everything except what the group lists; block: block what the group lists.
// Stored, sent and encoded as "allow" / "block".
enum class AppGroupBlockingType
{
    allow,
    block
};

QString toString(AppGroupBlockingType type);
// Exact raw values only.
std::optional<AppGroupBlockingType> appGroupBlockingTypeFromString(const QString& raw);
// A JSON string holding a raw value; anything else raises AppDecodingError.
AppGroupBlockingType appGroupBlockingTypeFromJson(const QJsonValue& json);
QJsonValue toJson(AppGroupBlockingType type);
const std::vector<AppGroupBlockingType>& allAppGroupBlockingTypes();
QString localizedName(AppGroupBlockingType type);

} // namespace tarnwick
