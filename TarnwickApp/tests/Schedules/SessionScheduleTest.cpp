/*
 * Checks the rules of a single SessionSchedule: which values are valid, when it next starts, which
 * occurrence covers a moment, when two schedules overlap, and what goes into analytics, equality
 * and hash. Times come from weekAt and are mostly read in UTC, so minute numbers map directly to
 * clock times; one test uses Berlin for a clock change. Occurrences and minute ranges are
 * half-open: the start belongs to them and the end does not.
 */
#include "ScheduleTestSupport.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

TEST(SessionScheduleTest, ValidityAtAndPastEachBound)
{
    struct Case
    {
        const char* what;
        QSet<qint64> weekdays;
        qint64 start;
        qint64 duration;
        bool valid;
    };
    // Each invalid case breaks one bound only, so a failure points to one rule. The limits are
    // weekdays 1 to 7, starts 0 to 1439 and lengths 15 to 1380 minutes, which is 23 hours.
    const Case cases[] = {
        { "no weekday", {}, 540, 60, false },
        { "weekday 0", { 0, 2 }, 540, 60, false },
        { "weekday 8", { 8 }, 540, 60, false },
        { "start -1", { 2 }, -1, 60, false },
        { "start 1440", { 2 }, 1440, 60, false },
        { "length 14", { 2 }, 540, 14, false },
        { "length 1381", { 2 }, 540, 1381, false },
        { "every lower bound", { 1 }, 0, 15, true },
        { "every upper bound", { 1, 2, 3, 4, 5, 6, 7 }, 1439, 1380, true },
    };
    for (const Case& c : cases) {
        SessionSchedule schedule = makeSchedule({}, c.start, c.duration);
        // The table holds a QSet, which makeSchedule does not take, so the days are set
        // afterwards.
        schedule.weekdays = c.weekdays;
        EXPECT_EQ(schedule.isValid(), c.valid) << c.what;
    }
}

TEST(SessionScheduleTest, NextStartIsStrictlyLaterAndLooksAWeekAhead)
{
    const SessionSchedule mondays = makeSchedule({ monday }, 540, 60);
    EXPECT_EQ(mondays.nextStart(weekAt(2, 8, 59), utcCalendar()), weekAt(2, 9, 0));
    // Day 9 is the Monday after, 8 March: the search has to reach a full seven days ahead to find
    // it.
    EXPECT_EQ(mondays.nextStart(weekAt(2, 9, 0), utcCalendar()), weekAt(9, 9, 0))
        << "a start at the moment is not next";
    EXPECT_EQ(mondays.nextStart(weekAt(4, 12, 0), utcCalendar()), weekAt(9, 9, 0));

    SessionSchedule none = mondays;
    none.weekdays.clear();
    // Without weekdays there is no start to find, and both calls return an empty result.
    EXPECT_FALSE(none.nextStart(weekAt(2, 8, 0), utcCalendar()));
    EXPECT_FALSE(none.window(weekAt(2, 9, 30), utcCalendar()));
}

TEST(SessionScheduleTest, WindowBoundsAcrossMidnightAndTheWeek)
{
    // Minute 1320 is 22:00, and 180 minutes later is 01:00 on Saturday, so a Saturday moment
    // belongs to a window that started on Friday.
    const SessionSchedule fridayNight = makeSchedule({ friday }, 1320, 180);
    const ScheduleOccurrence friday { weekAt(6, 22, 0), weekAt(7, 1, 0) };
    EXPECT_EQ(fridayNight.window(weekAt(7, 0, 30), utcCalendar()), friday);
    EXPECT_EQ(fridayNight.window(weekAt(6, 22, 0), utcCalendar()), friday) << "the start belongs to it";
    EXPECT_FALSE(fridayNight.window(weekAt(7, 1, 0), utcCalendar())) << "the end does not";
    EXPECT_FALSE(fridayNight.window(weekAt(6, 21, 59, 59), utcCalendar()));

    // Saturday 23:00 for 120 minutes runs into Sunday, the first day of the next week.
    const SessionSchedule saturdayNight = makeSchedule({ saturday }, 1380, 120);
    const ScheduleOccurrence saturday { weekAt(7, 23, 0), weekAt(8, 1, 0) };
    EXPECT_EQ(saturdayNight.window(weekAt(8, 0, 30), utcCalendar()), saturday);
    EXPECT_FALSE(saturdayNight.window(weekAt(8, 1, 0), utcCalendar()));
    // Minutes count from Sunday 00:00. Saturday 23:00 is 6 * 1440 + 1380 = 10020, and the week
    // ends at 7 * 1440 = 10080; the remaining 60 minutes wrap round to the start as a second
    // range.
    const std::vector<WeekMinuteRange> expected { { 10020, 10080 }, { 0, 60 } };
    EXPECT_EQ(saturdayNight.weekMinuteRanges(), expected);
    EXPECT_TRUE(saturdayNight.overlaps(makeSchedule({ sunday }, 30, 30)));
    // Asked both ways, because the answer must not depend on which schedule wraps.
    EXPECT_TRUE(makeSchedule({ sunday }, 30, 30).overlaps(saturdayNight));
    EXPECT_FALSE(saturdayNight.overlaps(makeSchedule({ sunday }, 60, 30)))
        << "touching at 01:00 is no overlap";
}

TEST(SessionScheduleTest, OccurrenceKeepsItsMinutesAfterMidnightOnAClockChangeDay)
{
    // Berlin moves its clocks forward at 02:00 on Sunday 28 March 2027.
    const UserCalendar berlin { QTimeZone("Europe/Berlin"), Qt::Monday };
    // Minute 180 is counted as time elapsed since midnight. The hour from 02:00 to 03:00 is
    // skipped that day, so three hours after midnight the clock shows 04:00.
    const SessionSchedule sundays = makeSchedule({ sunday }, 180, 60);
    const QDateTime dayStart = QDate(2027, 3, 28).startOfDay(berlin.timeZone).toUTC();
    const auto window = sundays.window(dayStart.addSecs(3 * 3600 + 60), berlin);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->start, dayStart.addSecs(3 * 3600));
    EXPECT_EQ(window->start.toTimeZone(berlin.timeZone).time(), QTime(4, 0)) << "three hours after midnight";
}

TEST(SessionScheduleTest, OverlapsOnlyWhenMinutesMeet)
{
    const QUuid group = QUuid::createUuid();
    // 540 + 60 = 600 is where the second one starts, so they only touch; a length of 61 reaches
    // into minute 600 and makes them meet.
    EXPECT_FALSE(makeSchedule({ monday }, 540, 60, group).overlaps(makeSchedule({ monday }, 600, 60, group)));
    EXPECT_TRUE(makeSchedule({ monday }, 540, 61, group).overlaps(makeSchedule({ monday }, 600, 60, group)));
    EXPECT_FALSE(
        makeSchedule({ monday }, 540, 60, group).overlaps(makeSchedule({ tuesday }, 540, 60, group)));
    // These two get different random groups and still overlap: Monday 23:00 runs to 01:00 on
    // Tuesday and covers 00:30 to 00:45.
    EXPECT_TRUE(makeSchedule({ monday }, 1380, 120).overlaps(makeSchedule({ tuesday }, 30, 15)))
        << "past midnight";
}

TEST(SessionScheduleTest, AnalyticsPayload)
{
    // 1380 + 60 = 1440 is midnight itself and still counts as the same day. One more minute, 1441,
    // ends on the next day.
    SessionSchedule late = makeSchedule({ monday, wednesday }, 1380, 60, PresetAppGroup::distractions().id);
    ScheduleAnalyticsDetails details = late.analyticsPayload();
    EXPECT_EQ(details.daysCount, 2);
    EXPECT_EQ(details.durationMinutes, 60);
    EXPECT_EQ(details.appGroupKind, QStringLiteral("distractions"));
    EXPECT_EQ(details.endsNextDay, false) << "ending exactly at midnight";
    EXPECT_FALSE(details.goalMinutes);
    late.durationMinutes = 61;
    EXPECT_EQ(late.analyticsPayload().endsNextDay, true);
}

TEST(SessionScheduleTest, EqualityAndHashCoverTheLastStartedOccurrence)
{
    const SessionSchedule plain = makeSchedule({ monday }, 540, 60);
    // A copy keeps the same id, so the added occurrence is the only difference between the two.
    SessionSchedule started = plain;
    started.lastStartedOccurrence = weekAt(2, 9, 0);
    EXPECT_NE(plain, started);
    EXPECT_NE(qHash(plain), qHash(started));
    SessionSchedule reordered = plain;
    reordered.weekdays = { monday };
    EXPECT_EQ(qHash(plain), qHash(reordered));
}
