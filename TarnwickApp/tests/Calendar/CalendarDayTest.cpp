/*
 * Checks how CalendarDay::make turns schedules, skips, sessions and calendar events into the items
 * of one day, with their statuses, lanes, visible hours and totals, and how a free slot is
 * suggested for a new schedule. An occurrence and the session that ran it become one item; a
 * session without an occurrence stays an item of its own. Times come from weekAt, where day 1 is a
 * Sunday and day 2 a Monday. The current time is passed in and the calendar is UTC, so no result
 * depends on the machine's clock or zone.
 */
#include "TarnwickApp/Calendar/CalendarDay.h"

#include "CalendarTestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Status = CalendarItem::Status;

namespace {

// Passes noon, not midnight: make finds the bounds of the day from a moment inside it.
CalendarDay dayOf(int day, const QDateTime& now, const CalendarDay::Inputs& inputs)
{
    return CalendarDay::make(weekAt(day, 12, 0), now, inputs, utcCalendar());
}

// Schedules point to a group by id, so the fresh id is what links them; the name only becomes the
// item's title.
AppGroup groupNamed(const QString& name)
{
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = name;
    return group;
}

} // namespace

TEST(CalendarDayTest, AnOccurrenceAcrossMidnightBelongsToBothDaysWithOneId)
{
    const AppGroup group = groupNamed(QStringLiteral("Games"));
    CalendarDay::Inputs inputs;
    inputs.groups = { group };
    // Minute 1380 is 23:00 and the length is 120 minutes, so the occurrence runs from Monday 23:00
    // to Tuesday 01:00.
    inputs.schedules = { makeSchedule({ monday }, 23 * 60, 120, group.id) };
    const QDateTime now = weekAt(1, 9, 0);

    // This name hides the weekday constant monday from here on, so the schedule has to be made
    // above.
    const CalendarDay monday = dayOf(2, now, inputs);
    const CalendarDay tuesday = dayOf(3, now, inputs);
    ASSERT_EQ(monday.schedules.size(), 1);
    ASSERT_EQ(tuesday.schedules.size(), 1);
    // Tuesday's item keeps the full span and isn't cut at midnight; cutting is left to
    // clippedSpan.
    EXPECT_EQ(tuesday.schedules[0].start, weekAt(2, 23, 0));
    EXPECT_EQ(tuesday.schedules[0].end, weekAt(3, 1, 0));
    EXPECT_EQ(tuesday.schedules[0].id, monday.schedules[0].id);
    // Built from the schedule's id and the start of the occurrence, not from the day shown, which
    // is why both days give the same id.
    EXPECT_EQ(tuesday.schedules[0].id,
        QStringLiteral("schedule:%1:%2")
            .arg(inputs.schedules[0].id.toString(QUuid::WithoutBraces).toUpper())
            .arg(weekAt(2, 23, 0).toSecsSinceEpoch()));
    EXPECT_EQ(tuesday.schedules[0].title, QStringLiteral("Games"));
    // The visible hours do follow the part within the day: the hour after midnight pulls Tuesday's
    // start to 0, and the last hour before it pushes Monday's end to 24.
    EXPECT_EQ(tuesday.firstHour, 0);
    EXPECT_EQ(monday.endHour, 24);
    EXPECT_EQ(tuesday.start, weekAt(3, 0, 0));
    EXPECT_EQ(tuesday.end, weekAt(4, 0, 0));
}

TEST(CalendarDayTest, OccurrenceStatuses)
{
    struct Case
    {
        const char* what;
        // Changes the schedule and the inputs before make sees them; left empty where the plain
        // schedule is the case.
        std::function<void(SessionSchedule&, CalendarDay::Inputs&)> setUp;
        QDateTime now;
        std::optional<Status> expected; // none: no item
    };
    // A Monday occurrence from 09:00 to 10:00.
    const QDateTime start = weekAt(2, 9, 0);
    // The outcome depends on three things: where now lies against 09:00 to 10:00, whether a usable
    // session belongs to the occurrence, and what the schedule and the skips record. With no
    // session, the same occurrence is upcoming at 08:00, not started at 09:30 and missed at 11:00.
    // One that began before the schedule was created is never called missed: it is left out once
    // it has ended.
    const Case cases[] = {
        { "ahead", {}, weekAt(2, 8, 0), Status::upcoming },
        { "under way without a session", {}, weekAt(2, 9, 30), Status::notStarted },
        { "ended without a session", {}, weekAt(2, 11, 0), Status::missed },
        { "ended, begun before the schedule existed",
            [](SessionSchedule& s, auto&) { s.createdAt = weekAt(2, 9, 30); }, weekAt(2, 11, 0),
            std::nullopt },
        { "under way, begun before the schedule existed",
            [](SessionSchedule& s, auto&) { s.createdAt = weekAt(2, 9, 30); }, weekAt(2, 9, 45),
            Status::notStarted },
        { "started by the service, its session discarded",
            [&](SessionSchedule& s, auto&) { s.lastStartedOccurrence = start; }, weekAt(2, 11, 0),
            Status::endedEarly },
        { "skipped", [&](SessionSchedule& s, auto& in) { in.skipped[s.id].insert(start); }, weekAt(2, 9, 30),
            Status::skipped },
        { "skipped and still run",
            [&](SessionSchedule& s, auto& in) {
                // A session that really ran outweighs the skip, so the item shows the session's
                // outcome.
                in.skipped[s.id].insert(start);
                in.sessions = { sessionAt(start, 60, s.id, LockSession::Outcome::emergency) };
            },
            weekAt(2, 11, 0), Status::emergency },
        { "its session running",
            [&](SessionSchedule& s, auto& in) { in.activeSession = sessionAt(start, std::nullopt, s.id); },
            weekAt(2, 9, 30), Status::live },
        { "a running session among the ended ones is not used",
            [&](SessionSchedule& s, auto& in) { in.sessions = { sessionAt(start, std::nullopt, s.id) }; },
            weekAt(2, 9, 30), Status::notStarted },
        { "its session discarded, still under way",
            [&](SessionSchedule& s, auto& in) {
                // A discarded session counts as none. With no lastStartedOccurrence recorded
                // either, the occurrence is still open to be started; compare the ended case
                // above, where that record alone makes it ended early.
                LockSession short_ = sessionAt(start, 3, s.id);
                short_.isDiscarded = true;
                in.sessions = { short_ };
            },
            weekAt(2, 9, 30), Status::notStarted },
        { "switched off", [](SessionSchedule& s, auto&) { s.isActive = false; }, weekAt(2, 11, 0),
            std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 540 minutes is 09:00, so this gives the 09:00 to 10:00 occurrence the cases are written
        // for.
        SessionSchedule schedule = makeSchedule({ monday }, 540, 60);
        CalendarDay::Inputs inputs;
        if (c.setUp)
            c.setUp(schedule, inputs);
        // Copied in only after setUp has run; copied earlier, the changes made to schedule would
        // be lost.
        inputs.schedules = { schedule };
        const CalendarDay day = dayOf(2, c.now, inputs);
        if (!c.expected) {
            EXPECT_TRUE(day.schedules.isEmpty());
            continue;
        }
        ASSERT_EQ(day.schedules.size(), 1);
        EXPECT_EQ(day.schedules[0].status, *c.expected);
        EXPECT_FALSE(day.schedules[0].title.has_value()); // its group is not among the groups
    }
}

// A session belongs to an occurrence of its own schedule if it began at most a minute before the
// start or later on; among several, the one closest to the start is taken.
TEST(CalendarDayTest, SessionsMatchTheNearestOccurrenceStartWithinAMinuteBefore)
{
    const SessionSchedule schedule = makeSchedule({ monday }, 540, 60);
    const QDateTime start = weekAt(2, 9, 0);
    CalendarDay::Inputs inputs;
    inputs.schedules = { schedule };

    // 59 seconds early is still within the minute. The session is merged into the occurrence, so
    // it isn't listed again, and lockedFrom keeps its real start instead of the planned 09:00.
    inputs.sessions = { sessionAt(start.addSecs(-59), 30, schedule.id) };
    CalendarDay day = dayOf(2, weekAt(2, 12, 0), inputs);
    ASSERT_EQ(day.schedules.size(), 1);
    EXPECT_EQ(day.schedules[0].status, Status::completed);
    EXPECT_EQ(day.schedules[0].lockedFrom, start.addSecs(-59));
    EXPECT_TRUE(day.sessions.isEmpty());

    // Two seconds earlier and the link is lost: the occurrence counts as missed and the session
    // becomes an item of its own.
    inputs.sessions = { sessionAt(start.addSecs(-61), 30, schedule.id) };
    day = dayOf(2, weekAt(2, 12, 0), inputs);
    EXPECT_EQ(day.schedules[0].status, Status::missed);
    ASSERT_EQ(day.sessions.size(), 1);
    EXPECT_EQ(day.sessions[0].id, CalendarItem::sessionItemId(inputs.sessions[0].id));

    // Ten minutes after the start against 30 seconds: the second is nearer and wins although it is
    // listed last. The other one isn't dropped but shown separately with its own outcome.
    const LockSession later
        = sessionAt(start.addSecs(600), 20, schedule.id, LockSession::Outcome::endedEarly);
    const LockSession nearer = sessionAt(start.addSecs(30), 5, schedule.id, LockSession::Outcome::unlocked);
    inputs.sessions = { later, nearer };
    day = dayOf(2, weekAt(2, 12, 0), inputs);
    EXPECT_EQ(day.schedules[0].status, Status::unlocked);
    ASSERT_EQ(day.sessions.size(), 1);
    EXPECT_EQ(day.sessions[0].status, Status::endedEarly);
}

TEST(CalendarDayTest, ARunningSessionEndsAtItsGoalOrNow)
{
    const QDateTime now = weekAt(2, 10, 0);
    struct Case
    {
        std::optional<int> goal;
        QDateTime expectedEnd;
    };
    // The session began at 09:00 and it is 10:00. A goal of 30 minutes would end at 09:30, already
    // past, so the end is now; a goal of 120 gives 11:00. The end is thus the later of the goal
    // and now.
    const Case cases[] = { { std::nullopt, now }, { 30, now }, { 120, weekAt(2, 11, 0) } };
    for (const Case& c : cases) {
        LockSession running = sessionAt(weekAt(2, 9, 0), std::nullopt);
        running.goalMinutes = c.goal;
        CalendarDay::Inputs inputs;
        inputs.activeSession = running;
        const CalendarDay day = dayOf(2, now, inputs);
        ASSERT_EQ(day.sessions.size(), 1);
        EXPECT_EQ(day.sessions[0].end, c.expectedEnd);
        // The locked part stops at now even when the item reaches on to a goal still ahead.
        EXPECT_EQ(day.sessions[0].lockedUntil, now);
        EXPECT_EQ(day.sessions[0].status, Status::live);
    }
}

TEST(CalendarDayTest, EventsTimedAllDayAndDeclined)
{
    // The end is exclusive: from midnight to the next midnight covers day 1 only, so Monday below
    // has no all-day item.
    platform::CalendarEvent allDayB
        = eventAt(QStringLiteral("b"), weekAt(1, 0, 0), weekAt(2, 0, 0), QStringLiteral("B"));
    allDayB.isAllDay = true;
    // Copied from B and put after it in the inputs, so finding A first below shows that all-day
    // events are sorted.
    platform::CalendarEvent allDayA = allDayB;
    allDayA.id = QStringLiteral("a");
    allDayA.title = QStringLiteral("A");
    platform::CalendarEvent declined = eventAt(QStringLiteral("d"), weekAt(1, 9, 0), weekAt(1, 10, 0));
    declined.isDeclined = true;
    CalendarDay::Inputs inputs;
    // Five events go in, but the declined one is left out, which leaves two all-day and two timed.
    inputs.events
        = { allDayB, allDayA, declined, eventAt(QStringLiteral("late"), weekAt(1, 23, 0), weekAt(2, 1, 0)),
              eventAt(QStringLiteral("now"), weekAt(1, 11, 0), weekAt(1, 13, 0)) };
    const CalendarDay day = dayOf(1, weekAt(3, 12, 0), inputs); // two days later

    ASSERT_EQ(day.allDay.size(), 2);
    EXPECT_EQ(day.allDay[0].title, QStringLiteral("A"));
    EXPECT_EQ(day.allDay[0].status, Status::upcoming); // also on a past day
    ASSERT_EQ(day.events.size(), 2);
    EXPECT_EQ(day.events[0].status, Status::passed);
    // The event's id is followed by its start in seconds, so two occurrences sharing an id would
    // still get different item ids.
    EXPECT_EQ(day.events[0].id, QStringLiteral("event:now-%1").arg(weekAt(1, 11, 0).toSecsSinceEpoch()));
    EXPECT_EQ(day.events[1].calendarName, QStringLiteral("Work"));

    // At 00:30 on Monday the event from 23:00 to 01:00 is under way, and like a schedule it keeps
    // its start on the day before.
    const CalendarDay monday = dayOf(2, weekAt(2, 0, 30), inputs);
    ASSERT_EQ(monday.events.size(), 1); // the one crossing midnight
    EXPECT_EQ(monday.events[0].status, Status::live);
    EXPECT_EQ(monday.events[0].start, weekAt(1, 23, 0));
    EXPECT_TRUE(monday.allDay.isEmpty());
}

TEST(CalendarDayTest, LanesSideBySide)
{
    struct Case
    {
        const char* what;
        QList<std::pair<QDateTime, QDateTime>> spans;
        // Lane is the position from the left, starting at 0, and lanes is how many the whole
        // cluster of overlapping items needs.
        QList<std::pair<int, int>> expected; // lane, lanes in the final order
    };
    const auto t = [](int h, int m) { return weekAt(2, h, m); };
    // In the first case the items never really overlap, but at half an hour each they fill 10:00
    // to 10:30 and 10:15 to 10:45, so they need two lanes. In the third, the item from 09:00 to
    // 12:00 takes lane 0 and both short ones fit one after the other into lane 1. A cluster ends
    // where nothing overlaps any more, so the item at 13:00 has the full width.
    const Case cases[] = {
        { "one-minute items count as half an hour", { { t(10, 0), t(10, 1) }, { t(10, 15), t(10, 16) } },
            { { 0, 2 }, { 1, 2 } } },
        { "touching items share a lane", { { t(10, 30), t(11, 0) }, { t(10, 0), t(10, 30) } },
            { { 0, 1 }, { 0, 1 } } },
        { "a long item beside two short ones",
            { { t(9, 30), t(10, 0) }, { t(10, 30), t(11, 0) }, { t(9, 0), t(12, 0) } },
            { { 0, 2 }, { 1, 2 }, { 1, 2 } } },
        { "equal starts, the longer first", { { t(9, 0), t(9, 45) }, { t(9, 0), t(11, 0) } },
            { { 0, 2 }, { 1, 2 } } },
        { "separate clusters", { { t(8, 0), t(9, 0) }, { t(8, 0), t(9, 0) }, { t(13, 0), t(14, 0) } },
            { { 0, 2 }, { 1, 2 }, { 0, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<CalendarItem> items;
        for (const auto& [s, e] : c.spans)
            items.append(itemAt(s, e, QString::number(items.size())));
        // Sorts the list in place as well as setting the lanes, so the results are read in the new
        // order and not in that of spans.
        CalendarDay::assignLanes(items, weekAt(2, 0, 0), weekAt(3, 0, 0));
        QList<std::pair<int, int>> lanes;
        for (int i = 0; i < items.size(); ++i) {
            lanes.append({ items[i].lane, items[i].lanes });
            if (i > 0) {
                EXPECT_LE(items[i - 1].start, items[i].start);
            }
        }
        EXPECT_EQ(lanes, c.expected);
    }
}

TEST(CalendarDayTest, HourRange)
{
    struct Case
    {
        const char* what;
        QDateTime now;
        QList<std::pair<QDateTime, QDateTime>> events;
        int first;
        int end;
    };
    const auto t = [](int h, int m) { return weekAt(2, h, m); };
    // The range is 7 to 22 and only ever widens here, to whole hours: an item ending at 22:01
    // needs hour 23. The current time widens it too, but only on the day shown, so the cases about
    // items set now to day 5 to keep it out.
    const Case cases[] = {
        { "empty day", weekAt(5, 12, 0), {}, 7, 22 },
        { "today early", t(6, 10), {}, 6, 22 },
        { "today late", t(22, 30), {}, 7, 23 },
        { "today at the last hour", t(23, 30), {}, 7, 24 },
        { "an early item", weekAt(5, 12, 0), { { t(5, 30), t(6, 0) } }, 5, 22 },
        { "an item just past ten", weekAt(5, 12, 0), { { t(21, 0), t(22, 1) } }, 7, 23 },
        { "an item to midnight", weekAt(5, 12, 0), { { t(21, 0), weekAt(3, 0, 0) } }, 7, 24 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarDay::Inputs inputs;
        for (const auto& [s, e] : c.events)
            inputs.events.append(eventAt(QStringLiteral("e"), s, e));
        const CalendarDay day = dayOf(2, c.now, inputs);
        EXPECT_EQ(day.firstHour, c.first);
        EXPECT_EQ(day.endHour, c.end);
    }
}

TEST(CalendarDayTest, Figures)
{
    // A session from 23:00 the day before to 01:00, an occurrence 09:00-10:00 run by a session from
    // 09:00 to 09:40, a skipped occurrence 12:00-13:00.
    const SessionSchedule morning = makeSchedule({ monday }, 540, 60);
    // 720 minutes is 12:00; the occurrence is skipped below but still belongs to the day.
    const SessionSchedule noon = makeSchedule({ monday }, 720, 60);
    CalendarDay::Inputs inputs;
    inputs.schedules = { morning, noon };
    inputs.skipped[noon.id].insert(weekAt(2, 12, 0));
    // The first session has no schedule and stands alone; the second carries the morning
    // schedule's id and start, so it merges into that occurrence.
    inputs.sessions = { sessionAt(weekAt(1, 23, 0), 120), sessionAt(weekAt(2, 9, 0), 40, morning.id) };
    const CalendarDay day = dayOf(2, weekAt(2, 18, 0), inputs);

    // Only the hour after midnight counts from the first session, 3600 seconds, plus 40 minutes,
    // 2400, from the second.
    EXPECT_DOUBLE_EQ(day.lockedSeconds(), 3600 + 2400);
    // Two occurrences of an hour each: the skipped one is counted as scheduled too.
    EXPECT_DOUBLE_EQ(day.scheduledSeconds(), 7200);
    EXPECT_EQ(day.lockCount(), 2);
    // Three items, not four, because the morning session is part of its occurrence. The night
    // session comes first as it began the day before.
    const QList<CalendarItem> timed = day.timedItems();
    ASSERT_EQ(timed.size(), 3);
    EXPECT_EQ(timed[0].kind, CalendarItem::Kind::session);
    // The item itself starts on Sunday at 23:00; the clipped span begins at Monday's midnight.
    const auto [s, e] = day.clippedSpan(timed[0]);
    EXPECT_EQ(s, weekAt(2, 0, 0));
    EXPECT_EQ(e, weekAt(2, 1, 0));

    // A schedule and a session starting together: "schedule:" orders before "session:".
    CalendarDay::Inputs same;
    same.schedules = { morning };
    // Given no schedule id, so it isn't merged into the occurrence and two items share one start.
    same.activeSession = sessionAt(weekAt(2, 9, 0), std::nullopt);
    const QList<CalendarItem> both = dayOf(2, weekAt(2, 9, 30), same).timedItems();
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].kind, CalendarItem::Kind::schedule);
}

TEST(CalendarDayTest, SnapMinutes)
{
    // Rounds to the nearest quarter of an hour, with the turn between 7 and 8, and keeps the
    // result within the day: -20 becomes 0, while 1439 rounds up to 1440 and 1450 is held there.
    const std::pair<int, int> cases[]
        = { { 7, 0 }, { 8, 15 }, { 22, 15 }, { 23, 30 }, { -20, 0 }, { 1439, 1440 }, { 1450, 1440 } };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(snapMinutes(in), out) << in;
}

TEST(CalendarDayTest, SuggestedSlot)
{
    struct Case
    {
        const char* what;
        QDateTime date;
        QDateTime now;
        QList<SessionSchedule> schedules;
        // Start and end in minutes from midnight; every case expects a slot of one hour.
        std::pair<int, int> expected;
    };
    const QDateTime monday9 = weekAt(2, 9, 0);
    // The search begins at the time of day in date, or at the next quarter if that has already
    // passed today: at 09:00:30 it moves to 09:15, which is 555. A schedule from 540 for 90
    // minutes pushes the slot to 630. One from 1410 for 120 minutes ends at 1530, which is minute
    // 90 of the next day. Late in the evening the slot is held to the day's last hour, 1380 to
    // 1440, and a full day falls back to the time first asked for.
    const Case cases[] = {
        { "today just after nine", monday9, weekAt(2, 9, 0, 30), {}, { 555, 615 } },
        { "today before nine", monday9, weekAt(2, 8, 53), {}, { 540, 600 } },
        { "today late", monday9, weekAt(2, 23, 50), {}, { 1380, 1440 } },
        { "another day", monday9, weekAt(4, 10, 0), {}, { 540, 600 } },
        { "past an hour and a half at nine", monday9, weekAt(4, 10, 0), { makeSchedule({ monday }, 540, 90) },
            { 630, 690 } },
        { "switched off blocks nothing", monday9, weekAt(4, 10, 0),
            { makeSchedule({ monday }, 540, 90, {}, false) }, { 540, 600 } },
        { "the previous evening runs into the day", weekAt(2, 0, 0), weekAt(2, 0, 0),
            { makeSchedule({ sunday }, 1410, 120) }, { 90, 150 } },
        { "Saturday night wraps into Sunday", weekAt(1, 0, 0), weekAt(1, 0, 0),
            { makeSchedule({ saturday }, 1410, 120) }, { 90, 150 } },
        { "all blocked gives the first", monday9, weekAt(4, 10, 0),
            { makeSchedule({ monday }, 0, 1380), makeSchedule({ monday }, 1380, 60) }, { 540, 600 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(suggestedScheduleSlot(c.date, c.now, c.schedules, utcCalendar()), c.expected);
    }
}
