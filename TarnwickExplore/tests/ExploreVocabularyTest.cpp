/*
 * Checks the vocabulary of the Explore module: which raw words decode to a category, and whether
 * titles and messages follow the language in force. The text test goes through a table of cases
 * and asks for each text twice, first under an English LanguageGuard and then under a Spanish one.
 */
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/testing/LanguageGuard.h"
#include "TarnwickExplore/ArticleCategory.h"
#include "TarnwickExplore/ExploreError.h"
#include "TarnwickExplore/PobbiSessionError.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarnwick;

using test::LanguageGuard;

TEST(ArticleCategory, OnlyTheExactRawValuesDecode)
{
    // A round trip over all(), so a kind added there is covered without a change here.
    for (const ArticleCategory& category : ArticleCategory::all())
        EXPECT_EQ(ArticleCategory::fromRawValue(category.rawValue()), category);
    // Near misses: a capital letter, a leading space, an empty string and an unknown word show
    // that input is neither trimmed nor case-folded.
    for (const char* raw : { "News", " news", "", "other" })
        EXPECT_EQ(ArticleCategory::fromRawValue(QString::fromUtf8(raw)), std::nullopt) << raw;
}

// The module's texts are read from its own table: a key left behind in another table, or a table the
// program does not carry, shows English to a Spanish reader.
TEST(ExploreTexts, SpanishComesFromTheModulesTable)
{
    struct Case
    {
        // Printed with a failed expectation to tell which row it came from.
        const char* what;
        QString english;
        QString spanish;
        // A function and not a finished string, because the text has to be looked up after the
        // guard has set the language.
        std::function<QString()> text;
    };
    const std::vector<Case> cases {
        { "category", QStringLiteral("Wellness"), QStringLiteral("Bienestar"),
            [] { return ArticleCategory(ArticleCategory::Kind::wellness).title(); } },
        { "article error title", QStringLiteral("Couldn't open article"),
            QStringLiteral("No se pudo abrir el artículo"),
            [] { return ExploreError::articleNotFound(QStringLiteral("focus")).title(); } },
        { "article error message", QStringLiteral("Article could not be found."),
            QStringLiteral("No se encontró el artículo."),
            [] { return ExploreError::articleNotFound(QStringLiteral("focus")).message(); } },
        { "packs session error", QStringLiteral("You're signed out"), QStringLiteral("Cerraste sesión"),
            [] { return PobbiSessionError::notAuthenticated().title(); } },
    };
    for (const Case& c : cases) {
        {
            // The inner block ends this guard before the Spanish one is created, so the two never
            // overlap.
            const LanguageGuard english(AppLanguage::en);
            EXPECT_EQ(c.text(), c.english) << c.what;
        }
        const LanguageGuard spanish(AppLanguage::esLatin);
        EXPECT_EQ(c.text(), c.spanish) << c.what;
    }
}
