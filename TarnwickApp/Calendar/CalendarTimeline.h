#pragma once

#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarItem.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace tarnwick {

// Minutes of a day to horizontal positions on the timeline and back, for one laid-out width. The day's
// hour range exactly fills the width; nothing is clamped (callers snap and clamp).
struct TimelineScale
{
    QDateTime dayStart;
    int firstHour = 7;
    int endHour = 22;
    double width = 0;

    static TimelineScale of(const CalendarDay& day, double width);

    double hourWidth() const;
    double xForMinute(double minute) const;
    double xForDate(const QDateTime& date) const;
    int minuteAtX(double x) const;
    int minutesForWidth(double dx) const;
};

// The pure rules of the day timeline: its rows, its labels and its drag gestures. The widget only turns
// pointer and key events into these calls.
namespace CalendarTimeline {

enum class Row
{
    events,
    schedules,
    sessions,
};

struct RowMetrics
{
    double minimumHeight;
    double laneHeight;
    double blockHeight;
};
RowMetrics metrics(Row row);
QString rowLabel(Row row);

struct LaidRow
{
    Row row = Row::schedules;
    double top = 0;
    double height = 0;
    QList<CalendarItem> items;
    bool operator==(const LaidRow&) const = default;
};

constexpr double rowsTop = 28;
constexpr double axisHeight = 22;
constexpr double labelColumnWidth = 84;

QList<LaidRow> layRows(const CalendarDay& day, const CalendarEventsRow& eventsRow);
// The height of the timeline area for laid rows.
double height(const QList<LaidRow>& rows);

// The hours that get a label: every, every second or every third by the hour width, none too close
// to the now label on today.
QList<int> labelledHours(
    const CalendarDay& day, const TimelineScale& scale, const QDateTime& now, const UserCalendar& calendar);
double nowLabelX(const TimelineScale& scale, const QDateTime& now);
QString hourLabelText(int hour, const TimelineScale& scale);

QString rowHint(Row row, const CalendarDay& day, const QDateTime& now, const CalendarEventsRow& eventsRow);
// The clickable message of an empty events row while the calendars are not connected; empty otherwise.
QString eventsRowMessage(const CalendarEventsRow& eventsRow);
QString emptyText(const CalendarDay& day, const QDateTime& now);
QString title(const CalendarDay& day);

// The block's horizontal place: x and width in the area, drag offsets left out.
std::pair<double, double> blockSpan(
    const CalendarDay& day, const CalendarItem& item, const TimelineScale& scale);

// Drawing a new schedule in the schedules row.
std::pair<int, int> drawnRange(int startMinute, int currentMinute);
// A click (a press that moved at most 4 points): the hour from the quarter at or before the minute.
std::pair<int, int> clickedRange(int minute);
constexpr double clickSlop = 4;
constexpr double moveThreshold = 4;
constexpr double resizeThreshold = 1;

enum class DragMode
{
    move,
    resize,
};

struct BlockDrag
{
    QString id;
    DragMode mode = DragMode::move;
    int delta = 0;
    bool operator==(const BlockDrag&) const = default;
};

// The schedule after a move or resize by `delta` minutes; none when the drag was shorter than 5 minutes.
std::optional<SessionSchedule> applyBlockDrag(const SessionSchedule& schedule, DragMode mode, int delta);
QString blockDragPreview(const CalendarDay& day, const CalendarItem& item, DragMode mode, int delta);
QString rangeText(int startMinute, int endMinute);

// The stored schedule a block may be dragged as: an upcoming occurrence of an active schedule that
// starts later than now and not before the day.
std::optional<SessionSchedule> draggableSchedule(const CalendarItem& item, const CalendarDay& day,
    const QDateTime& now, const QList<SessionSchedule>& schedules);

} // namespace CalendarTimeline
} // namespace tarnwick
