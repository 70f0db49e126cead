/*
 * Checks a limit's ranges, tells whether it counts on a weekday, and converts it to and from JSON.
 * Reading does not call isValid, so a caller that needs the ranges kept has to ask for itself.
 */
#include "TarnwickApp/TimeLimits/TimeLimit.h"

#include "TarnwickApp/TimeLimits/TimeLimitJson.h"
#include "TarnwickCore/Uuid.h"

#include <QHashFunctions>
#include <algorithm>

namespace tarnwick {
namespace {

const QString timeLimitModel = QStringLiteral("TimeLimit");

bool inBudgetRange(qint64 minutes)
{
    return minutes >= TimeLimit::minMinutes && minutes <= TimeLimit::maxMinutes;
}

} // namespace

bool TimeLimit::isValid() const
{
    // The emptiness test is needed because all_of is true for an empty set, which would pass a
    // limit that counts on no day.
    const bool daysValid = !weekdays.isEmpty()
        && std::all_of(weekdays.cbegin(), weekdays.cend(), [](qint64 day) { return day >= 1 && day <= 7; });
    // An absent weekend budget is valid, since allowanceSeconds then uses the daily one on those
    // days too.
    return daysValid && inBudgetRange(minutes) && (!weekendMinutes || inBudgetRange(*weekendMinutes));
}

bool TimeLimit::countsOn(int weekday) const
{
    return isActive && weekdays.contains(weekday);
}

TimeLimit TimeLimit::fromJson(const QJsonValue& json)
{
    const JsonReader reader = timelimitjson::objectReader(json, timeLimitModel, QStringLiteral("limit"));
    TimeLimit limit;
    limit.id = reader.uuid(QStringLiteral("id"));
    limit.groupId = reader.uuid(QStringLiteral("groupId"));
    limit.minutes = reader.integer(QStringLiteral("minutes"));
    limit.weekendMinutes = reader.optionalInteger(QStringLiteral("weekendMinutes"));
    limit.weekdays = timelimitjson::integerSet(reader, QStringLiteral("weekdays"));
    const QString modeText = reader.string(QStringLiteral("mode"));
    const auto mode = timeLimitModeFromString(modeText);
    // Has to raise, because the next line dereferences the mode.
    if (!mode)
        reader.failInvalid(QStringLiteral("mode"), modeText);
    limit.mode = *mode;
    limit.isActive = reader.boolean(QStringLiteral("isActive"));
    limit.createdAt = timelimitjson::referenceDate(reader, QStringLiteral("createdAt"));
    return limit;
}

QJsonObject TimeLimit::toJson() const
{
    QJsonObject json {
        { QStringLiteral("id"), uuidString(id) },
        { QStringLiteral("groupId"), uuidString(groupId) },
        { QStringLiteral("minutes"), minutes },
        { QStringLiteral("weekdays"), timelimitjson::toArray(weekdays) },
        { QStringLiteral("mode"), toString(mode) },
        { QStringLiteral("isActive"), isActive },
        { QStringLiteral("createdAt"), timelimitjson::secondsSinceReferenceDate(createdAt) },
    };
    // Left out rather than written as a number, so that reading it back gives an absent budget and
    // not one of 0 minutes.
    if (weekendMinutes)
        json.insert(QStringLiteral("weekendMinutes"), *weekendMinutes);
    return json;
}

size_t qHash(const TimeLimit& limit, size_t seed)
{
    // Equal sets may list their weekdays in different orders, so their hash must not depend on
    // order. has_value() keeps an absent weekend budget apart from a stored -1.
    return qHashMulti(seed, limit.id, limit.groupId, limit.minutes, limit.weekendMinutes.value_or(-1),
        limit.weekendMinutes.has_value(), qHashRangeCommutative(limit.weekdays.begin(), limit.weekdays.end()),
        int(limit.mode), limit.isActive, limit.createdAt);
}

} // namespace tarnwick
