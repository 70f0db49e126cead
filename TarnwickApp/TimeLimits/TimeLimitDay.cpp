/*
 * Builds, stores and reads back the counters of one limit for one day. Reading refuses counters
 * out of range before the record reaches the arithmetic of the day rules, and raises instead of
 * correcting them.
 */
#include "TarnwickApp/TimeLimits/TimeLimitDay.h"

#include "TarnwickApp/TimeLimits/TimeLimitJson.h"
#include "TarnwickCore/Uuid.h"

#include <QHashFunctions>

namespace tarnwick {

// Everything but the two keys keeps the defaults from the declaration: no use, no extra time, no
// warnings, no exit.
TimeLimitDay TimeLimitDay::fresh(const QUuid& limitId, const QString& day)
{
    TimeLimitDay record;
    record.limitId = limitId;
    record.day = day;
    return record;
}

TimeLimitDay TimeLimitDay::fromJson(const QJsonValue& json)
{
    const JsonReader reader
        = timelimitjson::objectReader(json, QStringLiteral("TimeLimitDay"), QStringLiteral("day"));
    TimeLimitDay record;
    record.limitId = reader.uuid(QStringLiteral("limitId"));
    record.day = reader.string(QStringLiteral("day"));
    record.secondsUsed = reader.number(QStringLiteral("secondsUsed"));
    record.extraMinutes = reader.integer(QStringLiteral("extraMinutes"));
    record.extensions = reader.integer(QStringLiteral("extensions"));
    // One day's counters cannot pass these; larger values come only from a damaged document, and the
    // sums made from them would overflow.
    constexpr double maxSecondsUsed = 2 * 24 * 3600;
    // Together with the largest valid budget this gives 1440 + 100,000 = 101,440 minutes, or
    // 6,086,400 seconds, in allowanceSeconds.
    constexpr qint64 maxExtraMinutes = 100'000;
    // Written as a negated range so that a NaN is refused too: its comparisons are all false, and
    // "< 0 or > max" would let it through.
    if (!(record.secondsUsed >= 0 && record.secondsUsed <= maxSecondsUsed))
        reader.failInvalid(QStringLiteral("secondsUsed"), QString::number(record.secondsUsed));
    if (record.extraMinutes < 0 || record.extraMinutes > maxExtraMinutes)
        reader.failInvalid(QStringLiteral("extraMinutes"), QString::number(record.extraMinutes));
    // Shares the bound of the extra minutes, which addMoreTime raises along with this count.
    if (record.extensions < 0 || record.extensions > maxExtraMinutes)
        reader.failInvalid(QStringLiteral("extensions"), QString::number(record.extensions));
    record.warned = timelimitjson::integerSet(reader, QStringLiteral("warned"));
    record.exitUsed = reader.boolean(QStringLiteral("exitUsed"));
    record.coveredApps = timelimitjson::stringSet(reader, QStringLiteral("coveredApps"));
    record.coveredSites = timelimitjson::stringSet(reader, QStringLiteral("coveredSites"));
    return record;
}

QJsonObject TimeLimitDay::toJson() const
{
    // Writes all keys, even for empty sets and zero counters, because fromJson requires each of
    // them.
    return QJsonObject {
        { QStringLiteral("limitId"), uuidString(limitId) },
        { QStringLiteral("day"), day },
        { QStringLiteral("secondsUsed"), secondsUsed },
        { QStringLiteral("extraMinutes"), extraMinutes },
        { QStringLiteral("extensions"), extensions },
        { QStringLiteral("warned"), timelimitjson::toArray(warned) },
        { QStringLiteral("exitUsed"), exitUsed },
        { QStringLiteral("coveredApps"), timelimitjson::toArray(coveredApps) },
        { QStringLiteral("coveredSites"), timelimitjson::toArray(coveredSites) },
    };
}

size_t qHash(const TimeLimitDay& record, size_t seed)
{
    // The three sets are hashed without regard to order, since equal sets can iterate differently
    // and equal records must hash alike.
    return qHashMulti(seed, record.limitId, record.day, record.secondsUsed, record.extraMinutes,
        record.extensions, qHashRangeCommutative(record.warned.begin(), record.warned.end()), record.exitUsed,
        qHashRangeCommutative(record.coveredApps.begin(), record.coveredApps.end()),
        qHashRangeCommutative(record.coveredSites.begin(), record.coveredSites.end()));
}

} // namespace tarnwick
