/*
 * Pins down the arithmetic and the wording of the day timeline, and of the band that sums up a
 * day, without drawing anything. Tests build a CalendarDay, fill it with blocks from item, and
 * hand it over together with a scale or an explicit `now`, so the machine's clock plays no part.
 * Positions within a day are minutes from midnight. The last two tests switch the process-wide
 * locale and program language, and put both back before they end.
 */
#include "TarnwickApp/Calendar/CalendarTimeline.h"

#include "../Calendar/CalendarTestSupport.h"
#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Calendar/CalendarNowBand.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickCore/Localization.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using namespace tarnwick::CalendarTimeline;
using Status = CalendarItem::Status;
using Kind = CalendarItem::Kind;

namespace {

// Tuesday 2 March 2027 (UTC), hours 7 to 22.
CalendarDay shownTuesday(bool isToday = true)
{
    // firstHour and endHour keep their defaults here; a test that needs the whole day sets both
    // itself.
    CalendarDay day;
    day.start = weekAt(3, 0, 0);
    day.end = weekAt(4, 0, 0);
    day.isToday = isToday;
    return day;
}

// The end is worked out from `minutes` and may fall on the next day: 23:00 with 120 ends at 01:00.
// The title is fixed at "Social", which the band tests expect back in their headlines.
CalendarItem item(Kind kind, Status status, const QDateTime& start, int minutes, const QString& id,
    std::optional<QUuid> scheduleId = std::nullopt)
{
    CalendarItem made = itemAt(start, start.addSecs(qint64(minutes) * 60), id);
    made.kind = kind;
    made.status = status;
    made.scheduleId = scheduleId;
    made.title = QStringLiteral("Social");
    return made;
}

// The scale's day begins on Tuesday at 00:00, and `width` is shared out over the hours from
// firstHour to endHour.
TimelineScale scaleOf(int firstHour, int endHour, double width)
{
    return TimelineScale { weekAt(3, 0, 0), firstHour, endHour, width };
}

} // namespace

TEST(TimelineScaleTest, MinutesAndPositions)
{
    // 750 points over 15 hours give 50 an hour, so 9:00 lies two hours in, at 100, and x 125 is
    // two and a half hours past 7:00, minute 570. A width has no origin: -12.5 is a quarter of an
    // hour to the left, -15 minutes.
    const TimelineScale scale = scaleOf(7, 22, 750);
    EXPECT_DOUBLE_EQ(scale.hourWidth(), 50);
    EXPECT_DOUBLE_EQ(scale.xForMinute(9 * 60), 100);
    EXPECT_DOUBLE_EQ(scale.xForMinute(7 * 60), 0);
    EXPECT_DOUBLE_EQ(scale.xForMinute(22 * 60), 750);
    EXPECT_DOUBLE_EQ(scale.xForMinute(6 * 60), -50); // not clamped
    EXPECT_EQ(scale.minuteAtX(125), 570);
    EXPECT_EQ(scale.minutesForWidth(-12.5), -15);

    // Halves go away from zero.
    const TimelineScale sixty = scaleOf(0, 24, 60 * 24);
    // At one point a minute, half a point is half a minute. Rounding it away from zero makes equal
    // drags to the left and right count the same.
    EXPECT_EQ(sixty.minuteAtX(0.5), 1);
    EXPECT_EQ(sixty.minutesForWidth(-0.5), -1);
    // Positions made from dates keep the seconds: 00:01:30 is 1.5.
    EXPECT_DOUBLE_EQ(sixty.xForDate(weekAt(3, 0, 1, 30)), 1.5);
    EXPECT_LT(scale.xForDate(weekAt(3, 6, 0)), 0);

    // An empty hour range counts as one hour.
    EXPECT_DOUBLE_EQ(scaleOf(9, 9, 300).hourWidth(), 300);
}

TEST(CalendarTimelineTest, DrawnRangesAndClicks)
{
    struct Case
    {
        // `from` may lie after `to` or outside the day. The click cases use only `from` and leave
        // `to` at 0.
        int from, to, start, end;
    };
    // The earlier end goes down to a quarter hour and the later end goes up, whichever way the
    // pointer went: 10:40 to 9:20 is minutes 640 and 560, which become 645 and 555. Both ends stay
    // within 0 and 1440.
    const Case drags[] = {
        { 9 * 60 + 5, 9 * 60 + 10, 540, 555 }, { 9 * 60, 9 * 60 + 5, 540, 555 },
        { 23 * 60 + 55, 23 * 60 + 58, 1425, 1440 }, { 10 * 60 + 40, 9 * 60 + 20, 555, 645 }, // leftwards
        { -200, 2000, 0, 1440 }, // past both edges of the area
    };
    for (const Case& c : drags)
        EXPECT_EQ(drawnRange(c.from, c.to), std::make_pair(c.start, c.end)) << c.from << "→" << c.to;

    // A click takes the quarter hour it falls in, rounded down, and one hour from there, cut off
    // at midnight: 23:20 is minute 1400, so the start is 1395, and an end of 1455 is held at 1440.
    const Case clicks[] = {
        { 10 * 60 + 7, 0, 600, 660 },
        { 10 * 60 + 14, 0, 600, 660 },
        { 10 * 60 + 15, 0, 615, 675 },
        { 3, 0, 0, 60 },
        { 23 * 60 + 20, 0, 1395, 1440 },
        { 23 * 60 + 50, 0, 1425, 1440 },
    };
    for (const Case& c : clicks)
        EXPECT_EQ(clickedRange(c.from), std::make_pair(c.start, c.end)) << c.from;
}

TEST(CalendarTimelineTest, MovesAndResizes)
{
    // The block runs from 9:00 to 10:00. A move by 22 leads to minute 562, whose nearest quarter
    // hour is 555.
    const SessionSchedule nine = makeSchedule({ tuesday }, 540, 60);
    struct Case
    {
        DragMode mode;
        int delta;
        std::optional<qint64> result; // start or length; none: nothing is reported
    };
    // A move of four minutes either way yields nothing, one of five is reported. Lengths also go
    // to the nearest quarter hour, 68 to 75 and 67 to 60. A resize doesn't stop at midnight: +2000
    // is held at 1380 minutes, so the block would end at 8:00 the next day.
    const Case cases[] = {
        { DragMode::move, 22, 555 },
        { DragMode::move, 4, std::nullopt },
        { DragMode::move, -4, std::nullopt },
        { DragMode::move, 5, 540 }, // reported, though unchanged
        { DragMode::move, -600, 0 }, // leaves the day: held at midnight
        { DragMode::move, 23 * 60 + 50 - 540, 1425 },
        { DragMode::resize, 8, 75 },
        { DragMode::resize, 7, 60 },
        { DragMode::resize, -50, 15 }, // below the minimum length
        { DragMode::resize, -60, 15 },
        { DragMode::resize, 2000, 1380 },
    };
    for (const Case& c : cases) {
        const auto moved = applyBlockDrag(nine, c.mode, c.delta);
        // Presence has to match first, because `result` is dereferenced below.
        ASSERT_EQ(moved.has_value(), c.result.has_value()) << c.delta;
        if (!moved)
            continue;
        // Compares against a full copy with one field changed, so a move that also altered the
        // length, or a resize that altered the start, would fail.
        SessionSchedule expected = nine;
        (c.mode == DragMode::move ? expected.startMinute : expected.durationMinutes) = *c.result;
        EXPECT_EQ(*moved, expected) << c.delta;
    }

    // The preview works from the block's own times, without its schedule. The late block snaps
    // back to 23:00, and its end, minute 1500, is shown as minute 60 of the next day.
    const CalendarDay day = shownTuesday();
    const CalendarItem late
        = item(Kind::schedule, Status::upcoming, weekAt(3, 23, 0), 120, QStringLiteral("a"));
    EXPECT_EQ(blockDragPreview(day, late, DragMode::move, 5), rangeText(23 * 60, 60));
    const CalendarItem morning
        = item(Kind::schedule, Status::upcoming, weekAt(3, 9, 0), 60, QStringLiteral("b"));
    EXPECT_EQ(blockDragPreview(day, morning, DragMode::move, 22), rangeText(555, 615));
    EXPECT_EQ(blockDragPreview(day, morning, DragMode::resize, -50), rangeText(540, 555));
    EXPECT_EQ(rangeText(540, 1440), scheduleTimeText(540) + QStringLiteral(" – ") + scheduleTimeText(1440));
}

TEST(CalendarTimelineTest, RowsAndLanes)
{
    CalendarDay day = shownTuesday();
    const CalendarEventsRow connected { CalendarEventsRow::Kind::connected };
    // Each row starts where the one above ends: from 28, steps of 38, 52 and 50 for empty rows
    // lead to 66, 118 and the total of 168.
    QList<LaidRow> rows = layRows(day, connected);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].top, 28);
    EXPECT_EQ(rows[1].top, 66);
    EXPECT_EQ(rows[2].top, 118);
    EXPECT_EQ(height(rows), 168);

    // A hidden events row leaves no gap: schedules move up to 28, and its 38 points are gone from
    // the total.
    rows = layRows(day, CalendarEventsRow { CalendarEventsRow::Kind::hidden });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].row, Row::schedules);
    EXPECT_EQ(rows[0].top, 28);
    EXPECT_EQ(rows[1].top, 80);
    EXPECT_EQ(height(rows), 130);

    // Three overlapping events take three lanes; all-day events stay out of the rows.
    day.events = { item(Kind::event, Status::upcoming, weekAt(3, 9, 0), 60, QStringLiteral("e1")),
        item(Kind::event, Status::upcoming, weekAt(3, 9, 15), 60, QStringLiteral("e2")),
        item(Kind::event, Status::upcoming, weekAt(3, 9, 30), 60, QStringLiteral("e3")) };
    day.allDay = { item(Kind::event, Status::upcoming, weekAt(3, 0, 0), 1440, QStringLiteral("all")) };
    // Lanes must be assigned before the list is copied to the other two rows, because the copies
    // carry the lane numbers that the heights depend on. Compared with the empty rows, the two
    // extra lanes add 68, 96 and 86 points.
    CalendarDay::assignLanes(day.events, day.start, day.end);
    day.schedules = day.events;
    day.sessions = day.events;
    rows = layRows(day, connected);
    EXPECT_EQ(rows[0].height, 106);
    EXPECT_EQ(rows[1].height, 148);
    EXPECT_EQ(rows[2].height, 136);
    QList<int> lanes;
    for (const CalendarItem& event : rows[0].items)
        lanes << event.lane;
    EXPECT_EQ(lanes, QList<int>({ 0, 1, 2 }));

    // A five-minute item at 40 points an hour is still 12 wide.
    const CalendarItem brief
        = item(Kind::session, Status::completed, weekAt(3, 9, 0), 5, QStringLiteral("s"));
    // Five minutes would be only 3.33 points wide, hence the floor of 12. The left edge sits one
    // point right of 9:00, which is at 80.
    EXPECT_DOUBLE_EQ(blockSpan(day, brief, scaleOf(7, 22, 600)).second, 12);
    EXPECT_DOUBLE_EQ(blockSpan(day, brief, scaleOf(7, 22, 600)).first, 81);
}

TEST(CalendarTimelineTest, HourLabelsAndTheNowLabel)
{
    // With isToday off, no hour gives way to the now label, so the width of an hour alone sets the
    // step. At 30 points every second hour is labelled, 60 apart; at 17 every third, 51 apart. The
    // end hour, 22, gets no label.
    CalendarDay day = shownTuesday(false);
    const QDateTime now = weekAt(3, 12, 0);
    EXPECT_EQ(labelledHours(day, scaleOf(7, 22, 40 * 15), now, utcCalendar()).size(), 15);
    EXPECT_EQ(labelledHours(day, scaleOf(7, 22, 30 * 15), now, utcCalendar()),
        QList<int>({ 7, 9, 11, 13, 15, 17, 19, 21 }));
    EXPECT_EQ(
        labelledHours(day, scaleOf(7, 22, 17 * 15), now, utcCalendar()), QList<int>({ 7, 10, 13, 16, 19 }));

    // The now label: 22 left of the line, never outside the area.
    const TimelineScale wide = scaleOf(0, 10, 600); // 1 point a minute
    // Minute 10 would put the label at -12, so it is held at 0. Minute 590 would give 568, held at
    // 552 to leave the label its 48 points. In an area of 40, narrower than the label, the left
    // edge wins.
    EXPECT_DOUBLE_EQ(nowLabelX(wide, weekAt(3, 0, 10)), 0);
    EXPECT_DOUBLE_EQ(nowLabelX(wide, weekAt(3, 9, 50)), 552);
    EXPECT_DOUBLE_EQ(nowLabelX(wide, weekAt(3, 5, 0)), 278);
    EXPECT_DOUBLE_EQ(nowLabelX(scaleOf(0, 10, 40), weekAt(3, 5, 0)), 0);

    // Today, labels too close to the now label (at 200) are dropped: 253 and 159 stay, 252 and 160 go.
    day.isToday = true;
    // Set to the same range as the scale below, since labelledHours receives both.
    day.firstHour = 0;
    day.endHour = 24;
    const TimelineScale minutes = scaleOf(0, 24, 1440); // x = minute
    const QDateTime at222 = weekAt(3, 3, 42); // x 222, label at 200
    // An hour's label starts 4 points right of its line: 3:00 is at 180 and its label at 184,
    // which would run into the now label.
    const QList<int> hours = labelledHours(day, minutes, at222, utcCalendar());
    EXPECT_TRUE(hours.contains(2)); // label at 124
    EXPECT_FALSE(hours.contains(3)); // label at 184
    EXPECT_TRUE(hours.contains(5)); // label at 304
    // Restates the spacing rule by hand, so a change to the label sizes has to be made here too:
    // 52 is the now label's 48 and a gap of 4, and 36 is the room for an hour label. Both
    // comparisons are strict, so 252 and 160, exactly on the limits, go.
    const auto keeps = [&](double labelX) {
        const double n = nowLabelX(minutes, at222);
        return labelX > n + 52 || labelX + 36 < n - 4;
    };
    EXPECT_TRUE(keeps(253));
    EXPECT_TRUE(keeps(159));
    EXPECT_FALSE(keeps(252));
    EXPECT_FALSE(keeps(160));

    // 50 points an hour is where a label turns from the bare two-digit hour into the full time.
    EXPECT_EQ(hourLabelText(7, scaleOf(7, 22, 49.9 * 15)), QStringLiteral("07"));
    EXPECT_EQ(hourLabelText(13, scaleOf(7, 22, 50 * 15)), scheduleTimeText(13 * 60));
}

TEST(CalendarTimelineTest, HintsAndMessages)
{
    const QDateTime now = weekAt(3, 12, 0);
    CalendarDay today = shownTuesday();
    // The copy needs isToday cleared as well as new bounds, or it would still claim to be today.
    // Its end, Tuesday 00:00, lies before `now`.
    CalendarDay yesterday = today;
    yesterday.start = weekAt(2, 0, 0);
    yesterday.end = weekAt(3, 0, 0);
    yesterday.isToday = false;
    const CalendarEventsRow connected { CalendarEventsRow::Kind::connected };
    const CalendarEventsRow noneChosen { CalendarEventsRow::Kind::connected, true };

    EXPECT_EQ(rowHint(Row::schedules, today, now, connected),
        QStringLiteral("Drag here to lock an app group at this time"));
    EXPECT_EQ(rowHint(Row::schedules, yesterday, now, connected), QStringLiteral("No schedules"));
    // The sessions hint is the same for both days, unlike the schedules hint, which drops its
    // invitation to drag once the day is over.
    EXPECT_EQ(
        rowHint(Row::sessions, yesterday, now, connected), rowHint(Row::sessions, today, now, connected));
    EXPECT_EQ(rowHint(Row::events, today, now, connected), QStringLiteral("No events"));
    EXPECT_EQ(rowHint(Row::events, today, now, noneChosen),
        QStringLiteral("No calendars chosen. Pick them under Calendars."));
    // A failed read has its own text, so that an empty row isn't taken for a day without events.
    CalendarEventsRow unread = connected;
    unread.readFailure.store = true;
    EXPECT_EQ(rowHint(Row::events, today, now, unread), QStringLiteral("Events can't be read right now"));
    EXPECT_TRUE(eventsRowMessage(connected).isEmpty());
    EXPECT_EQ(eventsRowMessage({ CalendarEventsRow::Kind::notConnected }),
        QStringLiteral("Connect your calendars to see your events here"));
    EXPECT_EQ(eventsRowMessage({ CalendarEventsRow::Kind::denied }),
        QStringLiteral("Calendar access is off. Allow it in System Settings"));

    EXPECT_EQ(emptyText(yesterday, now), QStringLiteral("Nothing was locked on this day."));
    EXPECT_TRUE(emptyText(today, now).startsWith(QStringLiteral("Nothing scheduled yet.")));
    // One all-day event is enough for the day to count as filled, although it takes no place in
    // the rows.
    today.allDay = { item(Kind::event, Status::upcoming, today.start, 1440, QStringLiteral("all")) };
    EXPECT_TRUE(emptyText(today, now).isEmpty());
    EXPECT_EQ(title(today), QStringLiteral("Your day"));
    EXPECT_EQ(title(yesterday), QStringLiteral("Timeline"));
}

TEST(CalendarTimelineTest, OnlyUpcomingOccurrencesOfActiveSchedulesDrag)
{
    const QDateTime now = weekAt(3, 12, 0);
    const CalendarDay day = shownTuesday();
    const SessionSchedule active = makeSchedule({ tuesday }, 14 * 60, 60);
    const SessionSchedule off = makeSchedule({ tuesday }, 15 * 60, 60, QUuid::createUuid(), false);
    // `off` stands first, so a lookup that took the first schedule instead of matching the id
    // would fail the first check.
    const QList<SessionSchedule> schedules { off, active };
    // Status and start are given apart from the schedule, so that a check can vary one of them.
    // The result is the schedule to drag, or empty when the block must stay put.
    const auto occurrence = [&](const SessionSchedule& schedule, Status status, const QDateTime& start) {
        return item(Kind::schedule, status, start, 60, QStringLiteral("x"), schedule.id);
    };

    EXPECT_EQ(draggableSchedule(occurrence(active, Status::upcoming, weekAt(3, 14, 0)), day, now, schedules),
        active);
    EXPECT_FALSE(
        draggableSchedule(occurrence(active, Status::missed, weekAt(3, 14, 0)), day, now, schedules));
    EXPECT_FALSE(
        draggableSchedule(occurrence(active, Status::skipped, weekAt(3, 14, 0)), day, now, schedules));
    EXPECT_FALSE(
        draggableSchedule(occurrence(active, Status::upcoming, weekAt(3, 11, 0)), day, now, schedules));
    EXPECT_FALSE(draggableSchedule(occurrence(off, Status::upcoming, weekAt(3, 15, 0)), day, now, schedules));
    // Began the evening before: it belongs to the day before.
    const CalendarDay wednesday { weekAt(4, 0, 0), weekAt(5, 0, 0) };
    // At 22:00 on Tuesday the 23:00 start is still to come, so the comparison with `now` doesn't
    // rule it out; its start before Wednesday 00:00 does.
    EXPECT_FALSE(draggableSchedule(
        occurrence(active, Status::upcoming, weekAt(3, 23, 0)), wednesday, weekAt(3, 22, 0), schedules));
    CalendarItem session = occurrence(active, Status::upcoming, weekAt(3, 14, 0));
    session.kind = Kind::session;
    EXPECT_FALSE(draggableSchedule(session, day, now, schedules));
    CalendarItem withoutSchedule = occurrence(active, Status::upcoming, weekAt(3, 14, 0));
    withoutSchedule.scheduleId.reset();
    EXPECT_FALSE(draggableSchedule(withoutSchedule, day, now, schedules));
}

TEST(CalendarNowBandTest, WhatTheBandSays)
{
    const QUuid scheduleId = QUuid::createUuid();
    const QDateTime now = weekAt(3, 12, 0);
    // An invalid `at`, the default, stands for Tuesday noon.
    const auto band = [&](const CalendarDay& day, const QDateTime& at = QDateTime()) {
        return CalendarNowBand::make(day, at.isValid() ? at : now, utcCalendar());
    };
    const auto time = [](const QDateTime& t) { return CalendarItemText::timeText(t, utcCalendar()); };
    using Action = CalendarNowBand::Action;

    // A day that is over.
    CalendarDay monday { weekAt(2, 0, 0), weekAt(3, 0, 0) };
    // Monday ended at Tuesday 00:00, before `now`, which makes it a day to look back on. The label
    // of the locks figure is plural for none and singular for one.
    CalendarNowBand b = band(monday);
    EXPECT_EQ(b.kicker, QStringLiteral("LOOKING BACK"));
    EXPECT_EQ(b.symbol, CalendarNowBand::Symbol::past);
    EXPECT_EQ(b.headline, QStringLiteral("Nothing was locked"));
    EXPECT_EQ(b.detail, QStringLiteral("0m locked · 0m scheduled"));
    EXPECT_EQ(b.action, Action::none);
    EXPECT_EQ(b.locked.label, QStringLiteral("locked"));
    EXPECT_EQ(b.locks.label, QStringLiteral("sessions"));
    monday.sessions = { item(Kind::session, Status::completed, weekAt(2, 9, 0), 90, QStringLiteral("s1")) };
    b = band(monday);
    EXPECT_EQ(b.headline, QStringLiteral("1 session"));
    EXPECT_EQ(b.locks, (CalendarNowBand::Figure { QStringLiteral("1"), QStringLiteral("session") }));
    monday.sessions << item(Kind::session, Status::completed, weekAt(2, 14, 0), 30, QStringLiteral("s2"));
    EXPECT_EQ(band(monday).headline, QStringLiteral("2 sessions"));

    // Today with an occurrence locking now.
    CalendarDay today = shownTuesday();
    // A live schedule block is enough for the locked state, with no session in the day. Its end,
    // 11:00 plus 120 minutes, gives the 13:00 in the detail.
    today.schedules
        = { item(Kind::schedule, Status::live, weekAt(3, 11, 0), 120, QStringLiteral("live"), scheduleId) };
    b = band(today);
    EXPECT_EQ(b.kicker, QStringLiteral("LOCKED NOW"));
    EXPECT_TRUE(b.symbolHighlighted);
    EXPECT_EQ(b.headline, QStringLiteral("Social is locked"));
    EXPECT_EQ(b.detail, QStringLiteral("until %1 · on schedule").arg(time(weekAt(3, 13, 0))));
    EXPECT_EQ(b.action, Action::openSessions);
    EXPECT_EQ(b.actionLabel, QStringLiteral("Open Sessions"));
    EXPECT_EQ(b.locked.label, QStringLiteral("locked so far"));

    // An open-ended session ends at now in the day model.
    today.schedules.clear();
    // The block ends at 12:00, exactly `now`. The band has to read that as having no fixed end,
    // since printing it would say that the lock is over at once.
    today.sessions = { item(Kind::session, Status::live, weekAt(3, 11, 0), 60, QStringLiteral("open")) };
    EXPECT_EQ(band(today).detail, QStringLiteral("until you unlock it"));

    // An event happening now is not live; the next occurrence starts in 30 seconds.
    today.sessions.clear();
    today.events = { item(Kind::event, Status::live, weekAt(3, 11, 30), 60, QStringLiteral("event")) };
    // The skipped block starts earliest but is passed over. Of two with the same start, the first
    // in the list is kept, so list order decides which one the skip action gets. Thirty seconds
    // count as a begun minute, "in 1m" and not "in 0m".
    today.schedules = {
        item(
            Kind::schedule, Status::skipped, weekAt(3, 12, 0, 10), 60, QStringLiteral("skipped"), scheduleId),
        item(Kind::schedule, Status::upcoming, weekAt(3, 12, 0, 30), 60, QStringLiteral("first"), scheduleId),
        item(
            Kind::schedule, Status::upcoming, weekAt(3, 12, 0, 30), 60, QStringLiteral("second"), scheduleId),
    };
    b = band(today);
    EXPECT_EQ(b.kicker, QStringLiteral("NEXT"));
    EXPECT_FALSE(b.symbolHighlighted);
    EXPECT_EQ(b.headline, QStringLiteral("Social locks at %1").arg(time(weekAt(3, 12, 0, 30))));
    EXPECT_EQ(b.detail, QStringLiteral("in 1m · until %1").arg(time(weekAt(3, 13, 0, 30))));
    ASSERT_TRUE(b.skipItem);
    EXPECT_EQ(b.skipItem->id, QStringLiteral("first"));
    EXPECT_EQ(b.action, Action::skip);
    EXPECT_EQ(b.actionLabel, QStringLiteral("Skip Today"));

    // The live event is still in the day, yet with no schedules left the band says that nothing
    // else is scheduled.
    today.schedules.clear();
    b = band(today);
    EXPECT_EQ(b.kicker, QStringLiteral("TODAY"));
    EXPECT_EQ(b.headline, QStringLiteral("Nothing else scheduled today"));
    EXPECT_EQ(b.action, Action::newSchedule);
    EXPECT_EQ(b.actionLabel, QStringLiteral("New Schedule"));

    // Tomorrow, and a day further on.
    CalendarDay wednesday { weekAt(4, 0, 0), weekAt(5, 0, 0) };
    b = band(wednesday);
    EXPECT_EQ(b.kicker, QStringLiteral("TOMORROW"));
    EXPECT_EQ(b.headline, QStringLiteral("Nothing scheduled"));
    EXPECT_EQ(
        b.detail, QStringLiteral("Drag on the timeline to make a schedule, or take the next free hour."));
    wednesday.schedules
        = { item(Kind::schedule, Status::upcoming, weekAt(4, 9, 0), 60, QStringLiteral("w"), scheduleId) };
    // For a later day the detail gives the block's time range instead of a countdown.
    b = band(wednesday);
    EXPECT_EQ(b.detail, CalendarItemText::timeRangeText(wednesday.schedules[0], utcCalendar()));
    EXPECT_EQ(b.actionLabel, QStringLiteral("Skip Tomorrow"));
    const CalendarDay friday { weekAt(6, 0, 0), weekAt(7, 0, 0) };
    // Qt counts weekdays from Monday as 1, so 5 is Friday. From the day after tomorrow on, the
    // kicker can no longer be a relative word.
    EXPECT_EQ(band(friday).kicker, QLocale().dayName(5, QLocale::LongFormat).toUpper());
}

TEST(CalendarNowBandTest, SkipForADayAWeekOrMoreAheadWritesTheDateInTheProgramsLanguage)
{
    // A default-constructed QLocale takes on the current default, which the loop below replaces
    // for the whole process.
    const QLocale savedLocale;
    const AppLanguage savedLanguage = currentLanguage();
    const QDateTime now = weekAt(3, 12, 0); // Tuesday
    // Eight days after a Tuesday is a Wednesday, whose bare name could just as well mean tomorrow,
    // hence a date in the label.
    const CalendarItem later = item(Kind::schedule, Status::upcoming, weekAt(3, 16, 0).addDays(8), 60,
        QStringLiteral("f"), QUuid::createUuid());
    const QDate day = utcCalendar().dateOf(later.start);
    struct Case
    {
        QLocale desktop;
        AppLanguage language;
        QString expected;
    };
    // The expected dates name their locale explicitly, so they don't shift with the defaults set
    // in the loop.
    const Case cases[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates), AppLanguage::en,
            QStringLiteral("Skip ")
                + shortDayText(day, QLocale(QLocale::English, QLocale::UnitedStates), true) },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), AppLanguage::en,
            QStringLiteral("Skip ")
                + shortDayText(day, QLocale(QLocale::English, QLocale::UnitedKingdom), true) },
        // The desktop in English, the program in Spanish: Spanish words in the Spanish order.
        { QLocale(QLocale::English, QLocale::UnitedStates), AppLanguage::esLatin,
            localizedIn(AppLanguage::esLatin, "Mac", "calendar.skip.date", "Skip %1")
                .arg(shortDayText(day, localeOf(AppLanguage::esLatin), true)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop.name().toStdString());
        QLocale::setDefault(c.desktop);
        setCurrentLanguage(c.language);
        // Must stay an EXPECT: an ASSERT would leave the test at the first failure, before the
        // locale and language are restored, and later tests would run under the wrong ones.
        EXPECT_EQ(CalendarItemText::skipLabel(later, now, utcCalendar()), c.expected);
    }
    setCurrentLanguage(savedLanguage);
    QLocale::setDefault(savedLocale);
    // Guards the table itself: if both English regions wrote the date alike, the first two cases
    // couldn't show that the desktop's region counts.
    EXPECT_NE(cases[0].expected, cases[1].expected);
}

TEST(CalendarNowBandTest, DayNamesInTheProgramsLanguageOnTheUsersClock)
{
    // An American English desktop with the program in Spanish.
    const QLocale savedLocale;
    const AppLanguage savedLanguage = currentLanguage();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setCurrentLanguage(AppLanguage::esLatin);
    const QLocale spanish = localeOf(AppLanguage::esLatin);
    const QDateTime now = weekAt(3, 12, 0); // Tuesday
    const CalendarDay friday { weekAt(6, 0, 0), weekAt(7, 0, 0) };
    // The texts are gathered while the switched settings are in force and checked after both are
    // restored, so a failed check can't leave them switched.
    const QString kicker = CalendarNowBand::make(friday, now, utcCalendar()).kicker;
    const CalendarItem fridayAfternoon = item(
        Kind::schedule, Status::upcoming, weekAt(6, 16, 44), 60, QStringLiteral("f"), QUuid::createUuid());
    const QString skip = CalendarItemText::skipLabel(fridayAfternoon, now, utcCalendar());
    const QString time = CalendarItemText::timeText(weekAt(6, 16, 44), utcCalendar());
    setCurrentLanguage(savedLanguage);
    QLocale::setDefault(savedLocale);

    EXPECT_EQ(kicker, spanish.dayName(5, QLocale::LongFormat).toUpper());
    EXPECT_TRUE(skip.contains(spanish.dayName(5, QLocale::LongFormat))) << qPrintable(skip);
    // The clock follows the desktop and not the program's language: 16:44 is written the American
    // way while the day names are Spanish.
    EXPECT_EQ(time, QStringLiteral("4:44 PM"));
}
