/*
 * Pins down how analytics values are written to JSON and read back, how they compare, hash and
 * turn into text, and which limits apply to parameters and event names. The JSON reading goes
 * through readJson, which parses the text and hands the result to the value type, so parser and
 * kind rules are tested together. Tables of cases drive the larger tests, and a trace label or the
 * streamed name tells which row failed. The last test covers the vocabulary of features,
 * permission results and screen-view sources.
 */
#include "TarnwickAnalytics/AnalyticsEventRules.h"
#include "TarnwickAnalytics/AnalyticsNames.h"
#include "TarnwickAnalytics/AnalyticsScreenViewSource.h"
#include "TarnwickAnalytics/AnalyticsValue.h"
#include "TarnwickCore/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Text that does not parse is reported as a failure and then read as null. A test that expects no
// value therefore cannot pass on a mere syntax error.
std::optional<AnalyticsValue> readJson(const QByteArray& text)
{
    const std::optional<QJsonValue> value = parseJsonValue(text);
    EXPECT_TRUE(value) << text.constData();
    return AnalyticsValue::fromJson(value.value_or(QJsonValue()));
}

// json is both the exact text expected from writing and the input for reading. readBack is
// separate from value because a whole double returns as an integer.
struct JsonCase
{
    const char* label;
    AnalyticsValue value;
    const char* json;
    AnalyticsValue readBack;
};

} // namespace

TEST(AnalyticsValueJson, WritesTheBareValueAndReadsItBackByTheKindRules)
{
    // The rows sit at the edges of the numeric kinds: 2^53 + 1 survives if it is read as an
    // integer, 1e20 lies outside the qint64 range and stays a double, and 2.0 is written without a
    // fraction, so it cannot be told from the integer 2 afterwards.
    const JsonCase cases[] = {
        { "int", AnalyticsValue(qint64(2)), "2", AnalyticsValue(qint64(2)) },
        { "negative int", AnalyticsValue(qint64(-17)), "-17", AnalyticsValue(qint64(-17)) },
        { "int beyond 2^53", AnalyticsValue(qint64(9007199254740993LL)), "9007199254740993",
            AnalyticsValue(qint64(9007199254740993LL)) },
        { "int64 max", AnalyticsValue(std::numeric_limits<qint64>::max()), "9223372036854775807",
            AnalyticsValue(std::numeric_limits<qint64>::max()) },
        { "int64 min", AnalyticsValue(std::numeric_limits<qint64>::min()), "-9223372036854775808",
            AnalyticsValue(std::numeric_limits<qint64>::min()) },
        { "whole double", AnalyticsValue(2.0), "2", AnalyticsValue(qint64(2)) },
        { "whole double 2^53", AnalyticsValue(9007199254740992.0), "9007199254740992",
            AnalyticsValue(qint64(9007199254740992LL)) },
        { "fractional double", AnalyticsValue(2.5), "2.5", AnalyticsValue(2.5) },
        { "shortest double", AnalyticsValue(0.1), "0.1", AnalyticsValue(0.1) },
        { "double beyond int64", AnalyticsValue(1e20), "1e+20", AnalyticsValue(1e20) },
        { "tiny double", AnalyticsValue(1.5e-7), "1.5e-07", AnalyticsValue(1.5e-7) },
        { "true", AnalyticsValue(true), "true", AnalyticsValue(true) },
        { "false", AnalyticsValue(false), "false", AnalyticsValue(false) },
        { "digit text", AnalyticsValue("2"), "\"2\"", AnalyticsValue("2") },
        { "escaped text", AnalyticsValue(QStringLiteral("a\"b\\c\nd\x01")), "\"a\\\"b\\\\c\\nd\\u0001\"",
            AnalyticsValue(QStringLiteral("a\"b\\c\nd\x01")) },
        { "non-ASCII text", AnalyticsValue(QStringLiteral("año 🌱")), "\"año 🌱\"",
            AnalyticsValue(QStringLiteral("año 🌱")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Compared byte for byte, so the exponent form (1e+20, 1.5e-07), the escapes and the
        // unescaped UTF-8 are all part of the format.
        EXPECT_EQ(c.value.jsonText(), QByteArray(c.json));
        const auto read = readJson(c.json);
        ASSERT_TRUE(read.has_value());
        // Equality already separates the kinds, but this check makes a wrong kind plain in the
        // failure output.
        EXPECT_EQ(read->kind(), c.readBack.kind());
        EXPECT_EQ(*read, c.readBack);
    }
}

TEST(AnalyticsValueJson, ReadsNumbersByValueAndRejectsContainersAndNull)
{
    // The value decides, not the spelling: 2.0 and 1e3 have no fractional part and fit in 64 bits,
    // so they become the integers 2 and 1000.
    EXPECT_EQ(*readJson("2.0"), AnalyticsValue(qint64(2)));
    EXPECT_EQ(*readJson("1e3"), AnalyticsValue(qint64(1000)));
    // This is 2^64, twice the first value beyond qint64, so it has to stay a double.
    const auto tooBig = readJson("18446744073709551616");
    ASSERT_TRUE(tooBig);
    EXPECT_TRUE(tooBig->isReal());
    EXPECT_FALSE(readJson("null"));
    EXPECT_FALSE(readJson("[1]"));
    EXPECT_FALSE(readJson("{}"));
}

TEST(AnalyticsValueJson, NonFiniteDoublesStayReadableJson)
{
    // JSON has no NaN. The test leaves open what is written instead and asks just that it parses.
    const QByteArray text = AnalyticsValue(std::nan("")).jsonText();
    EXPECT_TRUE(parseJsonValue(text));
}

TEST(AnalyticsValue, KindsStayApartInEqualityAndHashing)
{
    // Kind counts before value, so integer 1, double 1.0 and true are different values although
    // plain C++ comparison would call them equal.
    EXPECT_NE(AnalyticsValue(1), AnalyticsValue(1.0));
    EXPECT_NE(AnalyticsValue(true), AnalyticsValue(1));
    EXPECT_EQ(AnalyticsValue(0.0), AnalyticsValue(-0.0));
    // Values that compare equal must hash equal, or a QSet could hold both. The two zeros differ
    // in their sign bit, so hashing the raw bits would break this.
    EXPECT_EQ(qHash(AnalyticsValue(0.0)), qHash(AnalyticsValue(-0.0)));
    EXPECT_NE(AnalyticsValue(std::nan("")), AnalyticsValue(std::nan("")));
    // Canonically equivalent texts: precomposed and combining forms.
    const AnalyticsValue composed(QStringLiteral("\u00e9"));
    // One code unit against two: a plain QString comparison would call these different, so
    // equality and hash both have to allow for Unicode normalization.
    const AnalyticsValue decomposed(QStringLiteral("e\u0301"));
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(qHash(composed), qHash(decomposed));

    // Three entries but two values: the repeated integer 1 collapses, while 1.0 stays beside it.
    QSet<AnalyticsValue> set { AnalyticsValue(1), AnalyticsValue(1.0), AnalyticsValue(1) };
    EXPECT_EQ(set.size(), 2);
}

TEST(AnalyticsValue, TextConversionKeepsTheFractionOfWholeDoubles)
{
    // Unlike the JSON form, where a whole double loses its fraction, the text keeps ".0" and so
    // still shows the kind.
    EXPECT_EQ(AnalyticsValue(3.0).text(), u"3.0");
    EXPECT_EQ(AnalyticsValue(0.5).text(), u"0.5");
    EXPECT_EQ(AnalyticsValue(3).text(), u"3");
    EXPECT_EQ(AnalyticsValue(false).text(), u"false");
}

TEST(AnalyticsValue, CompactDropsAbsentEntries)
{
    EXPECT_TRUE(compactAnalyticsParameters({}).isEmpty());
    EXPECT_TRUE(compactAnalyticsParameters({ { QStringLiteral("a"), std::nullopt } }).isEmpty());
    // Zero is a value, not an absence, so b survives while a is dropped together with its key.
    const auto result = compactAnalyticsParameters(
        { { QStringLiteral("a"), std::nullopt }, { QStringLiteral("b"), AnalyticsValue(0) } });
    EXPECT_EQ(result.keys(), QStringList { QStringLiteral("b") });
}

TEST(AnalyticsEventRules, KeepsTheFirst25KeysInAscendingOrder)
{
    AnalyticsParameters parameters;
    // Zero padding makes text order match number order; without it k10 would sort before k2. The
    // 26 keys run from k00 to k25, so k25 is the one beyond the limit.
    for (int i = 0; i < 26; ++i)
        parameters.insert(QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')), i);
    const auto kept = AnalyticsEventRules::sanitizedParameters(parameters);
    EXPECT_EQ(kept.size(), 25);
    EXPECT_FALSE(kept.contains(QStringLiteral("k25")));
    // Exactly 25 entries are within the limit and must come back unchanged.
    parameters.remove(QStringLiteral("k25"));
    EXPECT_EQ(AnalyticsEventRules::sanitizedParameters(parameters), parameters);
}

TEST(AnalyticsEventRules, CutsTextsAt100UserPerceivedCharacters)
{
    const QString family = QStringLiteral("👨‍👩‍👧"); // one grapheme, several code units
    const QString accented = QStringLiteral("e\u0301");
    struct Case
    {
        const char* label;
        QString unit;
        int count;
        int expected;
    };
    // A family is eight UTF-16 units, so 100 of them are 800 units long and must still pass whole.
    // A cut at 100 code units would leave twelve and a half. With 101, exactly one complete
    // character goes.
    const Case cases[] = {
        { "ascii 100", QStringLiteral("a"), 100, 100 },
        { "ascii 101", QStringLiteral("a"), 101, 100 },
        { "emoji 100", family, 100, 100 },
        { "emoji 101", family, 101, 100 },
        { "combining 101", accented, 101, 100 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString text = c.unit.repeated(c.count);
        const auto cut = AnalyticsEventRules::sanitizedValue(AnalyticsValue(text));
        EXPECT_EQ(*cut.stringValue(), c.unit.repeated(c.expected));
    }
    // The limit concerns text length; large numbers such as 2^60 and 1e300 pass through unchanged.
    EXPECT_EQ(AnalyticsEventRules::sanitizedValue(AnalyticsValue(qint64(1) << 60)),
        AnalyticsValue(qint64(1) << 60));
    EXPECT_EQ(AnalyticsEventRules::sanitizedValue(AnalyticsValue(1e300)), AnalyticsValue(1e300));
}

TEST(AnalyticsEventRules, EventNames)
{
    // A valid name has 1 to 40 characters and starts with a lower-case ASCII letter. The rows lie
    // on both sides of the length limit, and the others show a leading digit or underscore, upper
    // case, a hyphen, a space and a non-ASCII letter each being refused.
    const std::pair<QString, bool> cases[] = {
        { QStringLiteral("app_opened"), true },
        { QStringLiteral("a"), true },
        { QStringLiteral("a").repeated(40), true },
        { QStringLiteral("a").repeated(41), false },
        { QString(), false },
        { QStringLiteral("1app"), false },
        { QStringLiteral("_app"), false },
        { QStringLiteral("App"), false },
        { QStringLiteral("app-opened"), false },
        { QStringLiteral("app opened"), false },
        { QStringLiteral("añadir"), false },
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(AnalyticsEventRules::isValidEventName(name), valid) << name.toStdString();
}

TEST(AnalyticsVocabulary, NamesCompareByTextAndResultsParseExactly)
{
    // A feature is identified by its text, so one built from a string equals the named one, and
    // the hashes have to agree as well.
    EXPECT_EQ(AnalyticsFeature(QStringLiteral("timed_session")), AnalyticsFeature::timedSession());
    EXPECT_EQ(
        qHash(AnalyticsFeature(QStringLiteral("timed_session"))), qHash(AnalyticsFeature::timedSession()));
    EXPECT_EQ(
        analyticsPermissionResultFromString(QStringLiteral("skipped")), AnalyticsPermissionResult::skipped);
    // The match is exact, so a capital G or an empty string gives no result instead of a default.
    EXPECT_FALSE(analyticsPermissionResultFromString(QStringLiteral("Granted")));
    EXPECT_FALSE(analyticsPermissionResultFromString(QString()));

    struct Screen : AnalyticsScreen
    {
        QString name() const override { return QStringLiteral("home"); }
    };
    EXPECT_EQ(AnalyticsScreenViewSource::navigation().analyticsName(), u"navigation");
    // The screen navigated from travels beside the source name, not in it, so both forms report
    // the same text.
    EXPECT_EQ(AnalyticsScreenViewSource::navigation(Screen()).analyticsName(), u"navigation");
    EXPECT_EQ(AnalyticsScreenViewSource::tabBar().analyticsName(), u"tab_bar");
    EXPECT_EQ(AnalyticsScreenViewSource::menuBar().analyticsName(), u"menu_bar");
}
