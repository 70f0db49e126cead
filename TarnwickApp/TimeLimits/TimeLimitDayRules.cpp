/*
 * Works out what a limit allows on a day, whether it is spent and which warning is due, and
 * records warnings, extra time, exits and coverage. Instants become day keys through the user's
 * calendar, so a new day begins with zero counters without any reset. Questions go through
 * dayRecord, which returns a copy and adds nothing; changes go through recordFor, which appends a
 * missing record. Use not yet flushed into a record comes in as pendingSeconds.
 */
#include "TarnwickApp/TimeLimits/TimeLimitDayRules.h"

#include "TarnwickApp/TimeLimits/HostMatching.h"

#include <algorithm>

namespace tarnwick {
namespace {

QString dayKeyOf(const QDate& date)
{
    // Sorts before the key of any real day, so a roll-over that gets it as today applies no change
    // dated to a real day and drops no such record.
    if (!date.isValid())
        return QStringLiteral("0000-00-00");
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

// The record of the limit for the day, appended fresh when there is none.
TimeLimitDay& recordFor(TimeLimitsState& state, const QUuid& limitId, const QString& day)
{
    for (TimeLimitDay& record : state.days) {
        if (record.limitId == limitId && record.day == day)
            return record;
    }
    // The returned reference points into state.days, so it must not be used after the list is
    // changed again.
    state.days.append(TimeLimitDay::fresh(limitId, day));
    return state.days.last();
}

} // namespace

// Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7, the numbering of TimeLimit::weekdays.
int calendarWeekday(const QDateTime& date, const UserCalendar& calendar)
{
    // Qt counts Monday = 1 ... Sunday = 7.
    return calendar.dateOf(date).dayOfWeek() % 7 + 1;
}

QString timeLimitDayKey(const QDateTime& date, const UserCalendar& calendar)
{
    return dayKeyOf(calendar.dateOf(date));
}

QString tomorrowDayKey(const QDateTime& date, const UserCalendar& calendar)
{
    const QDate tomorrow = calendar.dateOf(date).addDays(1);
    // With no valid next day the date's own key is used, so a change dated with it is due at the
    // next roll-over.
    return tomorrow.isValid() ? dayKeyOf(tomorrow) : timeLimitDayKey(date, calendar);
}

TimeLimitDay dayRecord(const QList<TimeLimitDay>& days, const QUuid& limitId, const QDateTime& date,
    const UserCalendar& calendar)
{
    const QString day = timeLimitDayKey(date, calendar);
    for (const TimeLimitDay& record : days) {
        if (record.limitId == limitId && record.day == day)
            return record;
    }
    return TimeLimitDay::fresh(limitId, day);
}

// No value means the limit does not count that day, which differs from an allowance of 0. On a
// Saturday with a weekend budget of 120 and 5 extra minutes the result is 125 * 60 = 7500 seconds.
std::optional<double> allowanceSeconds(const QList<TimeLimitDay>& days, const TimeLimit& limit,
    const QDateTime& date, const UserCalendar& calendar)
{
    const int weekday = calendarWeekday(date, calendar);
    if (!limit.countsOn(weekday))
        return std::nullopt;
    const bool weekend = weekday == 1 || weekday == 7;
    const qint64 base = weekend && limit.weekendMinutes ? *limit.weekendMinutes : limit.minutes;
    const qint64 extra = dayRecord(days, limit.id, date, calendar).extraMinutes;
    return double(base + extra) * 60.0;
}

bool limitIsSpent(const QList<TimeLimitDay>& days, const TimeLimit& limit, const QDateTime& date,
    const UserCalendar& calendar, double pendingSeconds)
{
    const TimeLimitDay record = dayRecord(days, limit.id, date, calendar);
    // An exit outranks the counters, so the limit is not spent for the rest of that day however
    // much is used.
    if (record.exitUsed)
        return false;
    const auto allowance = allowanceSeconds(days, limit, date, calendar);
    if (!allowance)
        return false;
    // Using up the allowance exactly counts as spent: 3600 allowed, 3500 recorded and 100 pending
    // leave 0.
    return *allowance - (record.secondsUsed + pendingSeconds) <= 0;
}

std::optional<qint64> dueHeadsUp(const QList<TimeLimitDay>& days, const TimeLimit& limit,
    const QDateTime& date, const UserCalendar& calendar, double pendingSeconds)
{
    const TimeLimitDay record = dayRecord(days, limit.id, date, calendar);
    // Once more time was granted, no further heads-up is given that day.
    if (record.extraMinutes != 0 || record.exitUsed)
        return std::nullopt;
    const auto allowance = allowanceSeconds(days, limit, date, calendar);
    if (!allowance)
        return std::nullopt;
    const double remaining = *allowance - (pendingSeconds + record.secondsUsed);
    if (remaining <= 0)
        return std::nullopt;
    std::optional<qint64> due;
    for (const qint64 threshold : timeLimitHeadsUpMinutes) {
        const double thresholdSeconds = double(threshold) * 60.0;
        // The allowance must exceed the threshold, or a 5-minute limit would announce 5 minutes
        // left at its very start. If 10 and 5 are both thresholds and 4 minutes remain, the
        // smaller one, 5, is due.
        if (*allowance > thresholdSeconds && thresholdSeconds >= remaining
            && !record.warned.contains(threshold))
            due = due ? std::min(*due, threshold) : threshold;
    }
    return due;
}

void markWarned(TimeLimitsState& state, const QUuid& limitId, qint64 minutes, const QDateTime& date,
    const UserCalendar& calendar)
{
    TimeLimitDay& record = recordFor(state, limitId, timeLimitDayKey(date, calendar));
    for (const qint64 threshold : timeLimitHeadsUpMinutes) {
        // Larger thresholds are marked along with the announced one, so a skipped 10 is not
        // announced after the 5.
        if (threshold >= minutes)
            record.warned.insert(threshold);
    }
}

bool addMoreTime(
    TimeLimitsState& state, const QUuid& limitId, const QDateTime& date, const UserCalendar& calendar)
{
    const auto limit = std::find_if(state.limits.cbegin(), state.limits.cend(),
        [&](const TimeLimit& candidate) { return candidate.id == limitId; });
    if (limit == state.limits.cend() || limit->mode == TimeLimitMode::strict)
        return false;
    // Counts recorded use only, so pending seconds have to be flushed into the record first. After
    // an exit this is false as well, and no time is added.
    if (!limitIsSpent(state.days, *limit, date, calendar, 0))
        return false;
    TimeLimitDay& record = recordFor(state, limitId, timeLimitDayKey(date, calendar));
    // Raises the allowance but leaves the use as it is: with 3600 of 3600 seconds used, five more
    // minutes make it 3900 and leave 300.
    record.extraMinutes += timeLimitMoreTimeMinutes;
    record.extensions += 1;
    return true;
}

void markExitUsed(
    TimeLimitsState& state, const QUuid& limitId, const QDateTime& date, const UserCalendar& calendar)
{
    recordFor(state, limitId, timeLimitDayKey(date, calendar)).exitUsed = true;
}

bool exitUsedOnDay(const QList<TimeLimitDay>& days, const QUuid& limitId, const QDateTime& date,
    const UserCalendar& calendar)
{
    return dayRecord(days, limitId, date, calendar).exitUsed;
}

TimeLimitCoverage timeLimitCoverage(const std::optional<AppGroup>& group)
{
    TimeLimitCoverage coverage;
    // A missing group or one of another block type covers nothing.
    if (!group || group->blockType != AppGroupBlockingType::block)
        return coverage;
    for (const GroupApp& app : group->apps)
        coverage.apps.insert(app.bundleID);
    if (group->blocksWebsites) {
        for (const QString& site : group->websites)
            coverage.sites.insert(normalizedSite(site, SitePath::cut));
    }
    return coverage;
}

bool recordCoverage(TimeLimitsState& state, const QUuid& limitId, const std::optional<AppGroup>& group,
    const QDateTime& date, const UserCalendar& calendar)
{
    const TimeLimitCoverage coverage = timeLimitCoverage(group);
    const TimeLimitDay current = dayRecord(state.days, limitId, date, calendar);
    // Tested on a copy, so when nothing is new the state stays untouched and no empty record is
    // appended.
    if (current.coveredApps.contains(coverage.apps) && current.coveredSites.contains(coverage.sites))
        return false;
    TimeLimitDay& record = recordFor(state, limitId, current.day);
    // Coverage only grows during a day: an app taken out of the group stays in that day's record.
    record.coveredApps.unite(coverage.apps);
    record.coveredSites.unite(coverage.sites);
    return true;
}

// Looks at the website list alone, not at blockType or blocksWebsites; with an empty list every
// host is outside.
bool hostOutsideGroup(const QString& host, const AppGroup& group)
{
    return std::none_of(group.websites.cbegin(), group.websites.cend(),
        [&](const QString& website) { return hostMatchesSite(host, website); });
}

} // namespace tarnwick
