/*
 * Edits a TimeLimitsState in place: saving and deleting either act at once or leave one change
 * dated tomorrow, and timeLimitRollOver applies it when its day comes. Both first drop the limit's
 * earlier waiting change, even one already due, so the roll-over has to run before them on a new
 * day.
 */
#include "TarnwickApp/TimeLimits/TimeLimitChangeRules.h"

#include "TarnwickApp/TimeLimits/TimeLimitDayRules.h"

#include <algorithm>

namespace tarnwick {
namespace {

qsizetype indexOfLimit(const TimeLimitsState& state, const QUuid& limitId)
{
    for (qsizetype i = 0; i < state.limits.size(); ++i) {
        if (state.limits.at(i).id == limitId)
            return i;
    }
    return -1;
}

bool mayChangeAtOnce(const TimeLimit& stored, const QDateTime& instant)
{
    return timeLimitIsNew(stored, instant) || !stored.isActive;
}

} // namespace

bool timeLimitIsNew(const TimeLimit& limit, const QDateTime& instant)
{
    // The period is 900,000 ms: at 899,999 the limit is still new, at 900,000 no longer.
    const qint64 ageMs = limit.createdAt.msecsTo(instant);
    return ageMs >= 0 && ageMs < timeLimitGraceSeconds * 1000;
}

TimeLimit stricterTimeLimit(const TimeLimit& stored, const TimeLimit& edited)
{
    TimeLimit combined = stored;
    combined.minutes = std::min(stored.minutes, edited.minutes);
    // A missing weekend budget stands for the daily one. Stored 60 with weekend 120 against edited
    // 90 without gives 60 daily and min(120, 90) = 90 at the weekend.
    const qint64 weekend = std::min(
        stored.weekendMinutes.value_or(stored.minutes), edited.weekendMinutes.value_or(edited.minutes));
    // Same form as timeLimitSaveRule gives the edit; otherwise its equality test would see a
    // difference where the budgets agree.
    combined.weekendMinutes = weekend == combined.minutes ? std::nullopt : std::optional<qint64>(weekend);
    combined.weekdays = stored.weekdays + edited.weekdays;
    combined.mode = stored.mode == TimeLimitMode::strict || edited.mode == TimeLimitMode::strict
        ? TimeLimitMode::strict
        : TimeLimitMode::soft;
    combined.isActive = stored.isActive || edited.isActive;
    return combined;
}

bool timeLimitSaveRule(
    TimeLimitsState& state, TimeLimit limit, const QDateTime& instant, const UserCalendar& calendar)
{
    if (limit.weekendMinutes && *limit.weekendMinutes == limit.minutes)
        limit.weekendMinutes.reset();
    const qsizetype index = indexOfLimit(state, limit.id);
    if (index < 0) {
        state.limits.append(limit);
        return false;
    }
    const TimeLimit stored = state.limits.at(index);
    dropPendingChanges(state, limit.id);
    if (mayChangeAtOnce(stored, instant)) {
        state.limits[index] = limit;
        return false;
    }
    const TimeLimit combined = stricterTimeLimit(stored, limit);
    state.limits[index] = combined;
    // Equality covers every field, and the combination keeps the stored group and creation time,
    // so a change of group waits as well. Going from 60 to 30 minutes is complete now; going from
    // 60 to 90 leaves 60 today and 90 waiting.
    if (combined == limit)
        return false;
    state.pending.append(PendingTimeLimitChange { limit.id, limit, tomorrowDayKey(instant, calendar) });
    return true;
}

bool timeLimitDeleteRule(
    TimeLimitsState& state, const QUuid& limitId, const QDateTime& instant, const UserCalendar& calendar)
{
    const qsizetype index = indexOfLimit(state, limitId);
    if (index < 0)
        return false;
    dropPendingChanges(state, limitId);
    if (mayChangeAtOnce(state.limits.at(index), instant)) {
        removeLimitAndDays(state, limitId);
        return false;
    }
    // The limit itself stays in force unchanged until the roll-over meets this change.
    state.pending.append(PendingTimeLimitChange { limitId, std::nullopt, tomorrowDayKey(instant, calendar) });
    return true;
}

void dropPendingChanges(TimeLimitsState& state, const QUuid& limitId)
{
    state.pending.removeIf([&](const PendingTimeLimitChange& change) { return change.limitId == limitId; });
}

void removeLimitAndDays(TimeLimitsState& state, const QUuid& limitId)
{
    state.limits.removeIf([&](const TimeLimit& limit) { return limit.id == limitId; });
    state.days.removeIf([&](const TimeLimitDay& record) { return record.limitId == limitId; });
}

bool timeLimitRollOver(TimeLimitsState& state, const QDateTime& instant, const UserCalendar& calendar)
{
    // Serves both as a steady list to loop over while the state changes and as the reference for
    // the result.
    const TimeLimitsState before = state;
    const QString today = timeLimitDayKey(instant, calendar);
    for (const PendingTimeLimitChange& change : before.pending) {
        // Day keys are zero-padded from year to day, so text order is date order.
        if (change.fromDay > today)
            continue;
        const qsizetype index = indexOfLimit(state, change.limitId);
        // The other branch also takes an edit whose limit is gone, and clears its leftover day
        // records instead of bringing it back.
        if (change.limit && index >= 0)
            state.limits[index] = *change.limit;
        else
            removeLimitAndDays(state, change.limitId);
    }
    state.pending.removeIf([&](const PendingTimeLimitChange& change) { return change.fromDay <= today; });

    const QDate cutoffDate = calendar.dateOf(instant).addDays(-timeLimitDaysKept);
    const QString cutoff = cutoffDate.isValid()
        ? QString::asprintf("%04d-%02d-%02d", cutoffDate.year(), cutoffDate.month(), cutoffDate.day())
        : today;
    // On the 20th the cutoff is the 6th: the record of the 6th stays, that of the 5th goes.
    state.days.removeIf([&](const TimeLimitDay& record) { return record.day < cutoff; });
    return state != before;
}

} // namespace tarnwick
