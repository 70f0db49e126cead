#pragma once

#include "TarnwickCore/AppLanguage.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

namespace tarnwick {

// A catalogue text in its base language with translations keyed by language code ("en", "es-419").
struct AchievementText
{
    QString base;
    QMap<QString, QString> localizations;

    // The entry under the language's exact code when there is one (an empty text included), else base.
    QString localized(AppLanguage language) const;

    QJsonObject toJson() const;
    // Both keys are required; "localizations" may be an empty object. Raises AppDecodingError.
    static AchievementText fromJson(const QJsonObject& json);
    // A JSON object of strings as a translation map; anything else raises AppDecodingError on `model`.
    static QMap<QString, QString> localizationsFromJson(
        const QJsonObject& json, const QString& model, const QString& property);

    bool operator==(const AchievementText&) const = default;
};

} // namespace tarnwick
