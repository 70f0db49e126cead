#pragma once

#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QSet>
#include <QUuid>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick {

// One start of a schedule on one day: the half-open span [start, end).
struct ScheduleOccurrence
{
    QDateTime start;
    QDateTime end;

    bool operator==(const ScheduleOccurrence&) const = default;
};

// A half-open range of week minutes, [lower, upper).
struct WeekMinuteRange
{
    qint64 lower = 0;
    qint64 upper = 0;

    bool operator==(const WeekMinuteRange&) const = default;
};

// One weekly schedule: on each of its weekdays, at a minute of the day, it starts a session on one app
// group for a fixed number of minutes. An occurrence may run past midnight into the next day.
struct SessionSchedule
{
    static constexpr qint64 minutesPerDay = 1440;
    static constexpr qint64 minutesPerWeek = 7 * minutesPerDay;
    static constexpr qint64 minimumDuration = 15;
    static constexpr qint64 maximumDuration = 1380;

    QUuid id;
    QUuid groupId;
    QSet<qint64> weekdays; // 1 = Sunday ... 7 = Saturday
    qint64 startMinute = 0; // minutes after midnight
    qint64 durationMinutes = 60;
    bool isActive = true;
    QDateTime createdAt;
    std::optional<QDateTime> lastStartedOccurrence; // the start of the last occurrence given a session

    // At least one weekday, all in 1...7; start in 0...1439; length in 15...1380.
    bool isValid() const;
    // The first occurrence start strictly after `after`, looking at most seven days ahead.
    std::optional<QDateTime> nextStart(const QDateTime& after, const UserCalendar& calendar) const;
    // The occurrence whose span contains `moment`; its end does not belong to it.
    std::optional<ScheduleOccurrence> window(const QDateTime& moment, const UserCalendar& calendar) const;
    // The week minutes (from Sunday 00:00) the occurrences cover; a Saturday occurrence past midnight
    // wraps to the start of the week. Clock changes are ignored.
    std::vector<WeekMinuteRange> weekMinuteRanges() const;
    // Whether the two schedules' week minutes meet; ranges that only touch do not.
    bool overlaps(const SessionSchedule& other) const;
    // What a save reports to analytics.
    ScheduleAnalyticsDetails analyticsPayload() const;

    // The start of the occurrence on `day` (whether or not the schedule runs that weekday): the day's
    // first moment plus the start minute. Invalid when the day has no first moment.
    static QDateTime occurrenceStartOn(const QDate& day, qint64 startMinute, const UserCalendar& calendar);

    // The weekday numbering used here (1 = Sunday) for a date.
    static qint64 weekdayOf(const QDate& date);

    bool operator==(const SessionSchedule&) const = default;
};

size_t qHash(const SessionSchedule& schedule, size_t seed = 0);

} // namespace tarnwick
