/*
 * Converts times and sets between the time-limit state and its JSON form. Reading is strict: one
 * value of the wrong type or range fails the whole read instead of being skipped. Writing sorts
 * the sets first, because a QSet has no fixed order.
 */
#include "TarnwickApp/TimeLimits/TimeLimitJson.h"

#include "TarnwickCore/CoreErrors.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::timelimitjson {
namespace {

// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 timeLimitReferenceDateMs = 978307200000LL;

} // namespace

double secondsSinceReferenceDate(const QDateTime& time)
{
    // Keeps milliseconds as the fraction: 978307201500 ms gives 1.5. Times before 2001 come out
    // negative.
    return double(time.toMSecsSinceEpoch() - timeLimitReferenceDateMs) / 1000.0;
}

QDateTime referenceDate(const JsonReader& reader, const QString& key)
{
    const double seconds = reader.number(key);
    const std::optional<QDateTime> date = dateFromSecondsSince(timeLimitReferenceDateMs, seconds);
    // The dereference below relies on failInvalid() not returning when there is no date.
    if (!date)
        reader.failInvalid(key, jsonText(reader.object().value(key)));
    return *date;
}

JsonReader objectReader(const QJsonValue& value, const QString& model, const QString& property)
{
    if (!value.isObject())
        throw AppDecodingError::invalidProperty(model, property, jsonText(value));
    return JsonReader(value.toObject(), model);
}

QSet<qint64> integerSet(const JsonReader& reader, const QString& key)
{
    QSet<qint64> values;
    for (const QJsonValue& item : reader.array(key)) {
        const std::optional<qint64> value = jsonInteger(item);
        if (!value)
            reader.failInvalid(key, jsonText(item));
        // Duplicates in the array collapse without an error: [2, 2, 7] reads as {2, 7}.
        values.insert(*value);
    }
    return values;
}

QSet<QString> stringSet(const JsonReader& reader, const QString& key)
{
    QSet<QString> values;
    for (const QJsonValue& item : reader.array(key)) {
        if (!item.isString())
            reader.failInvalid(key, jsonText(item));
        values.insert(item.toString());
    }
    return values;
}

QJsonArray toArray(const QSet<qint64>& values)
{
    // Sorted, so equal states write equal bytes.
    QList<qint64> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray array;
    for (const qint64 value : sorted)
        array.append(value);
    return array;
}

QJsonArray toArray(const QSet<QString>& values)
{
    QStringList sorted(values.begin(), values.end());
    // The default sort is case-sensitive and ignores the locale, so the order is the same on every
    // computer.
    sorted.sort();
    return QJsonArray::fromStringList(sorted);
}

} // namespace tarnwick::timelimitjson
