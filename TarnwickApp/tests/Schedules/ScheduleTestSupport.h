/*
 * Gives the schedule tests a fixed calendar week and ready-made schedules, so expected times can
 * be written as plain day and minute numbers.
 */
#pragma once

#include "TarnwickApp/Schedules/SessionSchedule.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>
#include <initializer_list>

namespace tarnwick::test {

// The week of Monday 1 March 2027, in UTC: day 1 = Sunday 28 February ... 7 = Saturday 6 March;
// day 8 is the Sunday after.
inline QDateTime weekAt(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2027, 2, 27).addDays(day), QTime(hour, minute, second), QTimeZone::utc());
}

inline UserCalendar utcCalendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

inline SessionSchedule makeSchedule(std::initializer_list<qint64> weekdays, qint64 startMinute,
    qint64 duration, QUuid groupId = QUuid::createUuid(), bool isActive = true)
{
    // Nothing is checked here, so tests can also build schedules outside the allowed ranges.
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = groupId;
    schedule.weekdays = QSet<qint64>(weekdays);
    schedule.startMinute = startMinute;
    schedule.durationMinutes = duration;
    schedule.isActive = isActive;
    schedule.createdAt = weekAt(1, 8, 0);
    return schedule;
}

// Weekdays count from Sunday as 1, matching the day numbers of weekAt: weekAt(monday, 9, 0) is a
// Monday.
constexpr qint64 sunday = 1, monday = 2, tuesday = 3, wednesday = 4, friday = 6, saturday = 7;

} // namespace tarnwick::test
