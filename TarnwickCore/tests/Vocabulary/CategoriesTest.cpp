/*
 * Pins the fixed ids of the two category vocabularies, which stored or exchanged data may hold, so
 * a changed number, UUID or name fails here. Tables run a category through its conversions in both
 * directions, and separate tests cover unknown input. Lookups ending in FromIntId or FromString
 * answer nullopt for a value they don't know, while the parse and FromJson functions throw
 * AppDecodingError, whose id names the kind of failure, the type and the property.
 */
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/ItemCategory.h"
#include "TarnwickCore/SessionActivityCategory.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Runs the callable and turns the outcome into text that can be compared: the id of the decoding
// error, or a marker that matches no real id when nothing is thrown. An exception of another type
// is not caught and fails the test by itself.
template <typename F> QString errorIdOf(F&& f)
{
    try {
        f();
    } catch (const AppDecodingError& e) {
        return e.id();
    }
    return QStringLiteral("<no error>");
}

// QUuid accepts either letter case and text without braces. Malformed text gives a null QUuid
// instead of an error, so a typo in a table shows up as a mismatch.
QUuid uuid(const char* text)
{
    return QUuid::fromString(QLatin1String(text));
}

} // namespace

TEST(SessionActivityCategory, IntIdsUuidsAndRawValues)
{
    using C = SessionActivityCategory;
    const std::tuple<C, int, const char*> cases[] = {
        { C::creativity, 1, "054B1EC8-B460-470C-94A2-F9158480CC1B" },
        { C::exercise, 2, "FBE208A4-A78C-4884-956A-8700E82D8950" },
        { C::meditation, 3, "F39C3DF8-7D99-4D8A-A257-E3ED9C656C05" },
        { C::reading, 4, "D1CB5354-CA14-4659-A9BB-B2FA48C268EC" },
        { C::sleeping, 5, "FF1C64D3-31B1-47A9-9A5A-AE5012A54159" },
        { C::productivity, 6, "0EA95136-D0AD-438C-8542-BEEDA6645B14" },
        { C::social, 7, "E9959A42-ED03-4E68-B196-64A78CEEFCB7" },
    };
    // Collects the table's categories so that the full list can be checked for both content and
    // order after the loop.
    std::vector<C> order;
    for (const auto& [category, id, raw] : cases) {
        SCOPED_TRACE(raw);
        order.push_back(category);
        EXPECT_EQ(intId(category), id);
        EXPECT_EQ(sessionActivityCategoryFromIntId(id), category);
        EXPECT_EQ(parseSessionActivityCategoryIntId(id), category);
        // For this type the raw value is the UUID text itself, written in upper case. Reading is
        // more lenient: the lower-case form is accepted below.
        EXPECT_EQ(toString(category), QLatin1String(raw));
        EXPECT_EQ(sessionActivityCategoryFromString(QString::fromLatin1(raw)), category);
        EXPECT_EQ(sessionActivityCategoryFromString(QString::fromLatin1(raw).toLower()), category);
        EXPECT_EQ(parseSessionActivityCategoryUuid(uuidOf(category)), category);
    }
    EXPECT_EQ(allSessionActivityCategories(), order);
    EXPECT_EQ(localizedName(C::productivity), u"Productivity");
}

TEST(SessionActivityCategory, UnknownValuesGiveNothingOrRaise)
{
    // 0 and 8 lie just outside the valid ids 1 to 7.
    for (const qint64 id : { 0, -1, 8 }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(sessionActivityCategoryFromIntId(id), std::nullopt);
        EXPECT_EQ(errorIdOf([&] { parseSessionActivityCategoryIntId(id); }),
            u"int_parse_failed_SessionActivityCategory_category (int)");
    }
    // The case's name is not its raw value, so it is refused. The UUID after it is well formed but
    // belongs to ItemCategory's phone.
    EXPECT_EQ(sessionActivityCategoryFromString(QStringLiteral("sleeping")), std::nullopt);
    EXPECT_EQ(sessionActivityCategoryFromString(QStringLiteral("5672C260-5D99-4626-BAF7-15F78C2C2789")),
        std::nullopt);
    // Caught by hand because the value carried by the error is checked as well as its id. Without
    // ADD_FAILURE a call that threw nothing would pass unnoticed.
    try {
        parseSessionActivityCategoryUuid(uuid("5672c260-5d99-4626-baf7-15f78c2c2789"));
        ADD_FAILURE() << "no error";
    } catch (const AppDecodingError& e) {
        EXPECT_EQ(e.id(), u"uuid_parse_failed_SessionActivityCategory_category (uuid)");
        // The UUID went in as lower case; the error reports it in upper case without braces.
        EXPECT_EQ(e.value(), u"5672C260-5D99-4626-BAF7-15F78C2C2789");
    }
}

TEST(ItemCategory, IdsUuidsAndOrder)
{
    using C = ItemCategory;
    // Here the raw value is a plain word and the UUID is a separate key. The UUID texts mix upper
    // and lower case, which does no harm because they are compared as QUuid values, not as
    // strings.
    const std::tuple<C, int, const char*, const char*> cases[] = {
        { C::phone, 1, "phone", "5672c260-5d99-4626-baf7-15f78c2c2789" },
        { C::consumables, 2, "consumables", "68defd60-dd1b-4681-b6e1-18e71a685967" },
        { C::vaping, 3, "vaping", "8E0C0C8A-5D4F-4E4E-8F8B-7F6C8C5B3A44" },
        { C::cigarettes, 4, "cigarettes", "F261AD72-2928-4C2A-BC8A-2B7B7A85D902" },
        { C::snus, 5, "snus", "9bc1e0cc-ca2a-4ec4-b105-0ae8719afcd6" },
        { C::alcohol, 6, "alcohol", "ad72d1a2-5b43-4d01-8fe1-eba66d1ee9ac" },
    };
    for (const auto& [category, id, raw, uuidText] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(intId(category), id);
        EXPECT_EQ(parseItemCategoryIntId(id), category);
        EXPECT_EQ(toString(category), QLatin1String(raw));
        EXPECT_EQ(itemCategoryFromString(QLatin1String(raw)), category);
        EXPECT_EQ(parseItemCategoryName(QLatin1String(raw)), category);
        EXPECT_EQ(uuidOf(category), uuid(uuidText));
        EXPECT_EQ(parseItemCategoryUuid(uuid(uuidText)), category);
    }
    // The list has its own order, which is not that of the int ids: consumables has id 2 but comes
    // fourth, after vaping (3) and cigarettes (4). Code must not derive one from the other.
    EXPECT_EQ(allItemCategories(),
        (std::vector { C::phone, C::vaping, C::cigarettes, C::consumables, C::snus, C::alcohol }));
}

TEST(ItemCategory, MigratedCategoriesCountAsPhone)
{
    EXPECT_EQ(parseItemCategoryName(QStringLiteral("screen_time")), ItemCategory::phone);
    EXPECT_EQ(parseItemCategoryName(QStringLiteral("sleeping")), ItemCategory::phone);
    // Retired UUIDs map to phone as the retired names do, so data holding either form still
    // decodes.
    EXPECT_EQ(parseItemCategoryUuid(uuid("2EACFDFE-4B19-4AC3-8ED5-7CFAA6E1A001")), ItemCategory::phone);
    EXPECT_EQ(parseItemCategoryUuid(uuid("9c5d9f13-3657-45a3-b8bb-8b4211b9d998")), ItemCategory::phone);
    EXPECT_EQ(itemCategoryFromJson(QJsonValue(QStringLiteral("screen_time"))), ItemCategory::phone);
    // Old raw values are accepted only when parsing names, not as raw values of current cases.
    EXPECT_EQ(itemCategoryFromString(QStringLiteral("screen_time")), std::nullopt);
}

TEST(ItemCategory, UnknownValuesRaise)
{
    // The parse call is stored as a function so that calls with different argument types can share
    // one table.
    struct Case
    {
        std::function<void()> parse;
        const char* id;
    };
    // The int ids 0 and 7 border the valid range 1 to 6. Names are case sensitive, so "Phone"
    // fails. JSON input has two separate failures: a string that names no category gives
    // string_parse_failed, a value that is not a string gives invalid_property. The last UUID is
    // valid, but it is creativity from SessionActivityCategory.
    const Case cases[] = {
        { [] { parseItemCategoryIntId(0); }, "int_parse_failed_ItemCategory_category (int)" },
        { [] { parseItemCategoryIntId(7); }, "int_parse_failed_ItemCategory_category (int)" },
        { [] { parseItemCategoryName(QStringLiteral("Phone")); },
            "string_parse_failed_ItemCategory_category (name string)" },
        { [] { parseItemCategoryName(QString()); },
            "string_parse_failed_ItemCategory_category (name string)" },
        { [] { itemCategoryFromJson(QJsonValue(QStringLiteral("gum"))); },
            "string_parse_failed_ItemCategory_category (name string)" },
        { [] { itemCategoryFromJson(QJsonValue(1)); },
            "invalid_property_ItemCategory_category (name string)" },
        { [] { parseItemCategoryUuid(uuid("054b1ec8-b460-470c-94a2-f9158480cc1b")); },
            "uuid_parse_failed_ItemCategory_category (uuid)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(errorIdOf(c.parse), QLatin1String(c.id));
    }
}
