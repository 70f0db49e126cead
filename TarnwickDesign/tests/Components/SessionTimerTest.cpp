/*
 * Checks how a session timer turns a start time, an optional goal in minutes and a direction into
 * display text, a refresh interval and a progress fraction. The format tests pass chosen instants
 * straight in. The view tests put a hand-moved clock and hand-fired timers behind one TickSource,
 * so no real time has to pass. For the text view the clock is moved first and the timers fired
 * after, so that the tick finds the new time.
 */
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/SessionTimerPillView.h"
#include "TarnwickDesign/Components/SessionTimerTextView.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using D = SessionTimerCountDirection;

namespace {

// Fixed and in UTC, so the offsets below do not depend on the machine's time zone or on daylight
// saving.
const QDateTime kStart(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC);

} // namespace

TEST(SessionTimerFormat, DisplayTextTable)
{
    struct Case
    {
        // Rows counting down are written as goal minus time left: 7200 - 3599 leaves 3599 seconds,
        // shown as "59:59".
        double elapsed; // seconds since the start
        std::optional<int> goal;
        D direction;
        QString text;
    };
    const QString finished = SessionTimerFormat::finishedText();
    // The goal's size sets the units too: 3725 seconds reads "1h 02m" beside a goal of 90 minutes
    // but "0d 01h 02m" beside one of 1440, so both halves line up.
    const Case cases[] = {
        { 125, 25, D::up, QStringLiteral("02:05 / 25:00") },
        { 3725, 90, D::up, QStringLiteral("1h 02m / 1h 30m") },
        { 3725, 1440, D::up, QStringLiteral("0d 01h 02m / 1d 00h 00m") },
        { 1500, 25, D::up, finished },
        { 1499.9, 25, D::up, QStringLiteral("24:59 / 25:00") },
        { -30, 25, D::up, QStringLiteral("00:00 / 25:00") },
        { -30, std::nullopt, D::up, QStringLiteral("00:00") },
        { 93780, std::nullopt, D::up, QStringLiteral("1d 02h 03m") },
        { 5 * 3600 + 27 * 60 + 10, std::nullopt, D::up, QStringLiteral("5h 27m") }, // never "05:27"
        { 5 * 60 + 27, std::nullopt, D::up, QStringLiteral("05:27") },
        { 3599, std::nullopt, D::up, QStringLiteral("59:59") },
        { 60 - 59, 1, D::down, QStringLiteral("00:59") },
        { 7200 - 3599, 120, D::down, QStringLiteral("59:59") },
        { 36000 - 7530, 600, D::down, QStringLiteral("2h 05m") },
        { 60 - 0.4, 1, D::down, QStringLiteral("00:00") },
        { 60, 1, D::down, finished },
        { 90, 1, D::down, finished },
        { 0, 0, D::down, finished },
        { 0, 0, D::up, finished },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const SessionTimerFormat format { kStart, c.goal, c.direction };
        // Milliseconds keep the fractions that whole seconds would lose: 60 - 0.4 becomes 59600
        // ms, which leaves 0.4 s and reads "00:00", not yet the finished text.
        EXPECT_EQ(format.displayText(kStart.addMSecs(qint64(c.elapsed * 1000))), c.text);
    }
    // 93780 seconds left: days, hours and minutes.
    const SessionTimerFormat day { kStart, 2000, D::down };
    // 93780 is 86400 + 7200 + 180, one day, two hours and three minutes.
    EXPECT_EQ(day.displayText(kStart.addSecs(2000 * 60 - 93780)), QStringLiteral("1d 02h 03m"));
    // Without a goal, counting down runs toward a far date: a very large number of days.
    const SessionTimerFormat forever { kStart, std::nullopt, D::down };
    EXPECT_GT(forever.displayText(kStart).section(u'd', 0, 0).toInt(), 365 * 1000);
}

TEST(SessionTimerFormat, RefreshIntervalAndProgress)
{
    const SessionTimerFormat up { kStart, 90, D::up };
    // Counting up, the interval follows the time elapsed and changes at exactly one hour.
    EXPECT_EQ(up.refreshIntervalSeconds(kStart.addSecs(3599)), 1);
    EXPECT_EQ(up.refreshIntervalSeconds(kStart.addSecs(3600)), 60);
    const SessionTimerFormat down { kStart, 120, D::down };
    // Counting down, it follows the time left: 60 s in leaves 7140 s, 3601 s in leaves 3599 s.
    // Past the goal it stays at one second.
    EXPECT_EQ(down.refreshIntervalSeconds(kStart.addSecs(60)), 60);
    EXPECT_EQ(down.refreshIntervalSeconds(kStart.addSecs(3601)), 1);
    EXPECT_EQ(down.refreshIntervalSeconds(kStart.addSecs(9000)), 1);

    // 1800 of 7200 seconds is a quarter, and the value stops at 1. Before the start, or with a
    // zero or absent goal, there is no value at all.
    EXPECT_DOUBLE_EQ(*down.progress(kStart.addSecs(1800)), 0.25);
    EXPECT_DOUBLE_EQ(*down.progress(kStart.addSecs(99999)), 1.0);
    EXPECT_FALSE(down.progress(kStart.addSecs(-5)));
    EXPECT_FALSE((SessionTimerFormat { kStart, 0, D::up }.progress(kStart.addSecs(5))));
    EXPECT_FALSE((SessionTimerFormat { kStart, std::nullopt, D::up }.progress(kStart.addSecs(5))));
}

TEST(SessionTimerTextView, RefreshesWhileShownAndPicksItsIntervalAgain)
{
    ManualClock clock(kStart.addSecs(7200 - 3601)); // 3601 s left of a two-hour goal
    ManualTimerFactory timers;
    TickSource ticks(clock, timers);
    SessionTimerTextView view(ticks, kStart, 120, D::down);
    EXPECT_EQ(view.refreshIntervalSeconds(), 0);
    view.show();
    EXPECT_EQ(view.text(), QStringLiteral("1h 00m"));
    EXPECT_EQ(view.refreshIntervalSeconds(), 60);
    // 3601 - 60 leaves 3541 seconds, which is 59:01 and crosses into the range that shows seconds.
    clock.advance(60);
    timers.fireAll();
    EXPECT_EQ(view.text(), QStringLiteral("59:01"));
    EXPECT_EQ(view.refreshIntervalSeconds(), 1); // seconds are shown now, so they tick every second
    view.hide();
    EXPECT_EQ(view.refreshIntervalSeconds(), 0);
    // Hidden, it no longer keeps the shared beat going.
    EXPECT_FALSE(ticks.isTicking());
}

TEST(SessionTimerPillView, FillFollowsElapsedTimeInBothDirections)
{
    ManualClock clock(kStart.addSecs(600));
    ManualTimerFactory timers;
    TickSource ticks(clock, timers);
    // 600 of 2400 seconds have passed: the text shows the 30 minutes left while the fill still
    // shows the elapsed quarter.
    SessionTimerPillView down(ticks, kStart, 40, D::down, false);
    EXPECT_DOUBLE_EQ(down.fillFraction(), 0.25);
    EXPECT_EQ(down.textView()->text(), QStringLiteral("30:00"));
    clock.advance(3600);
    EXPECT_DOUBLE_EQ(down.fillFraction(), 1.0);

    auto* open = SessionTimerPillView::openEnded(ticks, kStart, true);
    EXPECT_EQ(open->fillFraction(), 0);
    EXPECT_TRUE(open->showsInfiniteIcon());
    // No parent was given, so the test deletes the view itself.
    delete open;
}
