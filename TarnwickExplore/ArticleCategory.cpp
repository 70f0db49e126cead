/*
 * Turns the backend's category words into values and back, and gives each category its localized
 * title. rawValue() spells the words and fromRawValue() searches all() for the category whose
 * rawValue() equals the input, so decoding and encoding cannot drift apart. A kind left out of
 * all() would have a raw value but would never decode.
 */
#include "TarnwickExplore/ArticleCategory.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

std::optional<ArticleCategory> ArticleCategory::fromRawValue(const QString& raw)
{
    for (const ArticleCategory& category : all()) {
        if (category.rawValue() == raw)
            return category;
    }
    return std::nullopt;
}

const std::vector<ArticleCategory>& ArticleCategory::all()
{
    // Built once, on first use; each Kind becomes a category through the implicit constructor.
    static const std::vector<ArticleCategory> categories { Kind::news, Kind::tips, Kind::science,
        Kind::wellness, Kind::misc };
    return categories;
}

QString ArticleCategory::rawValue() const
{
    switch (m_kind) {
    case Kind::news:
        return QStringLiteral("news");
    case Kind::tips:
        return QStringLiteral("tips");
    case Kind::science:
        return QStringLiteral("science");
    case Kind::wellness:
        return QStringLiteral("wellness");
    case Kind::misc:
        return QStringLiteral("misc");
    }
    // Reached only when m_kind holds a value outside the enum. With no default case, compilers can
    // warn when a new kind is not handled.
    return {};
}

QString ArticleCategory::title() const
{
    switch (m_kind) {
    case Kind::news:
        return localized("Explore", "articleCategory.news", "News");
    case Kind::tips:
        return localized("Explore", "articleCategory.tips", "Tips");
    case Kind::science:
        return localized("Explore", "articleCategory.science", "Science");
    case Kind::wellness:
        return localized("Explore", "articleCategory.wellness", "Wellness");
    case Kind::misc:
        return localized("Explore", "articleCategory.misc", "Misc");
    }
    return {};
}

} // namespace tarnwick
