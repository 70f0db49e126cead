/*
 * Computes when a weekly schedule runs, in two separate ways. nextStart() and window() work on
 * real dates through the user's calendar and share occurrenceStart(), so they agree on when an
 * occurrence begins. weekMinuteRanges() and overlaps() work on an abstract week of 10080 minutes
 * without dates. The functions other than isValid() do not check the fields, and window() relies
 * on the length limit that isValid() sets.
 */
#include "TarnwickApp/Schedules/SessionSchedule.h"

#include "TarnwickApp/AppGroups/AppGroup.h"

#include <QHashFunctions>

namespace tarnwick {

namespace {

// The occurrence start on `day`: the schedule's minutes added to the day's first moment, so a day
// with a clock change still starts its occurrence the same number of minutes after midnight.
QDateTime occurrenceStart(const QDate& day, qint64 startMinute, const UserCalendar& calendar)
{
    const QDateTime dayStart = calendar.startOfDay(day);
    if (!dayStart.isValid())
        return {};
    // addSecs() counts elapsed time: start minute 540 is 09:00 on an ordinary day, but reads 10:00
    // on a day whose clock went forward an hour before then.
    return dayStart.addSecs(startMinute * 60);
}

} // namespace

QDateTime SessionSchedule::occurrenceStartOn(
    const QDate& day, qint64 startMinute, const UserCalendar& calendar)
{
    return occurrenceStart(day, startMinute, calendar);
}

// Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7. An invalid date has day 0 in Qt and would
// pass for a Sunday, so callers here check isValid() first.
qint64 SessionSchedule::weekdayOf(const QDate& date)
{
    // Qt counts Monday = 1 ... Sunday = 7.
    return date.dayOfWeek() % 7 + 1;
}

bool SessionSchedule::isValid() const
{
    if (weekdays.isEmpty())
        return false;
    for (const qint64 day : weekdays) {
        if (day < 1 || day > 7)
            return false;
    }
    if (startMinute < 0 || startMinute > minutesPerDay - 1)
        return false;
    return durationMinutes >= minimumDuration && durationMinutes <= maximumDuration;
}

std::optional<QDateTime> SessionSchedule::nextStart(
    const QDateTime& after, const UserCalendar& calendar) const
{
    const QDate today = calendar.dateOf(after);
    // Eight days, with today's weekday at both ends: if a schedule runs only on that weekday and
    // today's start has passed, the next one is found at offset 7.
    for (int offset = 0; offset <= 7; ++offset) {
        const QDate day = today.addDays(offset);
        if (!day.isValid() || !weekdays.contains(weekdayOf(day)))
            continue;
        const QDateTime start = occurrenceStart(day, startMinute, calendar);
        if (start.isValid() && start > after)
            return start;
    }
    return std::nullopt;
}

std::optional<ScheduleOccurrence> SessionSchedule::window(
    const QDateTime& moment, const UserCalendar& calendar) const
{
    const QDate today = calendar.dateOf(moment);
    // A valid length is at most 1380 minutes, less than a day, so an occurrence still running
    // began today or yesterday. With a 23:00 start and 120 minutes, 00:30 falls in yesterday's
    // occurrence, which ends at 01:00.
    for (const int offset : { 0, -1 }) {
        const QDate day = today.addDays(offset);
        if (!day.isValid() || !weekdays.contains(weekdayOf(day)))
            continue;
        const QDateTime start = occurrenceStart(day, startMinute, calendar);
        if (!start.isValid())
            continue;
        const QDateTime end = start.addSecs(durationMinutes * 60);
        if (start <= moment && moment < end)
            return ScheduleOccurrence { start, end };
    }
    return std::nullopt;
}

std::vector<WeekMinuteRange> SessionSchedule::weekMinuteRanges() const
{
    std::vector<WeekMinuteRange> ranges;
    for (const qint64 day : weekdays) {
        // Saturday at 23:00 for 120 minutes starts at 6 * 1440 + 1380 = 10020 and ends at 10140,
        // past the week's 10080, so it becomes [10020, 10080) and [0, 60). An end of exactly 10080
        // is not split, which avoids an empty second range.
        const qint64 start = (day - 1) * minutesPerDay + startMinute;
        const qint64 end = start + durationMinutes;
        if (end <= minutesPerWeek) {
            ranges.push_back({ start, end });
        } else {
            ranges.push_back({ start, minutesPerWeek });
            ranges.push_back({ 0, end - minutesPerWeek });
        }
    }
    return ranges;
}

bool SessionSchedule::overlaps(const SessionSchedule& other) const
{
    const auto mine = weekMinuteRanges();
    const auto theirs = other.weekMinuteRanges();
    for (const WeekMinuteRange& r : mine) {
        // An empty range covers no minute, but one lying inside another range would pass the
        // comparison below.
        if (r.lower >= r.upper)
            continue;
        for (const WeekMinuteRange& q : theirs) {
            // Strict comparisons let ranges touch: [540, 600) and [600, 660) do not overlap. Every
            // pair is tried because the ranges follow the set's order, which is not sorted.
            if (q.lower < q.upper && r.lower < q.upper && q.lower < r.upper)
                return true;
        }
    }
    return false;
}

ScheduleAnalyticsDetails SessionSchedule::analyticsPayload() const
{
    ScheduleAnalyticsDetails details;
    details.daysCount = int(weekdays.size());
    details.durationMinutes = int(durationMinutes);
    details.appGroupKind = AppGroup::analyticsKind(groupId);
    // Ending exactly at midnight still counts as the same day: 1380 + 60 = 1440 is not greater
    // than 1440.
    details.endsNextDay = startMinute + durationMinutes > minutesPerDay;
    return details;
}

size_t qHash(const SessionSchedule& schedule, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, schedule.id);
    seed = combine(seed, schedule.groupId);
    // Equal sets may iterate in different orders, so the weekdays are combined in a way that
    // ignores order; equal schedules must hash equally.
    seed = combine(seed, qHashRangeCommutative(schedule.weekdays.begin(), schedule.weekdays.end()));
    seed = combine(seed, schedule.startMinute);
    seed = combine(seed, schedule.durationMinutes);
    seed = combine(seed, schedule.isActive);
    seed = combine(seed, schedule.createdAt);
    seed = combine(seed, schedule.lastStartedOccurrence.has_value());
    if (schedule.lastStartedOccurrence)
        seed = combine(seed, *schedule.lastStartedOccurrence);
    return seed;
}

} // namespace tarnwick
