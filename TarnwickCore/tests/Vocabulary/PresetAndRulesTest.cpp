/*
 * Checks the built-in app groups and the rules applied to user-made ones. Presets are recognised
 * by fixed id, so their shown name follows the language while a user's name stays as typed. Their
 * English and Spanish names are reserved, which is what the name check builds on, together with
 * the names of existing groups. Name length is counted in graphemes, and web addresses are reduced
 * to a bare domain by one function and judged by another.
 */
#include "TarnwickCore/AppGroupBlockingType.h"
#include "TarnwickCore/AppGroupRules.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Graphemes.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickCore/testing/LanguageGuard.h"

#include <gtest/gtest.h>

using namespace tarnwick;

using test::LanguageGuard;

TEST(PresetAppGroup, FixedIdsNamesAndModes)
{
    struct Case
    {
        const PresetAppGroup& preset;
        const char* id;
        const char* name;
        AppGroupBlockingType type;
    };
    const Case cases[] = {
        { PresetAppGroup::essentials(), "D30E32B9-2285-4386-A1C3-85A7EAF90333", "Essentials",
            AppGroupBlockingType::allow },
        { PresetAppGroup::distractions(), "5C374F68-AEB9-4542-8B22-05ACC8CA1B8C", "Distractions",
            AppGroupBlockingType::block },
        { PresetAppGroup::exceptions(), "8F5C2B1E-6A0D-4C3E-9B7A-2E4D1F0A7C55", "Exceptions",
            AppGroupBlockingType::allow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.preset.id, QUuid::fromString(QLatin1String(c.id)));
        // Malformed text parses to a null QUuid, so the comparison above would also hold if both
        // sides were null. This rules that out.
        EXPECT_FALSE(c.preset.id.isNull());
        EXPECT_EQ(c.preset.name, QLatin1String(c.name));
        EXPECT_EQ(c.preset.blockType, c.type);
    }
    // Exceptions is a preset with a fixed id and a reserved name, but it is not in the predefined
    // list.
    EXPECT_EQ(PresetAppGroup::predefined(),
        (std::vector { PresetAppGroup::essentials(), PresetAppGroup::distractions() }));
}

TEST(PresetAppGroup, ReservedNamesHoldStoredEnglishAndSpanishNames)
{
    // Three entries for a preset: the stored name, the English one and the Spanish one. The first
    // two are equal today and the list keeps the duplicate, so a later change to the English text
    // would not release the stored name.
    const QStringList expected { QStringLiteral("Essentials"), QStringLiteral("Essentials"),
        QStringLiteral("Esenciales"), QStringLiteral("Distractions"), QStringLiteral("Distractions"),
        QStringLiteral("Distracciones"), QStringLiteral("Exceptions"), QStringLiteral("Exceptions"),
        QStringLiteral("Excepciones") };
    EXPECT_EQ(PresetAppGroup::reservedNames(), expected);
}

TEST(PresetAppGroup, DisplayNameTranslatesPresetsOnly)
{
    const QUuid other = QUuid::fromString(QLatin1String("11111111-2222-3333-4444-555555555555"));
    {
        // The inner scope ends this guard before the Spanish one is made, so the two never
        // overlap.
        const LanguageGuard english(AppLanguage::en);
        // For a preset id the passed name is ignored; the id alone selects the text.
        EXPECT_EQ(
            PresetAppGroup::displayName(PresetAppGroup::exceptions().id, QStringLiteral("my typed name")),
            u"Exceptions");
        EXPECT_EQ(PresetAppGroup::displayName(other, QStringLiteral("Work")), u"Work");
    }
    const LanguageGuard spanish(AppLanguage::esLatin);
    EXPECT_EQ(PresetAppGroup::displayName(PresetAppGroup::exceptions().id, QStringLiteral("my typed name")),
        u"Excepciones");
    EXPECT_EQ(PresetAppGroup::displayName(PresetAppGroup::essentials().id, QStringLiteral("Essentials")),
        u"Esenciales");
    // A user's name that happens to be a text key still shows as typed.
    EXPECT_EQ(PresetAppGroup::displayName(other, QStringLiteral("presetAppGroup.essentials")),
        u"presetAppGroup.essentials");
    // Still under the Spanish guard, which lasts to the end of the test.
    EXPECT_EQ(localizedName(AppGroupBlockingType::block), u"Bloquear");
    EXPECT_EQ(localizedName(AppGroupBlockingType::allow), u"Permitir");
}

TEST(AppGroupBlockingType, RawValuesAndStrictDecoding)
{
    EXPECT_EQ(toString(AppGroupBlockingType::allow), u"allow");
    EXPECT_EQ(toJson(AppGroupBlockingType::block), QJsonValue(QStringLiteral("block")));
    EXPECT_EQ(appGroupBlockingTypeFromString(QStringLiteral("block")), AppGroupBlockingType::block);
    // Matching is exact, with no case folding. The string lookup reports a miss as nullopt, while
    // the JSON decoder throws both for an unknown string and for a value of the wrong type.
    EXPECT_EQ(appGroupBlockingTypeFromString(QStringLiteral("Block")), std::nullopt);
    EXPECT_EQ(appGroupBlockingTypeFromJson(QJsonValue(QStringLiteral("allow"))), AppGroupBlockingType::allow);
    EXPECT_THROW(appGroupBlockingTypeFromJson(QJsonValue(QStringLiteral("deny"))), AppDecodingError);
    EXPECT_THROW(appGroupBlockingTypeFromJson(QJsonValue(1)), AppDecodingError);
}

TEST(AppGroupRules, IsNameTaken)
{
    // The padding around the second name is deliberate: stored names may carry spaces and must
    // still collide.
    const QStringList existing { QStringLiteral("Work"), QStringLiteral("  Social Media ") };
    struct Case
    {
        const char* name;
        // The present name of the group being renamed, or nullopt when there is none to exempt.
        std::optional<QString> current;
        QStringList existing;
        bool taken;
    };
    // The exemption for the current name is tested on the untrimmed, case-sensitive text and wins
    // over both lists, so "Essentials" may stay "Essentials" although it is reserved. For other
    // input the trimmed, case-insensitive comparison decides: "Work " with current "Work" misses
    // the exemption, then trims to "Work" and is found in the existing names.
    const Case cases[] = {
        { "  essentials \n", std::nullopt, {}, true }, // reserved, trimmed, case ignored
        { "DISTRACTIONS", std::nullopt, {}, true },
        { "esenciales", std::nullopt, {}, true }, // Spanish names are reserved too
        { "Distracciones", std::nullopt, {}, true },
        { " excepciones", std::nullopt, {}, true },
        { "Essential", std::nullopt, {}, false },
        { "social media", std::nullopt, existing, true }, // existing names are trimmed too
        { "Work", QStringLiteral("Work"), existing, false }, // a group keeps its own name
        { "work", QStringLiteral("Work"), existing, true }, // only the exact name is exempt
        { "Work ", QStringLiteral("Work"), existing, true },
        { "Essentials", QStringLiteral("Essentials"), {}, false },
        { "Reading", QStringLiteral("Work"), existing, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppGroupRules::isNameTaken(QString::fromUtf8(c.name), c.current, c.existing), c.taken);
    }
    // This helper looks only at the list it is given; reserved names are not added to it.
    EXPECT_FALSE(AppGroupRules::containsName({}, QStringLiteral("Essentials")));
}

TEST(AppGroupRules, NameLengthCountsUserPerceivedCharacters)
{
    // Three emoji joined by two zero-width joiners: 8 UTF-16 units in a QString, yet one character
    // to the reader.
    const QString family = QString::fromUtf8(
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"); // ZWJ family
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB2\xF0\x9F\x87\xBD"); // regional indicator pair
    const QString accented = QStringLiteral("e") + QChar(0x0301); // e + combining acute
    const QString thumbs = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // with skin tone
    struct Case
    {
        QString name;
        int graphemes;
        bool valid;
    };
    // The valid range is 1 to 30 graphemes, so QString::size() can't stand in for the count.
    // Thirty families are 30 * 8 = 240 UTF-16 units and still valid. Twenty-nine accented letters
    // and a flag are 29 * 2 + 4 = 62 units but 30 graphemes.
    const Case cases[] = {
        { QString(), 0, false },
        { QString(30, u'a'), 30, true },
        { QString(31, u'a'), 31, false },
        { QString(31, u' '), 31, false }, // counted untrimmed
        { family, 1, true },
        { flag, 1, true },
        { accented, 1, true },
        { thumbs, 1, true },
        { family.repeated(30), 30, true },
        { family.repeated(31), 31, false },
        { accented.repeated(29) + flag, 30, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(graphemeCount(c.name), c.graphemes);
        EXPECT_EQ(AppGroupRules::isValidNameLength(c.name), c.valid);
    }
}

TEST(AppGroupRules, NormalizedDomain)
{
    const std::pair<const char*, const char*> cases[] = {
        { "  HTTPS://www.YouTube.com/watch?v=1  ", "youtube.com" },
        { "http://news.example.org", "news.example.org" },
        { "www.www.example.com", "www.example.com" },
        { "https://http://example.com", "example.com" }, // each prefix once, in order
        { "www.https://example.com", "https:" },
        { "/path/only", "" },
        { "\texample.com/\n", "example.com" },
        { "", "" },
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(AppGroupRules::normalizedDomain(QString::fromUtf8(input)), QString::fromUtf8(expected));
    }
}

TEST(AppGroupRules, IsValidDomain)
{
    // The check does no clean-up of its own: upper case and a trailing newline are refused,
    // although normalizedDomain would have removed both. The newline row also guards against a
    // pattern ending in a plain $, which in PCRE matches before a final newline.
    const std::pair<const char*, bool> cases[] = {
        { "example.com", true },
        { "my-site.co.uk", true },
        { "a.io", true },
        { "x1.example.dev", true },
        { "Example.com", false }, // upper case
        { "localhost", false }, // single label
        { "-bad.com", false }, // label starts with a hyphen
        { "bad-.com", false }, // label ends with a hyphen
        { "under_score.com", false }, // underscore
        { "example.c", false }, // final label too short
        { "example.c0m", false }, // final label has a digit
        { "example.com\n", false }, // the whole text must match
        { "", false },
    };
    for (const auto& [input, valid] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(AppGroupRules::isValidDomain(QString::fromUtf8(input)), valid);
    }
    // A label may have up to 63 characters, the DNS limit, so 63 passes and 64 fails.
    const QString longest = QString(63, u'a') + QStringLiteral(".com");
    EXPECT_TRUE(AppGroupRules::isValidDomain(longest));
    EXPECT_FALSE(AppGroupRules::isValidDomain(QString(64, u'a') + QStringLiteral(".com")));
}
