/*
 * Checks that carets stop blinking once a quiet spell ends, that a key or mouse press starts them
 * again, and that destroying the watcher restores the flash time. The style hints belong to the
 * whole application, so the test first sets a known value of 1000. Time does not really pass: the
 * timer comes from a manual factory and is fired by hand.
 */
#include "TarnwickApp/Screens/App/CaretBlinkRest.h"

#include "TarnwickCore/Clock.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace tarnwick;

TEST(CaretBlinkRest, CaretsStopBlinkingAfterAQuietSpellAndBlinkAgainOnInput)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(1000);
    ManualTimerFactory timers;
    QLineEdit field;
    {
        CaretBlinkRest rest(timers);
        ASSERT_EQ(timers.timers().size(), 1u);
        ManualRepeatingTimer* quiet = timers.timers().front();
        EXPECT_TRUE(quiet->isActive());
        EXPECT_EQ(quiet->interval(), CaretBlinkRest::restAfterMs);

        quiet->fire();
        EXPECT_TRUE(rest.isResting());
        EXPECT_EQ(hints->cursorFlashTime(), 0);
        EXPECT_FALSE(quiet->isActive()) << "nothing runs while the caret rests";

        for (const auto& input :
            std::initializer_list<std::function<void()>> { [&] { QTest::keyClick(&field, Qt::Key_A); },
                [&] { QTest::mouseClick(&field, Qt::LeftButton); } }) {
            input();
            EXPECT_FALSE(rest.isResting());
            EXPECT_EQ(hints->cursorFlashTime(), 1000);
            EXPECT_TRUE(quiet->isActive());
            // Puts the caret back to rest, so the next kind of input also starts from a resting
            // state.
            quiet->fire();
            EXPECT_EQ(hints->cursorFlashTime(), 0);
        }
    }
    EXPECT_EQ(hints->cursorFlashTime(), 1000) << "the desktop's blink comes back with the watcher gone";

    // A desktop that asks for no blinking is left alone.
    hints->setCursorFlashTime(0);
    CaretBlinkRest rest(timers);
    // The factory still lists the first watcher's timer, so the second watcher's is the last one.
    timers.timers().back()->fire();
    EXPECT_FALSE(rest.isResting());
    EXPECT_EQ(hints->cursorFlashTime(), 0);
    hints->setCursorFlashTime(1000);
}
