/*
 * Gives time limit tests fixed UTC dates, a UTC calendar, limits and day records, built around one
 * Friday so that results don't shift with the machine's clock or zone.
 */
#pragma once

#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickApp/TimeLimits/TimeLimitsState.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

namespace tarnwick::test {

// 15 January 2027 is a Friday; days are counted in UTC.
inline QDateTime on(QDate date, int hour = 10, int minute = 0, int second = 0)
{
    return QDateTime(date, QTime(hour, minute, second), Qt::UTC);
}

inline QDateTime friday(int hour = 10, int minute = 0, int second = 0)
{
    return on(QDate(2027, 1, 15), hour, minute, second);
}

inline UserCalendar utcCalendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

// Default arguments are evaluated at each call, so limits made without a group id land in
// different groups; pass one id to put several limits together.
inline TimeLimit makeLimit(qint64 minutes, TimeLimitMode mode = TimeLimitMode::soft,
    QUuid groupId = QUuid::createUuid(), QDateTime createdAt = friday(8, 0))
{
    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = groupId;
    limit.minutes = minutes;
    limit.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
    limit.mode = mode;
    limit.isActive = true;
    limit.createdAt = std::move(createdAt);
    return limit;
}

// The default day matches friday(); a test on another date must pass its own key.
inline TimeLimitDay usedDay(
    const TimeLimit& limit, double seconds, QString day = QStringLiteral("2027-01-15"))
{
    TimeLimitDay record = TimeLimitDay::fresh(limit.id, std::move(day));
    record.secondsUsed = seconds;
    return record;
}

} // namespace tarnwick::test
