/*
 * Converts entity values to the QVariants bound into SQL and back again. The from functions turn
 * an absent value into a null of the column's type, and the to functions return nothing for a null
 * or for a value of another type. forColumn applies the same storage forms to fetch filters, so
 * comparisons match what was written.
 */
#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick::storevalue {

QVariant fromUuid(const std::optional<QUuid>& value)
{
    return value ? QVariant(uuidString(*value)) : QVariant(QMetaType::fromType<QString>());
}

QVariant fromText(const std::optional<QString>& value)
{
    // The driver binds a null QString as SQL null; an empty text must stay a value.
    if (!value)
        return QVariant(QMetaType::fromType<QString>());
    return value->isNull() ? QVariant(QStringLiteral("")) : QVariant(*value);
}

QVariant fromBinary(const std::optional<QByteArray>& value)
{
    // An empty byte array is still a value: it must not read back as absent.
    if (!value)
        return QVariant(QMetaType::fromType<QByteArray>());
    return value->isNull() ? QVariant(QByteArray("")) : QVariant(*value);
}

QVariant fromDate(const std::optional<QDateTime>& value)
{
    // An invalid date is stored as null and so reads back as absent.
    if (!value || !value->isValid())
        return QVariant(QMetaType::fromType<qlonglong>());
    // Only the instant is kept: 1.5 seconds after the epoch is stored as 1500, and toDate returns
    // it in UTC whatever zone it had.
    return QVariant(qlonglong(value->toMSecsSinceEpoch()));
}

QVariant fromInt64(const std::optional<qint64>& value)
{
    return value ? QVariant(qlonglong(*value)) : QVariant(QMetaType::fromType<qlonglong>());
}

std::optional<QUuid> toUuid(const QVariant& value)
{
    // The type check is strict: a number in a text column gives no value rather than being
    // converted.
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return parseUuid(value.toString());
}

std::optional<QString> toText(const QVariant& value)
{
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QByteArray> toBinary(const QVariant& value)
{
    if (value.isNull() || value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QByteArray bytes = value.toByteArray();
    // Turns a null array into an empty one, so a stored empty value stays distinct from an absent
    // one.
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

std::optional<QDateTime> toDate(const QVariant& value)
{
    if (value.isNull() || value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

std::optional<qint64> toInt64(const QVariant& value)
{
    if (value.isNull() || value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value.toLongLong();
}

QVariant forColumn(AttributeType type, const QVariant& value)
{
    // Null stays null, which the IS comparison in an equality filter matches against empty
    // columns.
    if (value.isNull())
        return value;
    switch (type) {
    case AttributeType::uuid:
        if (value.typeId() == QMetaType::QUuid)
            return fromUuid(value.toUuid());
        // Anything but a QUuid passes unchanged, so text must already have the stored spelling to
        // match.
        return value;
    case AttributeType::date:
        if (value.typeId() == QMetaType::QDateTime)
            return fromDate(value.toDateTime());
        return value;
    case AttributeType::boolean:
        // Booleans are compared as integers: true becomes 1 and false 0.
        return QVariant(int(value.toBool() ? 1 : 0));
    case AttributeType::text:
    case AttributeType::binary:
    case AttributeType::int32:
    case AttributeType::int64:
        return value;
    }
    return value;
}

} // namespace tarnwick::storevalue
