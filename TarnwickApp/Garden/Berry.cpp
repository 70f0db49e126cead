/*
 * Turns berries into JSON and back, and works out their size class, weight and hash. Reading is
 * strict for id, kind, source, day and ripenedAt, whose faults throw AppDecodingError with the
 * model name and key; spot, note and dev fall back to defaults instead. Times cross the boundary
 * as seconds from the 2001 reference date, through one pair of functions that the bush state uses
 * as well.
 */
#include "TarnwickApp/Garden/Berry.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnwick {

namespace {

// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 referenceDateMs = 978307200000LL;
const QString model = QStringLiteral("Berry");

// Tells an absent or null key apart from an unusable value: the first throws missingProperty,
// while a text, or a number outside the supported years, throws invalidProperty with the value
// quoted.
QDateTime requiredDate(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        throw AppDecodingError::missingProperty(model, key);
    const std::optional<QDateTime> date
        = value.isDouble() ? berryDateFromReferenceSeconds(value.toDouble()) : std::nullopt;
    if (!date)
        throw AppDecodingError::invalidProperty(model, key, jsonText(value));
    return *date;
}

QString requiredString(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        throw AppDecodingError::missingProperty(model, key);
    if (!value.isString())
        throw AppDecodingError::invalidProperty(model, key, jsonText(value));
    return value.toString();
}

// A whole number in the int range, or nothing.
std::optional<int> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested on the double because converting one that does not fit an int is
    // undefined. 3.0 passes as 3, while 3.5 and NaN fail the first test.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

} // namespace

QString toString(BerrySize size)
{
    switch (size) {
    case BerrySize::small:
        return QStringLiteral("small");
    case BerrySize::medium:
        return QStringLiteral("medium");
    case BerrySize::massive:
        return QStringLiteral("massive");
    }
    // Reached just for a number cast to BerrySize that matches no enumerator.
    return {};
}

std::optional<BerrySize> berrySizeFromString(const QString& raw)
{
    // Compares with toString's own texts, so both directions share one spelling; the match is
    // case-sensitive, and "Small" gives nothing.
    for (BerrySize size : allBerrySizes()) {
        if (toString(size) == raw)
            return size;
    }
    return std::nullopt;
}

const QList<BerrySize>& allBerrySizes()
{
    static const QList<BerrySize> sizes { BerrySize::small, BerrySize::medium, BerrySize::massive };
    return sizes;
}

BerrySize berrySizeForCount(int count)
{
    // Zero and negative counts land here too.
    if (count < 2)
        return BerrySize::small;
    if (count < 6)
        return BerrySize::medium;
    return BerrySize::massive;
}

double berrySecondsSinceReferenceDate(const QDateTime& time)
{
    // Subtracts whole milliseconds before dividing, which keeps the fraction exact to the
    // millisecond: 978307201500 gives 1.5.
    return double(time.toMSecsSinceEpoch() - referenceDateMs) / 1000.0;
}

std::optional<QDateTime> berryDateFromReferenceSeconds(double seconds)
{
    return dateFromSecondsSince(referenceDateMs, seconds);
}

qint64 Berry::weight() const
{
    // The count is widened before multiplying, so the product is formed in 64 bits.
    return qint64(count) * berrykind::grams(kind());
}

QJsonObject Berry::toJson() const
{
    QJsonObject object {
        { QStringLiteral("id"), uuidString(id) },
        { QStringLiteral("kind"), kindRaw },
        { QStringLiteral("source"), sourceRaw },
        { QStringLiteral("day"), day },
        { QStringLiteral("ripenedAt"), berrySecondsSinceReferenceDate(ripenedAt) },
        { QStringLiteral("spot"), spot },
        { QStringLiteral("note"), note },
        { QStringLiteral("count"), count },
        { QStringLiteral("dev"), isDev },
    };
    // An unpicked berry has no pickedAt key at all, which fromJson reads back as not picked.
    if (pickedAt)
        object.insert(QStringLiteral("pickedAt"), berrySecondsSinceReferenceDate(*pickedAt));
    return object;
}

Berry Berry::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("berry"), jsonText(value));
    const QJsonObject object = value.toObject();
    Berry berry;
    const QString idText = requiredString(object, QStringLiteral("id"));
    const std::optional<QUuid> id = parseUuid(idText);
    if (!id)
        throw AppDecodingError::uuidParseFailed(model, QStringLiteral("id"), idText);
    berry.id = *id;
    berry.kindRaw = requiredString(object, QStringLiteral("kind"));
    berry.sourceRaw = requiredString(object, QStringLiteral("source"));
    berry.day = requiredString(object, QStringLiteral("day"));
    berry.ripenedAt = requiredDate(object, QStringLiteral("ripenedAt"));
    const QJsonValue picked = object.value(QStringLiteral("pickedAt"));
    // Absent or null means not picked. Any other unreadable value throws, so a picked berry with a
    // damaged date does not come back as an unpicked one.
    if (!picked.isUndefined() && !picked.isNull())
        berry.pickedAt = requiredDate(object, QStringLiteral("pickedAt"));
    // A missing, textual or fractional spot becomes 0 rather than losing the berry.
    berry.spot = wholeNumber(object.value(QStringLiteral("spot"))).value_or(0);
    const QJsonValue note = object.value(QStringLiteral("note"));
    berry.note = note.isString() ? note.toString() : QString();
    const QJsonValue count = object.value(QStringLiteral("count"));
    // Absent, 2.5, 0 and -3 all become 1; 1000 is kept and 1001 throws below.
    berry.count = std::max(wholeNumber(count).value_or(1), 1);
    if (berry.count > maxCount)
        throw AppDecodingError::invalidProperty(model, QStringLiteral("count"), jsonText(count));
    const QJsonValue dev = object.value(QStringLiteral("dev"));
    berry.isDev = dev.isBool() && dev.toBool();
    return berry;
}

size_t qHash(const Berry& berry, size_t seed)
{
    // Mixes in the same fields that the defaulted operator== compares; hashing something that
    // operator ignores could give equal berries different hashes. The has_value flag keeps a
    // missing pickedAt distinct from one holding an invalid date.
    return qHashMulti(seed, berry.id, berry.kindRaw, berry.sourceRaw, berry.day, berry.ripenedAt,
        berry.pickedAt.value_or(QDateTime()), berry.pickedAt.has_value(), berry.spot, berry.note, berry.count,
        berry.isDev);
}

} // namespace tarnwick
