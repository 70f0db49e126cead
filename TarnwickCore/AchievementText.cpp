/*
 * Picks the text for a language and converts texts to and from JSON. localizationsFromJson takes
 * the model and property names from its caller, so a decoding error can name the type being read.
 */
#include "TarnwickCore/AchievementText.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

namespace tarnwick {

QString AchievementText::localized(AppLanguage language) const
{
    // Only the exact code is looked up: "es-419" does not fall back to an "es" entry but goes
    // straight to the base text.
    const auto entry = localizations.constFind(toString(language));
    return entry == localizations.constEnd() ? base : entry.value();
}

QJsonObject AchievementText::toJson() const
{
    QJsonObject translations;
    for (auto it = localizations.constBegin(); it != localizations.constEnd(); ++it)
        translations.insert(it.key(), it.value());
    return QJsonObject { { QStringLiteral("base"), base },
        { QStringLiteral("localizations"), translations } };
}

QMap<QString, QString> AchievementText::localizationsFromJson(
    const QJsonObject& json, const QString& model, const QString& property)
{
    QMap<QString, QString> result;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        // One value that is not a string, such as null or 3, rejects the whole map; an empty
        // string is accepted.
        if (!it.value().isString())
            throw AppDecodingError::invalidProperty(model, property, jsonText(it.value()));
        result.insert(it.key(), it.value().toString());
    }
    return result;
}

AchievementText AchievementText::fromJson(const QJsonObject& json)
{
    const QString model = QStringLiteral("AchievementText");
    const JsonReader reader(json, model);
    AchievementText text;
    text.base = reader.string(QStringLiteral("base"));
    // An empty object gives an empty map, so localized then returns base for every language.
    text.localizations = localizationsFromJson(
        reader.objectValue(QStringLiteral("localizations")), model, QStringLiteral("localizations"));
    return text;
}

} // namespace tarnwick
