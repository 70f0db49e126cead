#pragma once

#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace tarnwick {

// What the user keeps away during a session. Travels as an integer id (1-6, declaration order) or as
// its raw value, and is identified by a fixed UUID.
enum class ItemCategory
{
    phone,
    consumables,
    vaping,
    cigarettes,
    snus,
    alcohol
};

// A category that existed before and now counts as a current one.
struct MigratedItemCategory
{
    QUuid uuid;
    QString rawValue;
    ItemCategory newCategory;

    bool operator==(const MigratedItemCategory&) const = default;
};

// The list order: phone, vaping, cigarettes, consumables, snus, alcohol.
const std::vector<ItemCategory>& allItemCategories();
const std::vector<MigratedItemCategory>& migratedItemCategories();

QString toString(ItemCategory category);
QUuid uuidOf(ItemCategory category);
int intId(ItemCategory category);

// Exact raw values of the current categories only (also the coding-key form).
std::optional<ItemCategory> itemCategoryFromString(const QString& raw);
// These raise AppDecodingError (intParseFailed / uuidParseFailed / stringParseFailed). The UUID and
// name forms also accept the migrated categories' old UUIDs and raw values.
ItemCategory parseItemCategoryIntId(qint64 id);
ItemCategory parseItemCategoryUuid(const QUuid& id);
ItemCategory parseItemCategoryName(const QString& name);
// A JSON string read with parseItemCategoryName; another JSON type raises invalidProperty.
ItemCategory itemCategoryFromJson(const QJsonValue& json);
QJsonValue toJson(ItemCategory category);

} // namespace tarnwick
