#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/PagerView.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Five button pages in a 400-wide pager; it records which pages were made and which were clicked.
class PagerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MotionPreference::instance().setReducedMotion(false);
        pager.resize(400, 200);
        pager.setPages(5, [this](int index) {
            made.push_back(index);
            auto* page = new QPushButton(QStringLiteral("Page %1").arg(index));
            QObject::connect(page, &QPushButton::clicked, page, [this, index] { clicked.push_back(index); });
            return page;
        });
        pager.show();
        test::processEvents();
    }
    void TearDown() override { MotionPreference::instance().setReducedMotion(false); }

    // Presses on page `index`, moves by `dx` in small steps and lets go.
    void drag(int index, int dx)
    {
        QWidget* page = pager.page(index);
        ASSERT_NE(page, nullptr);
        // The page moves under the pointer: each point is where the pointer is on the screen.
        const QPoint from = page->mapToGlobal(QPoint(200, 100));
        QTest::mousePress(page, Qt::LeftButton, {}, page->mapFromGlobal(from));
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(page, page->mapFromGlobal(from + QPoint(dx * i / steps, 0)));
        QTest::mouseRelease(page, Qt::LeftButton, {}, page->mapFromGlobal(from + QPoint(dx, 0)));
    }
    void finishScroll() { pager.scrollAnimation()->setCurrentTime(pager.scrollAnimation()->duration()); }

    PagerView pager;
    std::vector<int> made;
    std::vector<int> clicked;
};

} // namespace

TEST_F(PagerViewTest, PagesAreMadeOnlyAsTheyComeIntoView)
{
    EXPECT_EQ(made, std::vector<int>({ 0 }));
    ASSERT_NE(pager.page(0), nullptr);
    EXPECT_EQ(pager.page(0)->geometry(), QRect(0, 0, 400, 200));

    // Scrolling from the first page to the fourth makes the fourth, then the two between as they pass.
    pager.scrollTo(3);
    EXPECT_EQ(pager.scrollAnimation()->duration(), 300);
    EXPECT_EQ(pager.scrollAnimation()->easingCurve().type(), QEasingCurve::InOutQuad);
    EXPECT_EQ(made, std::vector<int>({ 0, 3 }));
    pager.scrollAnimation()->setCurrentTime(150);
    EXPECT_EQ(made, std::vector<int>({ 0, 3, 1, 2 }));
    finishScroll();
    EXPECT_DOUBLE_EQ(pager.offset(), 1200);
    // Pages out of view are hidden, not dropped.
    EXPECT_FALSE(pager.page(0)->isVisible());
    EXPECT_TRUE(pager.page(3)->isVisible());

    // Under reduced motion the pager jumps, and the pages between are never made.
    MotionPreference::instance().setReducedMotion(true);
    pager.scrollTo(0);
    pager.scrollTo(4);
    EXPECT_EQ(made, std::vector<int>({ 0, 3, 1, 2, 4 }));
    EXPECT_NE(pager.scrollAnimation()->state(), QAbstractAnimation::Running);
}

TEST_F(PagerViewTest, AHiddenPagerMakesNothingAndNeverScrolls)
{
    PagerView hidden;
    hidden.resize(400, 200);
    int makes = 0;
    hidden.setPages(3, [&](int) {
        ++makes;
        return new QWidget;
    });
    hidden.scrollTo(2);
    EXPECT_EQ(makes, 0);
    EXPECT_NE(hidden.scrollAnimation()->state(), QAbstractAnimation::Running);
    hidden.show();
    test::processEvents();
    EXPECT_EQ(makes, 1) << "only the page it rests on";
    EXPECT_NE(hidden.page(2), nullptr);

    // Hidden while scrolling: it stops where it was going.
    pager.scrollTo(2);
    ASSERT_EQ(pager.scrollAnimation()->state(), QAbstractAnimation::Running);
    pager.hide();
    EXPECT_NE(pager.scrollAnimation()->state(), QAbstractAnimation::Running);
    pager.show();
    test::processEvents();
    EXPECT_DOUBLE_EQ(pager.offset(), 800);
    EXPECT_TRUE(pager.page(2)->isVisible());
}

TEST_F(PagerViewTest, ADragTurnsOnePageAtMostAndClicksNothing)
{
    QSignalSpy chosen(&pager, &PagerView::pageChosen);
    struct Case
    {
        int from, dx, to;
    } cases[] = {
        { 0, -300, 1 }, // far enough: the next page
        { 1, -1000, 2 }, // however far: one page
        { 2, 40, 2 }, // too short: back to where it was
        { 2, 100, 1 }, // back
        { 0, 300, 0 }, // nothing before the first
    };
    for (const Case& c : cases) {
        pager.scrollTo(c.from, false);
        chosen.clear();
        drag(c.from, c.dx);
        EXPECT_EQ(pager.currentIndex(), c.to) << c.from << " by " << c.dx;
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toInt(), c.to);
        finishScroll();
        EXPECT_DOUBLE_EQ(pager.offset(), 400.0 * c.to);
    }
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(static_cast<QPushButton*>(pager.page(0))->isDown());

    // A press that does not move is a click on the page.
    QTest::mouseClick(pager.page(0), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(clicked, std::vector<int>({ 0 }));
}

TEST_F(PagerViewTest, AHorizontalWheelTurnsOnePageAndUpAndDownPassThrough)
{
    auto wheel = [&](QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QWheelEvent event(QPointF(200, 100), pager.mapToGlobal(QPointF(200, 100)), QPoint(), angle,
            Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(&pager, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(wheel({ 0, -120 }));
    EXPECT_EQ(pager.currentIndex(), 0);

    EXPECT_TRUE(wheel({ -120, 0 }));
    EXPECT_EQ(pager.currentIndex(), 1);
    // The rest of the same swipe, and its glide, turn nothing more.
    wheel({ -120, 0 }, Qt::ScrollUpdate);
    wheel({ -120, 0 }, Qt::ScrollMomentum);
    EXPECT_EQ(pager.currentIndex(), 1);
    finishScroll();
    wheel({ 0, 0 }, Qt::ScrollEnd);
    wheel({ 120, 0 }, Qt::ScrollBegin);
    EXPECT_EQ(pager.currentIndex(), 0);
}

TEST_F(PagerViewTest, ArrowsOnAPageTurnItAndTheFocusFollows)
{
    pager.page(0)->setFocus();
    QTest::keyClick(pager.page(0), Qt::Key_Right);
    EXPECT_EQ(pager.currentIndex(), 1);
    ASSERT_NE(pager.page(1), nullptr);
    EXPECT_TRUE(pager.page(1)->hasFocus());
    QTest::keyClick(pager.page(1), Qt::Key_End);
    EXPECT_EQ(pager.currentIndex(), 4);
    EXPECT_TRUE(pager.page(4)->hasFocus());
    QTest::keyClick(pager.page(4), Qt::Key_Right);
    EXPECT_EQ(pager.currentIndex(), 4);
    QTest::keyClick(pager.page(4), Qt::Key_Left);
    EXPECT_EQ(pager.currentIndex(), 3);
}
