/*
 * Does the arithmetic of the week grid. One Scale, widened to fit the given days, turns pointer
 * heights into minute ranges and calendar items into rectangles, so columns that share it line up.
 * Minutes count from the start of a day, heights from the top of the scale's first hour. The
 * functions keep no state, and the current time is passed in.
 */
#include "TarnwickApp/Calendar/CalendarWeek.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::CalendarWeek {

double Scale::yOfMinute(double minute) const
{
    return (minute - firstMinute()) / 60.0 * hourHeight;
}

int Scale::minuteAt(double y) const
{
    if (hourHeight <= 0)
        return firstMinute();
    // At 26 per hour, y = 39 is 90 minutes down, so a scale from 7:00 gives 510, or 8:30. Heights
    // outside the column clamp to its ends.
    const long offset = std::lround(y / hourHeight * 60.0);
    return int(std::clamp<long>(firstMinute() + offset, firstMinute(), lastMinute()));
}

Scale scaleOf(const QList<CalendarDay>& days, double hourHeight)
{
    Scale scale;
    scale.hourHeight = hourHeight;
    for (const CalendarDay& day : days) {
        scale.fromHour = std::min(scale.fromHour, day.firstHour);
        scale.toHour = std::max(scale.toHour, day.endHour);
    }
    return scale;
}

std::pair<int, int> drawnRange(const Scale& scale, double y1, double y2)
{
    const int a = scale.minuteAt(y1);
    const int b = scale.minuteAt(y2);
    const int lo = snapMinutes(std::min(a, b));
    const int hi = snapMinutes(std::max(a, b));
    if (hi - lo > 14)
        return { lo, hi };
    // A short drag grows to 15 minutes; with lo at 1440 the end stays at midnight and the start
    // moves back to 1425.
    const int end = std::min(lo + 15, 1440);
    return { std::min(end - 15, lo), end };
}

std::pair<int, int> clickedRange(const Scale& scale, double y)
{
    // Taking 7 off first makes rounding to the nearest quarter round down: 614 becomes 607 and
    // gives 600, 615 becomes 608 and gives 615.
    const int quarter = snapMinutes(scale.minuteAt(y) - 7);
    return { std::min(quarter, 1425), std::min(quarter, 1380) + 60 };
}

bool acceptsDrawing(const CalendarDay& day, const QDateTime& now)
{
    return day.end > now;
}

QList<Tile> layTiles(const CalendarDay& day, const Scale& scale, double width)
{
    QList<CalendarItem> items = day.schedules;
    items += day.sessions;
    items += day.events;
    // Lanes are worked out again over the joined list, so that items from different lists share
    // the width.
    items = CalendarDay::relayLanes(std::move(items), day.start, day.end);
    QList<Tile> tiles;
    tiles.reserve(items.size());
    const auto minuteOf = [&](const QDateTime& time) {
        const qint64 minute = day.start.secsTo(time) / 60;
        return double(std::clamp<qint64>(minute, scale.firstMinute(), scale.lastMinute()));
    };
    for (CalendarItem& item : items) {
        const auto [start, end] = day.clippedSpan(item);
        const double top = scale.yOfMinute(minuteOf(start));
        const double height = std::max(minimumTileHeight, scale.yOfMinute(minuteOf(end)) - top);
        const double laneWidth = width / std::max(1, item.lanes);
        const double tileWidth = std::max(8.0, laneWidth - 4);
        // Built before the item is moved from. With width 140 and two lanes, tiles are 66 wide and
        // start at 2 and 72.
        const QRectF rect(laneWidth * item.lane + 2, top, tileWidth, height);
        tiles.append({ std::move(item), rect });
    }
    return tiles;
}

TileLook tileLook(const CalendarItem& item, QSizeF size)
{
    using Status = CalendarItem::Status;
    TileLook look;
    look.showsTitle = size.width() >= 30;
    look.showsStart = look.showsTitle && size.height() >= 36;
    look.showsStatus
        = look.showsTitle && size.height() >= 52 && CalendarItemText::statusLabel(item).has_value();
    const bool faded = item.status == Status::notStarted || item.status == Status::missed
        || item.status == Status::skipped;
    if (faded) {
        look.tint = 0.06;
        look.dashedBorder = true;
        look.opacity = 0.75;
    } else if (item.status == Status::upcoming || item.status == Status::live) {
        look.tint = 0.17;
    }
    look.liveBorder = item.status == Status::live && item.kind != CalendarItem::Kind::event;
    return look;
}

std::optional<double> nowLineY(const CalendarDay& day, const Scale& scale, const QDateTime& now)
{
    if (!day.isToday)
        return std::nullopt;
    const qint64 minute = day.start.secsTo(now) / 60;
    // The end is excluded: at 22:00 on a scale to 22 there is no line.
    if (minute < scale.firstMinute() || minute >= scale.lastMinute())
        return std::nullopt;
    return scale.yOfMinute(double(minute));
}

} // namespace tarnwick::CalendarWeek
