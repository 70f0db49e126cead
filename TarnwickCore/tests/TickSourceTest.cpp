/*
 * Drives the tick source with a manual clock and hand-fired timers, so no test waits on real time.
 * Readers take subscriptions and mark them shown or hidden; the timer runs while at least one is
 * shown, and a tick carries the clock's time to the ticked signal. The same clock feeds elapsed
 * time and progress.
 */
#include "TarnwickCore/TickSource.h"

#include "TarnwickCore/Clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

const QDateTime kTickStart(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC);

} // namespace

TEST(TickSource, TicksOnlyWhileASubscriberIsShown)
{
    ManualClock clock(kTickStart);
    ManualTimerFactory timers;
    TickSource ticks(clock, timers);
    QSignalSpy spy(&ticks, &TickSource::ticked);

    auto page = ticks.subscribe();
    auto pill = ticks.subscribe();
    EXPECT_FALSE(ticks.isTicking()); // subscribed but nothing on screen
    timers.fireAll();
    EXPECT_EQ(spy.size(), 0);

    page->setShown(true);
    pill->setShown(true);
    ASSERT_TRUE(ticks.isTicking());
    EXPECT_EQ(timers.timers().front()->interval(), TickSource::intervalMs);
    // Advance before firing: the tick reports the clock's time when the timer fires, so the
    // reverse order would deliver 12:00:00 instead of 12:00:01.
    clock.advance(1);
    timers.fireAll();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.last().at(0).toDateTime(), kTickStart.addSecs(1));

    // One reader hidden: the other still needs the beat; both hidden (or gone): it stops.
    page->setShown(false);
    EXPECT_TRUE(ticks.isTicking());
    // Destroying a subscription that is still shown must count as hiding it, or the timer would
    // run on with no reader.
    pill.reset();
    EXPECT_FALSE(ticks.isTicking());
    EXPECT_EQ(ticks.shownSubscribers(), 0);
    timers.fireAll();
    EXPECT_EQ(spy.size(), 1);

    // Showing twice counts once.
    page->setShown(true);
    page->setShown(true);
    page->setShown(false);
    EXPECT_FALSE(ticks.isTicking());
}

TEST(TickSource, ASubscriptionMayOutliveItsSource)
{
    ManualClock clock(kTickStart);
    ManualTimerFactory timers;
    auto ticks = std::make_unique<TickSource>(clock, timers);
    auto reader = ticks->subscribe();
    reader->setShown(true);
    ticks.reset();
    reader->setShown(false); // nothing to tell any more
    reader.reset();
    SUCCEED();
}

TEST(TickSource, ElapsedAndProgress)
{
    ManualClock clock(kTickStart.addSecs(600));
    ManualTimerFactory timers;
    TickSource ticks(clock, timers);
    EXPECT_EQ(ticks.elapsedSeconds(kTickStart), 600);
    EXPECT_EQ(ticks.elapsedSeconds(kTickStart.addSecs(900)), 0); // a start ahead of the clock
    // 600 s of a 40-minute goal is 600 / 2400 = 0.25.
    EXPECT_DOUBLE_EQ(*ticks.progress(kTickStart, 40), 0.25);
    // Progress is clamped to 0..1, here before the start and after the goal.
    EXPECT_EQ(TickSource::progress(kTickStart, 45, kTickStart.addSecs(-60)), 0.0);
    EXPECT_EQ(TickSource::progress(kTickStart, 45, kTickStart.addSecs(3600)), 1.0);
    EXPECT_FALSE(ticks.progress(kTickStart, std::nullopt));
    EXPECT_FALSE(ticks.progress(kTickStart, 0));
}
