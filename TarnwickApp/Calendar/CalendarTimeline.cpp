/*
 * Holds the geometry, texts and drag rules of the day's timeline. TimelineScale turns minutes
 * since the day's start into x positions and back, and the block and label functions build on it,
 * while layRows stacks the rows from top to bottom. The drag functions take minutes, snap them,
 * hold them within limits and return a new range or a changed copy of the schedule, so the
 * caller's data stays as it was until the caller stores the result.
 */
#include "TarnwickApp/Calendar/CalendarTimeline.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickCore/Localization.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

TimelineScale TimelineScale::of(const CalendarDay& day, double width)
{
    return TimelineScale { day.start, day.firstHour, day.endHour, width };
}

double TimelineScale::hourWidth() const
{
    // The lower limit of 1 prevents a division by zero when the hour range is empty. A width of
    // 960 over hours 8 to 24 gives 60 an hour.
    return width / std::max(1, endHour - firstHour);
}

double TimelineScale::xForMinute(double minute) const
{
    // Counts from the first shown hour: with firstHour 8 and 60 an hour, minute 570 lies at 90. A
    // minute before that hour gives a negative x.
    return (minute - firstHour * 60.0) / 60.0 * hourWidth();
}

double TimelineScale::xForDate(const QDateTime& date) const
{
    return xForMinute(double(dayStart.msecsTo(date)) / 60000.0);
}

int TimelineScale::minuteAtX(double x) const
{
    // The reverse of xForMinute, rounded to the nearest minute: x = 90 gives 480 + 90 = 570 on
    // that same scale. The result isn't held to the shown hours, so an x outside the timeline
    // gives a minute outside them.
    return firstHour * 60 + int(std::lround(x / hourWidth() * 60.0));
}

int TimelineScale::minutesForWidth(double dx) const
{
    // Converts a distance, not a position, so firstHour isn't added and a drag to the left gives a
    // negative number.
    return int(std::lround(dx / hourWidth() * 60.0));
}

namespace CalendarTimeline {
namespace {

QString timelineText(const char* key, const char* english)
{
    return localized("Mac", key, english);
}

double minutesFromStart(const QDateTime& dayStart, const QDateTime& time)
{
    return double(dayStart.msecsTo(time)) / 60000.0;
}

// Returns a reference into the day, which must outlive its use.
const QList<CalendarItem>& itemsOf(const CalendarDay& day, Row row)
{
    switch (row) {
    case Row::events:
        return day.events;
    case Row::schedules:
        return day.schedules;
    case Row::sessions:
        return day.sessions;
    }
    return day.schedules;
}

int roundedQuarters(qint64 minutes)
{
    // Rounds to the nearest quarter hour: 52 minutes gives 45 and 53 gives 60.
    return int(15 * std::lround(double(minutes) / 15.0));
}

} // namespace

RowMetrics metrics(Row row)
{
    switch (row) {
    case Row::events:
        return { 38, 34, 30 };
    case Row::schedules:
        return { 52, 48, 44 };
    case Row::sessions:
        return { 48, 44, 40 };
    }
    return { 52, 48, 44 };
}

QString rowLabel(Row row)
{
    switch (row) {
    case Row::events:
        return timelineText("calendar.row.events", "CALENDAR");
    case Row::schedules:
        return timelineText("calendar.row.schedules", "SCHEDULES");
    case Row::sessions:
        return timelineText("calendar.row.sessions", "SESSIONS");
    }
    return {};
}

QList<LaidRow> layRows(const CalendarDay& day, const CalendarEventsRow& eventsRow)
{
    QList<LaidRow> rows;
    double top = rowsTop;
    for (Row row : { Row::events, Row::schedules, Row::sessions }) {
        // A hidden events row takes no space, so the schedules row moves up to rowsTop.
        if (row == Row::events && eventsRow.kind == CalendarEventsRow::Kind::hidden)
            continue;
        const QList<CalendarItem>& items = itemsOf(day, row);
        // An empty row keeps the height of one lane. The check below also matters because
        // max_element on an empty list returns end(), which must not be dereferenced.
        int lanes = 1;
        if (!items.isEmpty()) {
            lanes = std::max_element(items.begin(), items.end(), [](const auto& a, const auto& b) {
                return a.lanes < b.lanes;
            })->lanes;
        }
        const RowMetrics m = metrics(row);
        const double rowHeight = std::max(m.minimumHeight, lanes * m.laneHeight + 4);
        rows.append({ row, top, rowHeight, items });
        top += rowHeight;
    }
    return rows;
}

double height(const QList<LaidRow>& rows)
{
    if (rows.isEmpty())
        return rowsTop + 2;
    // Relies on layRows' order, in which the last row is the lowest.
    return rows.last().top + rows.last().height + 2;
}

double nowLabelX(const TimelineScale& scale, const QDateTime& now)
{
    const double x = scale.xForDate(now);
    // Starts the label 22 left of the current time and keeps it between 0 and 48 short of the
    // right edge: on a width of 960, x = 10 gives 0 and x = 950 gives 912. The inner maximum keeps
    // that right limit from going negative on a very narrow scale.
    return std::min(std::max(x - 22, 0.0), std::max(scale.width - 48, 0.0));
}

QList<int> labelledHours(
    const CalendarDay& day, const TimelineScale& scale, const QDateTime& now, const UserCalendar&)
{
    const double hourWidth = scale.hourWidth();
    // Narrower hours are labelled less often: every hour from a width of 36, every second from 18,
    // every third below that. Steps count from firstHour.
    const int step = hourWidth >= 36 ? 1 : hourWidth >= 18 ? 2 : 3;
    const double n = nowLabelX(scale, now);
    QList<int> hours;
    for (int h = day.firstHour; h < day.endHour; ++h) {
        if ((h - day.firstHour) % step != 0)
            continue;
        if (day.isToday) {
            const double labelX = scale.xForMinute(60.0 * h) + 4;
            // Skips an hour whose label, taken as 36 wide, would come too close to the label of
            // the current time. With n = 100, labels that start from 60 to 152 are dropped.
            if (!(labelX > n + 52 || labelX + 36 < n - 4))
                continue;
        }
        hours.append(h);
    }
    return hours;
}

QString hourLabelText(int hour, const TimelineScale& scale)
{
    // Hours at least 50 wide have room for a full clock time; narrower ones get two digits, so 7
    // reads "07".
    if (scale.hourWidth() >= 50)
        return scheduleTimeText(qint64(hour) * 60);
    return QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
}

QString rowHint(Row row, const CalendarDay& day, const QDateTime& now, const CalendarEventsRow& eventsRow)
{
    switch (row) {
    case Row::events:
        if (eventsRow.kind == CalendarEventsRow::Kind::connected && eventsRow.noneChosen)
            return timelineText("calendar.timeline.hint.events.noneChosen",
                "No calendars chosen. Pick them under Calendars.");
        // Not "No events": nothing could be read.
        if (eventsRow.kind == CalendarEventsRow::Kind::connected && eventsRow.readFailure.store)
            return timelineText("calendar.timeline.hint.events.readFailed", "Events can't be read right now");
        return timelineText("calendar.timeline.hint.events", "No events");
    case Row::schedules:
        // The invitation to drag is kept for days that still have time left.
        if (day.end > now)
            return timelineText(
                "calendar.timeline.hint.schedules", "Drag here to lock an app group at this time");
        return timelineText("calendar.timeline.hint.schedules.past", "No schedules");
    case Row::sessions:
        return timelineText("calendar.timeline.hint.sessions", "Sessions you start yourself show here");
    }
    return {};
}

QString eventsRowMessage(const CalendarEventsRow& eventsRow)
{
    switch (eventsRow.kind) {
    case CalendarEventsRow::Kind::denied:
        return timelineText(
            "calendar.timeline.events.denied", "Calendar access is off. Allow it in System Settings");
    case CalendarEventsRow::Kind::notConnected:
        return timelineText(
            "calendar.timeline.events.connect", "Connect your calendars to see your events here");
    case CalendarEventsRow::Kind::connected:
    case CalendarEventsRow::Kind::hidden:
        // A connected row gets no message here; rowHint explains why it is empty.
        return {};
    }
    return {};
}

QString emptyText(const CalendarDay& day, const QDateTime& now)
{
    // A single item of any sort, an all-day one included, is enough to leave the text out.
    if (!day.schedules.isEmpty() || !day.sessions.isEmpty() || !day.events.isEmpty() || !day.allDay.isEmpty())
        return {};
    if (day.end <= now)
        return timelineText("calendar.timeline.empty.past", "Nothing was locked on this day.");
    return timelineText("calendar.timeline.empty",
        "Nothing scheduled yet. Drag in the Schedules row to lock an app group at that time, or click for "
        "an hour.");
}

QString title(const CalendarDay& day)
{
    return day.isToday ? timelineText("calendar.timeline.title.today", "Your day")
                       : timelineText("calendar.timeline.title", "Timeline");
}

std::pair<double, double> blockSpan(
    const CalendarDay& day, const CalendarItem& item, const TimelineScale& scale)
{
    const auto [from, to] = day.clippedSpan(item);
    const double s = scale.xForMinute(minutesFromStart(day.start, from));
    const double e = scale.xForMinute(minutesFromStart(day.start, to));
    // Draws the block 1 in from each side, so blocks that touch in time show a gap of 2, and at
    // least 12 wide so that short ones stay visible. From 90 to 150 gives x 91 and width 58; from
    // 90 to 95 gives width 12.
    return { s + 1, std::max(12.0, e - s - 2) };
}

std::pair<int, int> drawnRange(int startMinute, int currentMinute)
{
    // Taking the smaller and larger minute lets the drag run in either direction.
    int start = snapMinutes(std::min(startMinute, currentMinute));
    int end = snapMinutes(std::max(startMinute, currentMinute));
    // Widens a short range to 15 minutes, forward when there is room. If both ends snapped to
    // 1440, the end stays there and the start moves back to 1425.
    if (end - start < 15) {
        end = std::min(start + 15, 1440);
        start = std::min(end - 15, start);
    }
    return { start, end };
}

std::pair<int, int> clickedRange(int minute)
{
    const int f = snapMinutes(minute - 7);
    // The two limits differ on purpose of the day's end: f = 600 gives 600 to 660, while f = 1425
    // keeps its start and ends at 1440, a quarter hour instead of an hour.
    return { std::min(f, 1425), std::min(f, 1380) + 60 };
}

std::optional<SessionSchedule> applyBlockDrag(const SessionSchedule& schedule, DragMode mode, int delta)
{
    // A change of less than 5 minutes either way counts as no drag, and the empty result says
    // there is nothing to store.
    if (std::abs(delta) < 5)
        return std::nullopt;
    SessionSchedule moved = schedule;
    switch (mode) {
    case DragMode::move:
        // The start stays between 0 and 1425, the day's last quarter hour. The length isn't
        // touched, so a moved schedule can run past midnight.
        moved.startMinute = std::min(1425, std::max(0, snapMinutes(int(schedule.startMinute) + delta)));
        break;
    case DragMode::resize:
        // The length stays between 15 minutes and 23 hours: 60 + 20 = 80 rounds to 75.
        moved.durationMinutes
            = std::min(1380, std::max(15, roundedQuarters(schedule.durationMinutes + delta)));
        break;
    }
    return moved;
}

QString rangeText(int startMinute, int endMinute)
{
    return scheduleTimeText(startMinute) + QStringLiteral(" – ") + scheduleTimeText(endMinute);
}

// Uses the same snapping and limits as applyBlockDrag, but on the item's own times, so both must
// change together for the preview to match the drop.
QString blockDragPreview(const CalendarDay& day, const CalendarItem& item, DragMode mode, int delta)
{
    const int startMinute = int(day.start.secsTo(item.start) / 60);
    const int length = int(item.start.secsTo(item.end) / 60);
    switch (mode) {
    case DragMode::move: {
        const int s = std::min(1425, std::max(0, snapMinutes(startMinute + delta)));
        // The remainder brings an end past midnight back onto the clock: 1410 + 60 = 1470 becomes
        // 30, so the text runs from 23:30 to 0:30.
        return rangeText(s, (s + length) % 1440);
    }
    case DragMode::resize: {
        const int n = std::min(1380, std::max(15, roundedQuarters(length + delta)));
        return rangeText(startMinute, (startMinute + n) % 1440);
    }
    }
    return {};
}

std::optional<SessionSchedule> draggableSchedule(const CalendarItem& item, const CalendarDay& day,
    const QDateTime& now, const QList<SessionSchedule>& schedules)
{
    // Only a schedule that hasn't begun can be dragged. One that starts before this day is refused
    // too, since its start would be a negative minute here.
    if (item.kind != CalendarItem::Kind::schedule || item.status != CalendarItem::Status::upcoming
        || item.start <= now || item.start < day.start || !item.scheduleId)
        return std::nullopt;
    for (const SessionSchedule& schedule : schedules) {
        // The item names its schedule by id, so the schedule itself is looked up; one that is gone
        // from the list or not active can't be dragged.
        if (schedule.id == *item.scheduleId && schedule.isActive)
            return schedule;
    }
    return std::nullopt;
}

} // namespace CalendarTimeline
} // namespace tarnwick
