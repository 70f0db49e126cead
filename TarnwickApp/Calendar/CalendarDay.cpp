/*
 * Builds the picture of one calendar day from schedules, sessions and events, and answers
 * questions about it. The day's bounds come first, then a pool of sessions from which schedule
 * occurrences claim theirs; what stays unclaimed becomes session items, so one session is not
 * shown or counted twice. Events follow, overlapping items get lanes within their own list, and
 * the hour window is widened to fit. The totals read the finished lists and cut times to the day.
 * The free functions at the end work in minutes after midnight to propose a slot for a new
 * schedule.
 */
#include "TarnwickApp/Calendar/CalendarDay.h"

#include "TarnwickCore/PresetAppGroup.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tarnwick {

namespace {

constexpr qint64 secondsPerDay = 86400;
constexpr qint64 matchLeewaySeconds = 60;
constexpr qint64 shortestLaneSeconds = 1800;

QDateTime laterOf(const QDateTime& a, const QDateTime& b)
{
    return a < b ? b : a;
}
QDateTime earlierOf(const QDateTime& a, const QDateTime& b)
{
    return b < a ? b : a;
}

// Both comparisons are strict, so an item ending exactly at midnight does not reach into the new
// day, and one starting exactly at midnight does not belong to the old one.
bool touches(const QDateTime& start, const QDateTime& end, const QDateTime& dayStart, const QDateTime& dayEnd)
{
    return end > dayStart && start < dayEnd;
}

// No outcome means the session is still running, hence live. The return after the switch covers a
// value outside the four listed.
CalendarItem::Status statusOf(const std::optional<LockSession::Outcome>& outcome)
{
    if (!outcome)
        return CalendarItem::Status::live;
    switch (*outcome) {
    case LockSession::Outcome::completed:
        return CalendarItem::Status::completed;
    case LockSession::Outcome::unlocked:
        return CalendarItem::Status::unlocked;
    case LockSession::Outcome::endedEarly:
        return CalendarItem::Status::endedEarly;
    case LockSession::Outcome::emergency:
        return CalendarItem::Status::emergency;
    }
    return CalendarItem::Status::live;
}

// The session of the pool that ran this occurrence: of this schedule, not yet claimed, started from a
// minute before the occurrence until its end; the one nearest the start wins, the earlier on a tie.
const LockSession* matchSession(const SessionSchedule& schedule, const QDateTime& start, const QDateTime& end,
    const QList<LockSession>& pool, const QSet<QUuid>& claimed)
{
    const LockSession* best = nullptr;
    qint64 bestDistance = 0;
    // With an occurrence at 09:00:00, a session begun at 08:59:00 still matches and one begun at
    // 08:58:59 does not.
    const QDateTime earliest = start.addSecs(-matchLeewaySeconds);
    for (const LockSession& session : pool) {
        if (session.scheduleId != schedule.id || claimed.contains(session.id))
            continue;
        if (session.startTime < earliest || session.startTime >= end)
            continue;
        const qint64 distance = std::llabs(start.msecsTo(session.startTime));
        // The strict comparison keeps the session that comes first in the pool when two are
        // equally near. The result points into the pool, so the pool must not change while it is
        // in use.
        if (!best || distance < bestDistance) {
            best = &session;
            bestDistance = distance;
        }
    }
    return best;
}

// A running session reaches to its goal, or to now once the goal is past. Started at 10:00 with a
// goal of 30 minutes, it ends at 10:30 when seen at 10:10, and at 10:45 when seen at 10:45.
QDateTime sessionEnd(const LockSession& session, const QDateTime& now)
{
    if (session.endTime)
        return *session.endTime;
    if (!session.goalMinutes)
        return now;
    return laterOf(session.startTime.addSecs(qint64(*session.goalMinutes) * 60), now);
}

std::optional<QString> groupTitle(const QUuid& groupId, const QList<AppGroup>& groups)
{
    for (const AppGroup& group : groups) {
        if (group.id == groupId)
            return PresetAppGroup::displayName(group.id, group.name);
    }
    return std::nullopt;
}

// Drops the part of a minute left over, so 90 seconds give 1.
qint64 wholeMinutes(const QDateTime& from, const QDateTime& to)
{
    return from.msecsTo(to) / 60000;
}

// Plain division rounds toward zero; this rounds down below zero too, for a positive divisor: -61
// by 60 gives -((61 + 59) / 60) = -2.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Rounding up is rounding down mirrored: 61 by 60 becomes -floorDiv(-61, 60) = 2, while 60 by 60
// stays 1.
qint64 ceilDiv(qint64 a, qint64 b)
{
    return -floorDiv(-a, b);
}

} // namespace

CalendarDay CalendarDay::make(
    const QDateTime& date, const QDateTime& now, const Inputs& inputs, const UserCalendar& calendar)
{
    CalendarDay day;
    const QDate dayDate = calendar.dateOf(date);
    day.start = calendar.startOfDay(dayDate);
    // The end is the next day's own start, not 24 hours later, because a day with a clock change
    // lasts 23 or 25 hours. The fixed length serves as a fallback when that start is invalid.
    const QDateTime nextStart = calendar.startOfDay(dayDate.addDays(1));
    day.end = nextStart.isValid() ? nextStart : day.start.addSecs(secondsPerDay);
    day.isToday = calendar.dateOf(now) == dayDate;

    // The running session stands for itself only through the active session.
    QList<LockSession> pool;
    for (const LockSession& session : inputs.sessions) {
        if (session.endTime && !session.isDiscarded)
            pool.append(session);
    }
    if (inputs.activeSession) {
        // The active session may already be among the ended ones; adding it again would give one
        // id two places in the pool.
        const bool present = std::any_of(pool.cbegin(), pool.cend(),
            [&](const LockSession& s) { return s.id == inputs.activeSession->id; });
        if (!present)
            pool.append(*inputs.activeSession);
    }
    QSet<QUuid> claimed;

    for (const SessionSchedule& schedule : inputs.schedules) {
        if (!schedule.isActive)
            continue;
        // The day before is looked at as well, because an occurrence can run past midnight: one
        // from 23:00 lasting 120 minutes still fills 00:00 to 01:00 of this day.
        for (const int offset : { -1, 0 }) {
            const QDate occurrenceDay = dayDate.addDays(offset);
            if (!occurrenceDay.isValid()
                || !schedule.weekdays.contains(SessionSchedule::weekdayOf(occurrenceDay)))
                continue;
            const QDateTime start
                = SessionSchedule::occurrenceStartOn(occurrenceDay, schedule.startMinute, calendar);
            if (!start.isValid())
                continue;
            const QDateTime end = start.addSecs(schedule.durationMinutes * 60);
            if (!touches(start, end, day.start, day.end))
                continue;

            const LockSession* match = matchSession(schedule, start, end, pool, claimed);
            // A claimed session is closed to later occurrences and is passed over by the session
            // loop below.
            if (match)
                claimed.insert(match->id);

            CalendarItem::Status status;
            // The order decides: a session that ran outweighs a skip mark, and a skip mark
            // outweighs the clock. An occurrence ending exactly now counts as over, one starting
            // exactly now as under way.
            if (match) {
                status = statusOf(match->outcome);
            } else if (inputs.skipped.value(schedule.id).contains(start)) {
                status = CalendarItem::Status::skipped;
            } else if (end <= now) {
                // This occurrence was started, yet no session in the pool matches it, so it is not
                // reported as missed.
                if (schedule.lastStartedOccurrence == start)
                    status = CalendarItem::Status::endedEarly;
                else if (start < schedule.createdAt)
                    continue; // before the schedule existed
                else
                    status = CalendarItem::Status::missed;
            } else if (start <= now) {
                status = CalendarItem::Status::notStarted;
            } else {
                status = CalendarItem::Status::upcoming;
            }

            CalendarItem item;
            item.id = CalendarItem::scheduleItemId(schedule.id, start);
            item.kind = CalendarItem::Kind::schedule;
            item.start = start;
            item.end = end;
            item.title = groupTitle(schedule.groupId, inputs.groups);
            item.status = status;
            item.scheduleId = schedule.id;
            if (match) {
                item.lockedFrom = match->startTime;
                // A running lock counts up to now and not to its planned end, so the locked total
                // holds time that has really passed.
                item.lockedUntil = match->endTime ? *match->endTime : now;
            }
            day.schedules.append(item);
        }
    }

    // Left here are sessions no occurrence claimed, such as those without a schedule or those
    // whose schedule is no longer active.
    for (const LockSession& session : std::as_const(pool)) {
        if (claimed.contains(session.id))
            continue;
        const QDateTime end = sessionEnd(session, now);
        if (!touches(session.startTime, end, day.start, day.end))
            continue;
        CalendarItem item;
        item.id = CalendarItem::sessionItemId(session.id);
        item.kind = CalendarItem::Kind::session;
        item.start = session.startTime;
        item.end = end;
        // The name comes from the session itself, so the title does not depend on the group still
        // being in the list.
        item.title = PresetAppGroup::displayName(session.groupId, session.groupName);
        item.status = statusOf(session.outcome);
        item.scheduleId = session.scheduleId;
        item.isStrict = session.isStrict;
        item.lockedFrom = session.startTime;
        item.lockedUntil = session.endTime ? *session.endTime : now;
        day.sessions.append(item);
    }

    for (const platform::CalendarEvent& event : inputs.events) {
        if (event.isDeclined || !touches(event.start, event.end, day.start, day.end))
            continue;
        CalendarItem item;
        item.id = CalendarItem::eventItemId(event.id);
        item.kind = CalendarItem::Kind::event;
        item.start = event.start;
        item.end = event.end;
        item.title = event.title;
        item.calendarName = event.calendarName;
        item.isAllDay = event.isAllDay;
        if (event.isAllDay || event.start > now)
            item.status = CalendarItem::Status::upcoming;
        else if (event.end <= now)
            item.status = CalendarItem::Status::passed;
        else
            item.status = CalendarItem::Status::live;
        (event.isAllDay ? day.allDay : day.events).append(item);
    }

    // The three lists are laid out apart from one another, so an event and a session at the same
    // hour can both have lane 0. All-day events get no lanes.
    assignLanes(day.schedules, day.start, day.end);
    assignLanes(day.sessions, day.start, day.end);
    assignLanes(day.events, day.start, day.end);

    // The window starts at 07:00 to 22:00 and can only grow. An item from 05:40 to 23:10 covers
    // minutes 340 to 1390, which rounds outward to hours 5 and 24.
    qint64 low = 7;
    qint64 high = 22;
    for (const QList<CalendarItem>* list : { &day.schedules, &day.sessions, &day.events }) {
        for (const CalendarItem& item : *list) {
            const auto [s, e] = day.clippedSpan(item);
            low = std::min(low, floorDiv(wholeMinutes(day.start, s), 60));
            high = std::max(high, ceilDiv(wholeMinutes(day.start, e), 60));
        }
    }
    if (day.isToday) {
        const qint64 nowMinute = wholeMinutes(day.start, now);
        low = std::min(low, floorDiv(nowMinute, 60));
        // The end hour is excluded, so the current hour needs one more: at 22:00 exactly, minute
        // 1320 gives 22 + 1 = 23.
        high = std::max(high, floorDiv(nowMinute, 60) + 1);
    }
    // Hours are counted from elapsed minutes, so a day of 25 hours could reach 25; the limits keep
    // the window within 0 to 24.
    day.firstHour = int(std::max<qint64>(0, low));
    day.endHour = int(std::min<qint64>(24, std::max(high, low + 1)));

    std::stable_sort(day.allDay.begin(), day.allDay.end(), [](const CalendarItem& a, const CalendarItem& b) {
        return a.title.value_or(QString()) < b.title.value_or(QString());
    });
    return day;
}

// Sweeps the items by start time and gathers those that overlap, directly or through others, into
// a cluster. Within a cluster an item takes the lowest lane that is free, and when the cluster
// closes its members share one lane count, so they can be drawn at equal width.
void CalendarDay::assignLanes(QList<CalendarItem>& items, const QDateTime& dayStart, const QDateTime& dayEnd)
{
    struct Span
    {
        QDateTime s;
        QDateTime e;
    };
    std::vector<Span> spans;
    spans.reserve(size_t(items.size()));
    for (const CalendarItem& item : std::as_const(items)) {
        const QDateTime s = laterOf(dayStart, item.start);
        // The minimum length wins over the cut at the day's end: an item from 23:50 to 23:55 takes
        // up its lane until 00:20. The item's own times stay untouched.
        const QDateTime e = laterOf(s.addSecs(shortestLaneSeconds), earlierOf(dayEnd, item.end));
        spans.push_back({ s, e });
    }
    // Positions are sorted in place of the items, so lanes can be written back by index. On equal
    // starts the longer item goes first and gets the lower lane.
    std::vector<qsizetype> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (spans[size_t(a)].s != spans[size_t(b)].s)
            return spans[size_t(a)].s < spans[size_t(b)].s;
        return spans[size_t(a)].e > spans[size_t(b)].e;
    });

    std::vector<qsizetype> cluster;
    QDateTime clusterEnd;
    std::vector<QDateTime> laneEnds;
    const auto closeCluster = [&] {
        int widest = 0;
        for (const qsizetype position : cluster)
            widest = std::max(widest, items[position].lane + 1);
        for (const qsizetype position : cluster)
            items[position].lanes = widest;
        cluster.clear();
        laneEnds.clear();
    };
    for (const qsizetype position : order) {
        const Span& span = spans[size_t(position)];
        // An item starting exactly when the cluster ends overlaps nothing in it and opens a new
        // one.
        if (!cluster.empty() && span.s >= clusterEnd)
            closeCluster();
        if (cluster.empty())
            clusterEnd = span.e;
        int lane = -1;
        for (size_t i = 0; i < laneEnds.size(); ++i) {
            // Take A 09:00-11:00, B 09:30-10:00 and C 10:00-10:30: A gets lane 0, B lane 1, and C
            // reuses lane 1 because B has just ended. The lane count is 2 for the three of them.
            if (laneEnds[i] <= span.s) {
                lane = int(i);
                laneEnds[i] = span.e;
                break;
            }
        }
        if (lane < 0) {
            lane = int(laneEnds.size());
            laneEnds.push_back(span.e);
        }
        items[position].lane = lane;
        cluster.push_back(position);
        clusterEnd = laterOf(clusterEnd, span.e);
    }
    // The last cluster has no later item to close it. This must come before the sort below, since
    // the cluster holds positions in the unsorted list.
    if (!cluster.empty())
        closeCluster();

    std::stable_sort(items.begin(), items.end(), [](const CalendarItem& a, const CalendarItem& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.lane < b.lane;
    });
}

// A list joined from several layouts carries lanes that were worked out separately and may
// collide; this lays them out against each other.
QList<CalendarItem> CalendarDay::relayLanes(
    QList<CalendarItem> items, const QDateTime& dayStart, const QDateTime& dayEnd)
{
    for (CalendarItem& item : items) {
        item.lane = 0;
        item.lanes = 1;
    }
    assignLanes(items, dayStart, dayEnd);
    return items;
}

// Lanes are kept as each source list had them, so the result needs relayLanes before it is drawn
// in one column.
QList<CalendarItem> CalendarDay::timedItems() const
{
    QList<CalendarItem> all = schedules + sessions + events;
    std::stable_sort(all.begin(), all.end(), [](const CalendarItem& a, const CalendarItem& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.id < b.id;
    });
    return all;
}

std::pair<QDateTime, QDateTime> CalendarDay::clippedSpan(const CalendarItem& item) const
{
    const QDateTime s = laterOf(item.start, start);
    // The outer laterOf keeps the span from turning negative: an item wholly outside the day gets
    // a length of zero.
    return { s, laterOf(s, earlierOf(item.end, end)) };
}

// Adds up item by item, so two locks running at the same time both count. A lock from 23:30 to
// 00:30 gives 1800 seconds to either day.
double CalendarDay::lockedSeconds() const
{
    double total = 0;
    for (const QList<CalendarItem>* list : { &schedules, &sessions }) {
        for (const CalendarItem& item : *list) {
            if (!item.lockedFrom || !item.lockedUntil)
                continue;
            const QDateTime s = laterOf(*item.lockedFrom, start);
            const QDateTime e = laterOf(s, earlierOf(*item.lockedUntil, end));
            total += double(s.msecsTo(e)) / 1000.0;
        }
    }
    return total;
}

// This is planned time: skipped and missed occurrences count like those that ran.
double CalendarDay::scheduledSeconds() const
{
    double total = 0;
    for (const CalendarItem& item : schedules) {
        const auto [s, e] = clippedSpan(item);
        total += double(s.msecsTo(e)) / 1000.0;
    }
    return total;
}

// An occurrence counts once a session was matched to it, which is when lockedFrom is set; the
// unclaimed sessions are added whole.
int CalendarDay::lockCount() const
{
    const auto locked = std::count_if(schedules.cbegin(), schedules.cend(),
        [](const CalendarItem& item) { return item.lockedFrom.has_value(); });
    return int(locked + sessions.size());
}

int snapMinutes(int minutes)
{
    // Minute 7 goes to 0 and minute 8 to 15; 1439 goes to 1440, the end of the day.
    const double quarters = std::round(double(minutes) / 15.0); // halves away from zero
    return std::clamp(int(quarters) * 15, 0, 1440);
}

std::pair<int, int> suggestedScheduleSlot(const QDateTime& date, const QDateTime& now,
    const QList<SessionSchedule>& schedules, const UserCalendar& calendar)
{
    const QDate day = calendar.dateOf(date);
    const QDateTime dayStart = calendar.startOfDay(day);
    const qint64 weekday = SessionSchedule::weekdayOf(day);
    int first = 540;
    if (calendar.dateOf(now) == day)
        first = std::min(1380, snapMinutes(int(wholeMinutes(dayStart, now)) + 8));

    QList<SessionSchedule> active;
    for (const SessionSchedule& schedule : schedules) {
        if (schedule.isActive)
            active.append(schedule);
    }
    if (active.isEmpty())
        return { first, first + 60 };

    SessionSchedule candidate;
    candidate.id = QUuid::createUuid();
    candidate.groupId = QUuid::createUuid();
    candidate.weekdays = { weekday };
    candidate.durationMinutes = 60;
    candidate.createdAt = now;
    for (int start = first;; start += 15) {
        // The last start tried is 1380, or 23:00. When no hour is free the first choice is
        // returned even though it overlaps, so the caller cannot take the slot as proof of a free
        // hour.
        if (start + 60 > 1440)
            return { first, std::min(first + 60, 1440) };
        candidate.startMinute = start;
        const bool blocked = std::any_of(
            active.cbegin(), active.cend(), [&](const SessionSchedule& s) { return candidate.overlaps(s); });
        if (!blocked)
            return { start, start + 60 };
    }
}

} // namespace tarnwick
