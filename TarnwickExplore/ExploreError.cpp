/*
 * Builds the errors of opening an article and derives their texts from the kind. The four
 * factories fill only the fields that their kind uses and leave the others empty or null. Title,
 * message and recovery suggestion are localized, while id() and details() return untranslated
 * text, with details() adding the slug, the locale or the underlying failure.
 */
#include "TarnwickExplore/ExploreError.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

ExploreError::ExploreError(Kind kind, QString slug, QString locale, std::exception_ptr error)
    : m_kind(kind)
    , m_slug(std::move(slug))
    , m_locale(std::move(locale))
    , m_error(std::move(error))
{ }

ExploreError ExploreError::articleNotFound(QString slug)
{
    // The locale stays empty for this kind, and details() names only the slug.
    return ExploreError(Kind::articleNotFound, std::move(slug), {}, nullptr);
}

ExploreError ExploreError::articleNotFoundForLocale(QString slug, QString locale)
{
    return ExploreError(Kind::articleNotFoundForLocale, std::move(slug), std::move(locale), nullptr);
}

ExploreError ExploreError::articleLoadError(std::exception_ptr error)
{
    // Slug and locale stay empty, so details() describes the failure without naming an article.
    return ExploreError(Kind::articleLoadError, {}, {}, std::move(error));
}

ExploreError ExploreError::articleStringParseFailed()
{
    return ExploreError(Kind::articleStringParseFailed, {}, {}, nullptr);
}

QString ExploreError::id() const
{
    // The ids do not simply mirror the enumerators: articleLoadError gives "article-load-failed"
    // and articleStringParseFailed gives "article-parse-failed".
    switch (m_kind) {
    case Kind::articleNotFound:
        return QStringLiteral("article-not-found");
    case Kind::articleNotFoundForLocale:
        return QStringLiteral("article-not-found-for-locale");
    case Kind::articleLoadError:
        return QStringLiteral("article-load-failed");
    case Kind::articleStringParseFailed:
        return QStringLiteral("article-parse-failed");
    }
    return {};
}

// The same for every kind; message() is what tells the kinds apart for the reader.
QString ExploreError::title() const
{
    return localized("Explore", "appError.explore.title", "Couldn't open article");
}

QString ExploreError::message() const
{
    switch (m_kind) {
    case Kind::articleNotFound:
        return localized(
            "Explore", "appError.explore.articleNotFound.message", "Article could not be found.");
    case Kind::articleNotFoundForLocale:
        return localized("Explore", "appError.explore.articleNotFoundForLocale.message",
            "Failed to load article for this locale.");
    case Kind::articleLoadError:
        return localized("Explore", "appError.explore.articleLoadError.message",
            "An error occurred while loading the article.");
    case Kind::articleStringParseFailed:
        return localized("Explore", "appError.explore.articleStringParseFailed.message",
            "An error occurred while rendering the article.");
    }
    return {};
}

QString ExploreError::details() const
{
    // For slug "focus" and locale "es", articleNotFoundForLocale gives "Failed to load article
    // with slug focus for locale es".
    switch (m_kind) {
    case Kind::articleNotFound:
        return QStringLiteral("Failed to find article with slug ") + m_slug;
    case Kind::articleNotFoundForLocale:
        return QStringLiteral("Failed to load article with slug ") + m_slug + QStringLiteral(" for locale ")
            + m_locale;
    case Kind::articleLoadError:
        return QStringLiteral("Failed to load article: ") + describeError(m_error);
    case Kind::articleStringParseFailed:
        return QStringLiteral(
            "An error occurred while rendering the article. File cannot be converted to string HTML.");
    }
    return {};
}

std::optional<QString> ExploreError::recoverySuggestion() const
{
    // Only a load error suggests trying again; the other kinds return nullopt, not an empty
    // string.
    if (m_kind != Kind::articleLoadError)
        return std::nullopt;
    return localized("Explore", "appError.explore.articleLoadError.recovery", "Please try again.");
}

} // namespace tarnwick
