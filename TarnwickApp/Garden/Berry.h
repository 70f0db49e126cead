#pragma once

#include "TarnwickApp/Garden/BerryKind.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// A berry's size class, from its count.
enum class BerrySize
{
    small,
    medium,
    massive,
};

QString toString(BerrySize size);
std::optional<BerrySize> berrySizeFromString(const QString& raw);
const QList<BerrySize>& allBerrySizes();
// Below 2 small, 2 to 5 medium, 6 and more massive.
BerrySize berrySizeForCount(int count);

// Stored times are seconds since 1 January 2001 00:00:00 UTC, with a fraction.
double berrySecondsSinceReferenceDate(const QDateTime& time);
// Nothing for seconds that name no time in the years 1 to 9999.
std::optional<QDateTime> berryDateFromReferenceSeconds(double seconds);

// One berry, ripe on the bush or picked. Identified by id; kind, source, day and note texts are
// carried unchanged.
struct Berry
{
    QUuid id;
    QString kindRaw;
    QString sourceRaw;
    QString day;
    QDateTime ripenedAt;
    std::optional<QDateTime> pickedAt;
    int spot = 0;
    QString note;
    int count = 1;
    bool isDev = false;

    // The most a stored berry counts; more is a damaged document.
    static constexpr int maxCount = 1000;

    BerrySize size() const { return berrySizeForCount(count); }
    // The kind it counts as: blueberry for a text that names none.
    BerryKind kind() const { return berryKindOrBlueberry(kindRaw); }
    // count × the grams of its kind.
    qint64 weight() const;

    QJsonObject toJson() const;
    // Throws AppDecodingError when a required key is missing or unreadable.
    static Berry fromJson(const QJsonValue& value);

    bool operator==(const Berry&) const = default;
};

size_t qHash(const Berry& berry, size_t seed = 0);

} // namespace tarnwick
