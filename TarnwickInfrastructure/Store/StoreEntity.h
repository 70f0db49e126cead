#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <concepts>
#include <optional>
#include <span>
#include <variant>

namespace tarnwick {

// How an attribute is kept in its SQLite column.
enum class AttributeType
{
    uuid, // TEXT, upper-case hyphenated
    text, // TEXT
    binary, // BLOB
    date, // INTEGER, milliseconds since the epoch (UTC)
    boolean, // INTEGER 0 or 1, never null
    int32, // INTEGER, never null
    int64, // INTEGER, may be null
};

// A member of an entity class bound to its column. Object-valued attributes are optional;
// Boolean and 32-bit integer attributes are plain scalars.
template <typename Entity> struct EntityAttribute
{
    using Field = std::variant<std::optional<QUuid> Entity::*, std::optional<QString> Entity::*,
        std::optional<QByteArray> Entity::*, std::optional<QDateTime> Entity::*, bool Entity::*,
        qint32 Entity::*, std::optional<qint64> Entity::*>;

    const char* name;
    Field field;

    AttributeType type() const { return AttributeType(field.index()); }
};

// An entity class of a local store: a value type whose rows live in the table named `entityName`,
// with an optional UUID `id` that identifies a row.
template <typename Entity>
concept StoreEntity = requires(const Entity& entity)
{
    {
        Entity::entityName
        } -> std::convertible_to<const char*>;
    {
        Entity::attributes()
        } -> std::convertible_to<std::span<const EntityAttribute<Entity>>>;
    {
        entity.id
        } -> std::convertible_to<std::optional<QUuid>>;
};

namespace storevalue {

// The column value of an attribute, null for an absent one.
QVariant fromUuid(const std::optional<QUuid>& value);
QVariant fromText(const std::optional<QString>& value);
QVariant fromBinary(const std::optional<QByteArray>& value);
QVariant fromDate(const std::optional<QDateTime>& value);
QVariant fromInt64(const std::optional<qint64>& value);

// A column value read back; a value of the wrong kind reads as absent.
std::optional<QUuid> toUuid(const QVariant& value);
std::optional<QString> toText(const QVariant& value);
std::optional<QByteArray> toBinary(const QVariant& value);
std::optional<QDateTime> toDate(const QVariant& value);
std::optional<qint64> toInt64(const QVariant& value);

// Converts a caller's value (QUuid, QDateTime, bool, ...) to the column form of `type`.
QVariant forColumn(AttributeType type, const QVariant& value);

} // namespace storevalue

template <StoreEntity Entity>
QVariant attributeValue(const Entity& entity, const EntityAttribute<Entity>& attribute)
{
    using namespace storevalue;
    return std::visit(
        [&](auto member) -> QVariant {
            const auto& value = entity.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::optional<QUuid>>)
                return fromUuid(value);
            else if constexpr (std::is_same_v<T, std::optional<QString>>)
                return fromText(value);
            else if constexpr (std::is_same_v<T, std::optional<QByteArray>>)
                return fromBinary(value);
            else if constexpr (std::is_same_v<T, std::optional<QDateTime>>)
                return fromDate(value);
            else if constexpr (std::is_same_v<T, bool>)
                return QVariant(int(value ? 1 : 0));
            else if constexpr (std::is_same_v<T, qint32>)
                return QVariant(int(value));
            else
                return fromInt64(value);
        },
        attribute.field);
}

template <StoreEntity Entity>
void setAttributeValue(Entity& entity, const EntityAttribute<Entity>& attribute, const QVariant& column)
{
    using namespace storevalue;
    std::visit(
        [&](auto member) {
            auto& value = entity.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::optional<QUuid>>)
                value = toUuid(column);
            else if constexpr (std::is_same_v<T, std::optional<QString>>)
                value = toText(column);
            else if constexpr (std::is_same_v<T, std::optional<QByteArray>>)
                value = toBinary(column);
            else if constexpr (std::is_same_v<T, std::optional<QDateTime>>)
                value = toDate(column);
            else if constexpr (std::is_same_v<T, bool>)
                value = !column.isNull() && column.toLongLong() != 0;
            else if constexpr (std::is_same_v<T, qint32>)
                value = column.isNull() ? 0 : qint32(column.toLongLong());
            else
                value = toInt64(column);
        },
        attribute.field);
}

} // namespace tarnwick
