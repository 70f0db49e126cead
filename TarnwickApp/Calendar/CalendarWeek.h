#pragma once

#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarItem.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <optional>
#include <utility>

namespace tarnwick {

// The pure rules of the week grid: one shared hour range for the seven days, minutes to heights and
// back, the ranges a press draws, and where each day's tiles sit. The widgets only turn pointer events
// into these calls.
namespace CalendarWeek {

constexpr double hourHeight = 26;
constexpr double gutter = 46;
// A press that moved less than this is a click.
constexpr double clickSlop = 6;
constexpr double minimumTileHeight = 14;

// Minutes of a day to heights in a column and back, for one hour range.
struct Scale
{
    int fromHour = 7;
    int toHour = 22; // excluded
    double hourHeight = CalendarWeek::hourHeight;

    int firstMinute() const { return fromHour * 60; }
    int lastMinute() const { return toHour * 60; }
    double height() const { return (toHour - fromHour) * hourHeight; }
    double yOfMinute(double minute) const;
    // The minute at that height, within the range.
    int minuteAt(double y) const;
};

// The union of the days' hour ranges, never less than 7 to 22.
Scale scaleOf(const QList<CalendarDay>& days, double hourHeight = CalendarWeek::hourHeight);

// A drag between two heights: on the quarter-hour grid, at least 15 minutes, within the day.
std::pair<int, int> drawnRange(const Scale& scale, double y1, double y2);
// A click: the hour from the quarter hour that holds the pressed minute, cut at midnight.
std::pair<int, int> clickedRange(const Scale& scale, double y);
// Drawing is offered on days that have not ended.
bool acceptsDrawing(const CalendarDay& day, const QDateTime& now);

struct Tile
{
    CalendarItem item;
    QRectF rect; // in the column's coordinates
    bool operator==(const Tile&) const = default;
};
// The day's schedules, sessions and timed events, laid side by side together, in a column that wide.
QList<Tile> layTiles(const CalendarDay& day, const Scale& scale, double width);

// How a tile looks at its size and status.
struct TileLook
{
    bool showsTitle = false;
    bool showsStart = false;
    bool showsStatus = false;
    double tint = 0.10; // opacity of the accent over the card surface
    bool liveBorder = false;
    bool dashedBorder = false;
    double opacity = 1;
    bool operator==(const TileLook&) const = default;
};
TileLook tileLook(const CalendarItem& item, QSizeF size);

// The height of the now line on today, within the range; none on other days or outside the hours.
std::optional<double> nowLineY(const CalendarDay& day, const Scale& scale, const QDateTime& now);

} // namespace CalendarWeek
} // namespace tarnwick
