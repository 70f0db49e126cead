/*
 * Writes an ItemCategory as an integer id, a raw value or a UUID, and reads each of those forms
 * back. One constant table in enum order is the source: the text and UUID writers index it, and
 * the parsers use it directly or through maps built from it and the migrated list on first use.
 * Migrated identifiers are accepted by the UUID and name parsers but never written, so an old
 * value that is read and saved again becomes its current category.
 */
#include "TarnwickCore/ItemCategory.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

#include <QHash>
#include <array>

namespace tarnwick {
namespace {

// One row of the table. The strings are literals, so the pointers stay valid for the whole run.
struct ItemCategoryEntry
{
    ItemCategory category;
    const char* rawValue;
    const char* uuid;
};

// In declaration order: the position plus one is the integer id.
constexpr std::array<ItemCategoryEntry, 6> entries { {
    { ItemCategory::phone, "phone", "5672c260-5d99-4626-baf7-15f78c2c2789" },
    { ItemCategory::consumables, "consumables", "68defd60-dd1b-4681-b6e1-18e71a685967" },
    { ItemCategory::vaping, "vaping", "8E0C0C8A-5D4F-4E4E-8F8B-7F6C8C5B3A44" },
    { ItemCategory::cigarettes, "cigarettes", "F261AD72-2928-4C2A-BC8A-2B7B7A85D902" },
    { ItemCategory::snus, "snus", "9bc1e0cc-ca2a-4ec4-b105-0ae8719afcd6" },
    { ItemCategory::alcohol, "alcohol", "ad72d1a2-5b43-4d01-8fe1-eba66d1ee9ac" },
} };

// There is no range check: the argument must be a declared enumerator, and the rows must keep the
// enum's order. A row out of place would give one category the raw value and UUID of another.
const ItemCategoryEntry& itemCategoryEntryOf(ItemCategory category)
{
    return entries[std::size_t(category)];
}

// Current raw values have no map here, because parseItemCategoryName finds them by scanning the
// table.
struct Maps
{
    QHash<QUuid, ItemCategory> byUuid;
    QHash<QUuid, ItemCategory> byOldUuid;
    QHash<QString, ItemCategory> byOldRawValue;
};

// Built on the first call and unchanged afterwards; the language makes the initialisation of a
// local static thread-safe.
const Maps& maps()
{
    static const Maps m = [] {
        Maps result;
        for (const ItemCategoryEntry& entry : entries)
            result.byUuid.insert(QUuid::fromString(QLatin1String(entry.uuid)), entry.category);
        for (const MigratedItemCategory& migrated : migratedItemCategories()) {
            result.byOldUuid.insert(migrated.uuid, migrated.newCategory);
            result.byOldRawValue.insert(migrated.rawValue, migrated.newCategory);
        }
        return result;
    }();
    return m;
}

QString itemCategoryModel()
{
    return QStringLiteral("ItemCategory");
}

} // namespace

// This is not the id order: vaping stands second here, yet its id is 3. An id must come from
// intId(), not from a position in this list.
const std::vector<ItemCategory>& allItemCategories()
{
    static const std::vector<ItemCategory> all { ItemCategory::phone, ItemCategory::vaping,
        ItemCategory::cigarettes, ItemCategory::consumables, ItemCategory::snus, ItemCategory::alcohol };
    return all;
}

const std::vector<MigratedItemCategory>& migratedItemCategories()
{
    static const std::vector<MigratedItemCategory> list {
        { QUuid::fromString(QLatin1String("2EACFDFE-4B19-4AC3-8ED5-7CFAA6E1A001")),
            QStringLiteral("screen_time"), ItemCategory::phone },
        { QUuid::fromString(QLatin1String("9C5D9F13-3657-45A3-B8BB-8B4211B9D998")),
            QStringLiteral("sleeping"), ItemCategory::phone },
    };
    return list;
}

QString toString(ItemCategory category)
{
    return QString::fromLatin1(itemCategoryEntryOf(category).rawValue);
}

QUuid uuidOf(ItemCategory category)
{
    return QUuid::fromString(QLatin1String(itemCategoryEntryOf(category).uuid));
}

// vaping has enumerator value 2, so its id is 3, and parseItemCategoryIntId turns 3 back into row
// 2. An enumerator inserted before it would change that id.
int intId(ItemCategory category)
{
    return int(category) + 1;
}

std::optional<ItemCategory> itemCategoryFromString(const QString& raw)
{
    for (const ItemCategoryEntry& entry : entries) {
        if (raw == QLatin1String(entry.rawValue))
            return entry.category;
    }
    return std::nullopt;
}

ItemCategory parseItemCategoryIntId(qint64 id)
{
    // The bounds are tested before the index is formed, so 0, a negative id or 7 throws instead of
    // reaching outside the table.
    if (id < 1 || id > qint64(entries.size()))
        throw AppDecodingError::intParseFailed(itemCategoryModel(), QStringLiteral("category (int)"), id);
    return entries[std::size_t(id - 1)].category;
}

// QUuid compares values, not text, so the mixed letter case in the table does not matter.
ItemCategory parseItemCategoryUuid(const QUuid& id)
{
    const Maps& m = maps();
    if (const auto it = m.byOldUuid.constFind(id); it != m.byOldUuid.constEnd())
        return it.value();
    if (const auto it = m.byUuid.constFind(id); it != m.byUuid.constEnd())
        return it.value();
    throw AppDecodingError::uuidParseFailed(
        itemCategoryModel(), QStringLiteral("category (uuid)"), uuidString(id));
}

// "sleeping" gives phone through the old names and "snus" is found in the table, while "Snus"
// throws because both lookups are case-sensitive.
ItemCategory parseItemCategoryName(const QString& name)
{
    const Maps& m = maps();
    if (const auto it = m.byOldRawValue.constFind(name); it != m.byOldRawValue.constEnd())
        return it.value();
    if (const auto category = itemCategoryFromString(name))
        return *category;
    throw AppDecodingError::stringParseFailed(
        itemCategoryModel(), QStringLiteral("category (name string)"), name);
}

ItemCategory itemCategoryFromJson(const QJsonValue& json)
{
    if (!json.isString())
        throw AppDecodingError::invalidProperty(
            itemCategoryModel(), QStringLiteral("category (name string)"), jsonText(json));
    return parseItemCategoryName(json.toString());
}

QJsonValue toJson(ItemCategory category)
{
    return toString(category);
}

} // namespace tarnwick
