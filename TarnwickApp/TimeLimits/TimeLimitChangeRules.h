#pragma once

#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickApp/TimeLimits/TimeLimitsState.h"

#include <QDateTime>
#include <QUuid>

// How a time limit changes: a tightening edit applies at once, a loosening edit or a deletion waits
// for the next day, while the stricter combination of old and new holds today. A limit made less than
// 15 minutes ago, or one that is off, changes at once.

namespace tarnwick {

inline constexpr qint64 timeLimitGraceSeconds = 900;
// Day records older than this many days before today are dropped by the roll-over.
inline constexpr int timeLimitDaysKept = 14;

// Whether the limit is still in its grace period at `instant`. A creation time later than the
// instant (a clock set back) does not count as new, so turning the clock back cannot loosen a limit.
bool timeLimitIsNew(const TimeLimit& limit, const QDateTime& instant);

// Saves a new or edited limit. Returns true when part of the edit waits until tomorrow.
bool timeLimitSaveRule(
    TimeLimitsState& state, TimeLimit limit, const QDateTime& instant, const UserCalendar& calendar);
// Field by field the stricter of two versions; keeps the stored id, group and creation time.
TimeLimit stricterTimeLimit(const TimeLimit& stored, const TimeLimit& edited);
// Deletes a limit, at once or from tomorrow. Returns true when the deletion waits.
bool timeLimitDeleteRule(
    TimeLimitsState& state, const QUuid& limitId, const QDateTime& instant, const UserCalendar& calendar);
void dropPendingChanges(TimeLimitsState& state, const QUuid& limitId);
// Removes the limit and its day records; waiting changes stay.
void removeLimitAndDays(TimeLimitsState& state, const QUuid& limitId);
// Applies the waiting changes that are due and drops old day records. Returns whether anything changed.
bool timeLimitRollOver(TimeLimitsState& state, const QDateTime& instant, const UserCalendar& calendar);

} // namespace tarnwick
