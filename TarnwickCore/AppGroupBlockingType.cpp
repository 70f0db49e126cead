/*
 * Converts the blocking type between its enum value, raw text, JSON form and localised label. Text
 * and JSON share one pair of raw values: encoding goes through toString, while decoding checks the
 * kind of JSON value first, then hands the string to the exact-match parser and turns its empty
 * result into an exception.
 */
#include "TarnwickCore/AppGroupBlockingType.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {

QString toString(AppGroupBlockingType type)
{
    switch (type) {
    case AppGroupBlockingType::allow:
        return QStringLiteral("allow");
    case AppGroupBlockingType::block:
        return QStringLiteral("block");
    }
    return {};
}

std::optional<AppGroupBlockingType> appGroupBlockingTypeFromString(const QString& raw)
{
    if (raw == u"allow")
        return AppGroupBlockingType::allow;
    if (raw == u"block")
        return AppGroupBlockingType::block;
    return std::nullopt;
}

AppGroupBlockingType appGroupBlockingTypeFromJson(const QJsonValue& json)
{
    const QString model = QStringLiteral("AppGroupBlockingType");
    if (!json.isString())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("rawValue"), jsonText(json));
    const auto type = appGroupBlockingTypeFromString(json.toString());
    // The two failures stay distinct: the number 1 has already raised invalidProperty, while the
    // string "Allow" gets this far and raises stringParseFailed, since matching is case-sensitive.
    if (!type)
        throw AppDecodingError::stringParseFailed(model, QStringLiteral("rawValue"), json.toString());
    return *type;
}

QJsonValue toJson(AppGroupBlockingType type)
{
    return toString(type);
}

const std::vector<AppGroupBlockingType>& allAppGroupBlockingTypes()
{
    static const std::vector<AppGroupBlockingType> all { AppGroupBlockingType::allow,
        AppGroupBlockingType::block };
    return all;
}

QString localizedName(AppGroupBlockingType type)
{
    switch (type) {
    case AppGroupBlockingType::allow:
        return localized("Core", "appGroupBlockingType.allow", "Allow");
    case AppGroupBlockingType::block:
        return localized("Core", "appGroupBlockingType.block", "Block");
    }
    return {};
}

} // namespace tarnwick
