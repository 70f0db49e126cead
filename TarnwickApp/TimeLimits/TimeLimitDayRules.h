#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickApp/TimeLimits/TimeLimitsState.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <array>
#include <optional>
#include <utility>

// The day accounting of time limits: pure functions of the state, an instant and the user's calendar.
// Nothing here reads the clock or keeps anything between calls. "Pending seconds" are use counted by
// the caller but not yet added to the day record; they count wherever use meets the allowance.

namespace tarnwick {

// Heads-up thresholds in minutes left, largest first.
inline constexpr std::array<qint64, 2> timeLimitHeadsUpMinutes { 5, 1 };
inline constexpr qint64 timeLimitMoreTimeMinutes = 5;

// The calendar's weekday of the instant: 1 = Sunday ... 7 = Saturday.
int calendarWeekday(const QDateTime& date, const UserCalendar& calendar);
// "yyyy-MM-dd" of the instant's day in the calendar; keys compare as text in date order.
QString timeLimitDayKey(const QDateTime& date, const UserCalendar& calendar);
QString tomorrowDayKey(const QDateTime& date, const UserCalendar& calendar);

// The limit's record for the instant's day, or a fresh one (not added to anything).
TimeLimitDay dayRecord(const QList<TimeLimitDay>& days, const QUuid& limitId, const QDateTime& date,
    const UserCalendar& calendar);

// Seconds allowed on the instant's day (weekend budget on Saturday and Sunday when set, plus the
// day's extra minutes), or nothing when the limit does not count that day.
std::optional<double> allowanceSeconds(const QList<TimeLimitDay>& days, const TimeLimit& limit,
    const QDateTime& date, const UserCalendar& calendar);
// Whether nothing is left of the day's allowance; never after an emergency exit that day.
bool limitIsSpent(const QList<TimeLimitDay>& days, const TimeLimit& limit, const QDateTime& date,
    const UserCalendar& calendar, double pendingSeconds);
// The heads-up threshold to announce now, the smallest one reached and not yet announced; none once
// more time was granted or an exit used that day, and none for a budget not above the threshold.
std::optional<qint64> dueHeadsUp(const QList<TimeLimitDay>& days, const TimeLimit& limit,
    const QDateTime& date, const UserCalendar& calendar, double pendingSeconds);

// Marks `minutes` and every larger threshold as announced.
void markWarned(TimeLimitsState& state, const QUuid& limitId, qint64 minutes, const QDateTime& date,
    const UserCalendar& calendar);
// Five more minutes for a spent soft limit; false (and nothing changed) otherwise.
bool addMoreTime(
    TimeLimitsState& state, const QUuid& limitId, const QDateTime& date, const UserCalendar& calendar);
// Lifts the limit for the rest of the day. Does not look the limit up.
void markExitUsed(
    TimeLimitsState& state, const QUuid& limitId, const QDateTime& date, const UserCalendar& calendar);
bool exitUsedOnDay(const QList<TimeLimitDay>& days, const QUuid& limitId, const QDateTime& date,
    const UserCalendar& calendar);

struct TimeLimitCoverage
{
    QSet<QString> apps; // bundle identifiers
    QSet<QString> sites; // normalised sites
    bool operator==(const TimeLimitCoverage&) const = default;
};

// What a limit on this group counts: a block-list group's apps, and its sites while it blocks
// websites. An allow-list group, or no group, covers nothing.
TimeLimitCoverage timeLimitCoverage(const std::optional<AppGroup>& group);
// Adds the group's coverage to the day record, so what was covered once keeps counting all day.
// Returns whether the record changed; an empty coverage never creates a record.
bool recordCoverage(TimeLimitsState& state, const QUuid& limitId, const std::optional<AppGroup>& group,
    const QDateTime& date, const UserCalendar& calendar);
// Whether no website of the group is the host's domain or a parent domain of it.
bool hostOutsideGroup(const QString& host, const AppGroup& group);

} // namespace tarnwick
