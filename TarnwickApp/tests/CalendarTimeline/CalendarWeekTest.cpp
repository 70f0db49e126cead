/*
 * Checks the pure geometry behind a week calendar: how points in a day column become minutes, how
 * drags and clicks become time ranges, and how a day's items become tiles. The tests share no
 * state. They build days and items through two small helpers, then pass them with a scale to the
 * layout functions, the scale being either the default grid or one worked out from the days
 * themselves. Vertical positions count down from the grid's first hour, so an expected y is the
 * minutes after that hour divided by 60, times the points per hour.
 */
#include "TarnwickApp/Calendar/CalendarWeek.h"

#include "../Calendar/CalendarTestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using namespace tarnwick::CalendarWeek;
using Status = CalendarItem::Status;
using Kind = CalendarItem::Kind;

namespace {

// Tuesday 2 March 2027 (UTC).
CalendarDay weekTuesday(bool isToday = false)
{
    CalendarDay day;
    day.start = weekAt(3, 0, 0);
    day.end = weekAt(4, 0, 0);
    day.isToday = isToday;
    return day;
}

// startMinute counts from the day's midnight and may be negative: -60 with 120 minutes gives 23:00
// the evening before to 01:00.
CalendarItem weekItem(Kind kind, Status status, int startMinute, int minutes, const QString& id)
{
    const QDateTime start = weekAt(3, 0, 0).addSecs(qint64(startMinute) * 60);
    CalendarItem made = itemAt(start, start.addSecs(qint64(minutes) * 60), id);
    made.kind = kind;
    made.status = status;
    made.title = QStringLiteral("Social");
    return made;
}

} // namespace

TEST(CalendarWeekTest, MinutesHeightsAndDrawnRanges)
{
    const Scale scale; // 7 to 22, 26 points an hour
    EXPECT_DOUBLE_EQ(scale.height(), 390);
    // 6.5 points are a quarter of an hour, so 420 + 15 = 435. 100 points give 650.77, rounded to
    // 651 with no quarter-hour snapping. Positions outside the column clamp to 420 or 1320.
    const std::pair<double, int> minutes[]
        = { { 0, 420 }, { 6.5, 435 }, { 13, 450 }, { 100, 651 }, { 500, 1320 }, { -40, 420 } };
    for (const auto& [y, minute] : minutes)
        EXPECT_EQ(scale.minuteAt(y), minute) << "y " << y;

    struct Case
    {
        double from;
        double to;
        std::pair<int, int> range;
    };
    // Drag ends snap to the nearest quarter hour: 94.5 points are minute 638.1, which goes up to
    // 645, and 100 points are 650.8, which goes down to 645.
    const Case drags[] = {
        { 100, 152, { 645, 765 } }, { 152, 100, { 645, 765 } }, // dragged upwards
        { 94.5, 100.5, { 645, 660 } }, // both ends snap to 10:45: still a quarter hour
        { 0, 2000, { 420, 1320 } }, // far below the column
    };
    for (const Case& c : drags)
        EXPECT_EQ(drawnRange(scale, c.from, c.to), c.range) << c.from << " to " << c.to;

    // A click snaps down to the quarter it falls in, unlike a drag, and lasts an hour: 10 points
    // are minute 443.1, which gives 435 although 450 is nearer.
    const std::pair<double, std::pair<int, int>> clicks[]
        = { { 100, { 645, 705 } }, { 0, { 420, 480 } }, { 10, { 435, 495 } } };
    for (const auto& [y, range] : clicks)
        EXPECT_EQ(clickedRange(scale, y), range) << "click at " << y;

    // A grid that reaches midnight: a click near it never runs past 24:00 nor shrinks below 15 minutes.
    const Scale late { 7, 24, 26 };
    EXPECT_EQ(clickedRange(late, late.yOfMinute(1430)), std::make_pair(1425, 1440));
    EXPECT_EQ(clickedRange(late, late.yOfMinute(1385)), std::make_pair(1380, 1440));
}

TEST(CalendarWeekTest, TheWeekSharesTheUnionOfItsDaysHours)
{
    EXPECT_EQ(scaleOf({}).fromHour, 7);
    EXPECT_EQ(scaleOf({}).toHour, 22);
    CalendarDay early = weekTuesday();
    early.firstHour = 5;
    CalendarDay late = weekTuesday();
    late.endHour = 24;
    // The start comes from one day and the end from another, so neither day alone would give this
    // grid.
    const Scale scale = scaleOf({ weekTuesday(), early, late });
    EXPECT_EQ(scale.fromHour, 5);
    EXPECT_EQ(scale.toHour, 24);
    EXPECT_DOUBLE_EQ(scale.height(), 19 * 26);
}

TEST(CalendarWeekTest, TilesSitByTimeAndSideBySide)
{
    const Scale scale;
    CalendarDay day = weekTuesday();
    // Three overlapping items of three kinds in a 120-point column: one lane each.
    day.schedules = { weekItem(Kind::schedule, Status::upcoming, 600, 60, QStringLiteral("a")) };
    day.sessions = { weekItem(Kind::session, Status::completed, 610, 60, QStringLiteral("b")) };
    day.events = { weekItem(Kind::event, Status::upcoming, 620, 60, QStringLiteral("c")),
        weekItem(Kind::event, Status::upcoming, 9 * 60, 10, QStringLiteral("short")) };
    const QList<Tile> tiles = layTiles(day, scale, 120);
    ASSERT_EQ(tiles.size(), 4);
    QHash<QString, QRectF> rects;
    // Keyed by id so the checks don't depend on the order of the tiles; the ids must differ, or
    // one rectangle would replace another.
    for (const Tile& tile : tiles)
        rects.insert(tile.item.id, tile.rect);
    // Three lanes share 120 points, 40 each, with 2 points left free on both sides: x is 2, 42 and
    // 82, and the width 36. The short item overlaps nothing and keeps the full 116.
    EXPECT_EQ(rects.value(QStringLiteral("a")).x(), 2);
    EXPECT_EQ(rects.value(QStringLiteral("b")).x(), 42);
    EXPECT_EQ(rects.value(QStringLiteral("c")).x(), 82);
    EXPECT_EQ(rects.value(QStringLiteral("c")).width(), 36);
    // 09:00 to 09:10: never thinner than 14 points, at 52 points below 07:00.
    EXPECT_EQ(rects.value(QStringLiteral("short")), QRectF(2, 52, 116, 14));

    // Four lanes in a 100-point column leave 21 points: the accent bar alone.
    const CalendarItem narrow = weekItem(Kind::event, Status::upcoming, 600, 60, QString());
    EXPECT_FALSE(tileLook(narrow, QSizeF(21, 60)).showsTitle);

    // A session from 23:00 the day before to 01:00 shows from midnight on a grid that starts at 0.
    CalendarDay night = weekTuesday();
    // Without this the grid would start at 7, and an item ending at 01:00 would lie wholly above
    // it.
    night.firstHour = 0;
    CalendarItem overnight = weekItem(Kind::session, Status::completed, -60, 120, QStringLiteral("night"));
    night.sessions = { overnight };
    const QList<Tile> nightTiles = layTiles(night, scaleOf({ night }), 100);
    ASSERT_EQ(nightTiles.size(), 1);
    EXPECT_EQ(nightTiles.first().rect.top(), 0);
    // Only the hour after midnight counts towards the height, not the item's full two hours.
    EXPECT_EQ(nightTiles.first().rect.height(), 26);
}

TEST(CalendarWeekTest, TileLooksBySizeAndStatus)
{
    struct Case
    {
        Kind kind;
        Status status;
        QSizeF size;
        TileLook look;
    };
    // The first three flags come on in turn as the height goes from 30 to 40 to 60, but a width of
    // 29 turns them all off even at 60. The fifth is set for a live schedule or session, not for a
    // live event.
    const Case cases[] = {
        { Kind::schedule, Status::upcoming, { 80, 30 }, { true, false, false, 0.17, false, false, 1 } },
        { Kind::schedule, Status::upcoming, { 80, 40 }, { true, true, false, 0.17, false, false, 1 } },
        { Kind::schedule, Status::live, { 80, 60 }, { true, true, true, 0.17, true, false, 1 } },
        { Kind::session, Status::live, { 80, 60 }, { true, true, true, 0.17, true, false, 1 } },
        { Kind::event, Status::live, { 80, 60 }, { true, true, true, 0.17, false, false, 1 } },
        { Kind::schedule, Status::missed, { 80, 60 }, { true, true, true, 0.06, false, true, 0.75 } },
        { Kind::session, Status::completed, { 29, 60 }, { false, false, false, 0.10, false, false, 1 } },
    };
    for (const Case& c : cases) {
        // The item lasts an hour in each case, so the differences come from kind, status and the
        // size passed in, not from its duration.
        const CalendarItem item = weekItem(c.kind, c.status, 600, 60, QStringLiteral("x"));
        EXPECT_EQ(tileLook(item, c.size), c.look)
            << int(c.kind) << "/" << int(c.status) << " at " << c.size.width() << "x" << c.size.height();
    }
}

TEST(CalendarWeekTest, NowLineAndDrawingAcrossDays)
{
    const Scale scale;
    const CalendarDay today = weekTuesday(true);
    const std::optional<double> y = nowLineY(today, scale, weekAt(3, 14, 37));
    ASSERT_TRUE(y.has_value());
    EXPECT_NEAR(*y, (877 - 420) / 60.0 * 26, 1e-9);
    EXPECT_FALSE(nowLineY(today, scale, weekAt(3, 6, 10)).has_value()); // above the grid
    // The moment lies within this day, yet there is no line: isToday decides.
    EXPECT_FALSE(nowLineY(weekTuesday(false), scale, weekAt(3, 14, 37)).has_value());

    // The day's end is exclusive: 23:59 still accepts drawing, the following midnight doesn't.
    EXPECT_TRUE(acceptsDrawing(today, weekAt(3, 23, 59)));
    EXPECT_FALSE(acceptsDrawing(today, weekAt(4, 0, 0))); // the day is over
}
