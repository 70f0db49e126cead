#pragma once

#include "TarnwickCore/AppLanguage.h"
#include "TarnwickExplore/ArticleCategory.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUuid>

namespace tarnwick {

// One article's metadata, as a row of the backend's "articles" table delivers it.
struct WebArticleMetadata
{
    QUuid id;
    QString slug; // names the article's folder in file storage: check it before building a path
    QString title;
    QMap<QString, QString> titleLocalizations;
    QDateTime date;
    ArticleCategory category = ArticleCategory::Kind::misc;
    qint64 readTimeMinutes = 0;
    QString imgUrl;

    // Every key but "title_localizations" is required; a category outside the five fails the record.
    // Raises AppDecodingError.
    static WebArticleMetadata fromJson(const QJsonObject& json);

    // The translation under the language's code, trimmed, when it is not blank; else the base title.
    QString localizedTitle(AppLanguage language) const;
    // The same for a locale identifier: exactly "en" or "es-419" choose a language, anything else
    // (en-US, es, es-MX) gives the base title.
    QString localizedTitleForLocale(const QString& localeIdentifier) const;

    bool operator==(const WebArticleMetadata&) const = default;
};

} // namespace tarnwick
