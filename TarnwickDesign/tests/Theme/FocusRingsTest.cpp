/*
 * Checks that focus rings follow the last kind of input: a click hides them and a key brings them
 * back. Whether they show is one state for the whole application, so the test sets it before
 * starting.
 */
#include "TarnwickDesign/FocusRings.h"

#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Paints a ring on a clear picture and looks for any pixel that is not transparent, so the
// painting itself is tested along with the flag.
bool ringDrawn()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ThemePainting::paintFocusRingWithin(painter, QRectF(0, 0, 40, 40), 6, Theme::light());
    // Painting must be finished before the pixels are read.
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

// A click moves the focus without a ring; a key (not a lone modifier) brings the ring back.
TEST(FocusRings, ShowAfterKeysAndHideAfterClicks)
{
    FocusRings::install();
    FocusRings::setShown(true);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("First"), &window);
    auto* second = new QPushButton(QStringLiteral("Second"), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(ringDrawn());

    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_FALSE(FocusRings::shown());
    EXPECT_FALSE(ringDrawn());

    // Shift alone moves no focus and must not count as keyboard use; Backtab does, going back from
    // the second button to the first.
    QTest::keyClick(second, Qt::Key_Shift);
    EXPECT_FALSE(FocusRings::shown());
    QTest::keyClick(second, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(FocusRings::shown());
    EXPECT_TRUE(ringDrawn());
}
