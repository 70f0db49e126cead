/*
 * Decodes an article row and picks the title to show for a language. fromJson() fills
 * titleLocalizations, which localizedTitle() searches by language code; localizedTitleForLocale()
 * first turns an identifier into a language and then takes the same path. The base title is the
 * fallback throughout.
 */
#include "TarnwickExplore/WebArticleMetadata.h"

#include "TarnwickCore/AchievementText.h"
#include "TarnwickCore/Json.h"

namespace tarnwick {

WebArticleMetadata WebArticleMetadata::fromJson(const QJsonObject& json)
{
    const QString model = QStringLiteral("WebArticleMetadata");
    const JsonReader reader(json, model);
    WebArticleMetadata article;
    article.id = reader.uuid(QStringLiteral("id"));
    article.slug = reader.string(QStringLiteral("slug"));
    article.title = reader.string(QStringLiteral("title"));
    article.date = reader.dateTime(QStringLiteral("date"));
    const QString category = reader.string(QStringLiteral("category"));
    const auto parsed = ArticleCategory::fromRawValue(category);
    if (!parsed)
        reader.failInvalid(QStringLiteral("category"), category);
    // The dereference depends on failInvalid() raising an error and not returning for an unknown
    // category.
    article.category = *parsed;
    article.readTimeMinutes = reader.integer(QStringLiteral("read_time_minutes"));
    article.imgUrl = reader.string(QStringLiteral("img_url"));
    // Without this object the map stays empty and every language gets the base title.
    if (const auto translations = reader.optionalObject(QStringLiteral("title_localizations")))
        article.titleLocalizations = AchievementText::localizationsFromJson(
            *translations, model, QStringLiteral("title_localizations"));
    return article;
}

QString WebArticleMetadata::localizedTitle(AppLanguage language) const
{
    // value() gives an empty string for a missing key, so missing and blank translations share one
    // fallback. A translation " Hola " is shown as "Hola", while the base title is returned
    // untrimmed.
    const QString translated = titleLocalizations.value(toString(language)).trimmed();
    return translated.isEmpty() ? title : translated;
}

QString WebArticleMetadata::localizedTitleForLocale(const QString& localeIdentifier) const
{
    const auto language = appLanguageFromString(localeIdentifier);
    return language ? localizedTitle(*language) : title;
}

} // namespace tarnwick
