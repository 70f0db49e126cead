/*
 * Steps animation clocks by hand with setCurrentTime and reads the values, geometry or pixels that
 * follow, so no test waits for real time. A call that starts a transition returns a pointer, or
 * null when nothing will move, and runningOn finds the transition on a widget later. Widgets are
 * shown before motion is asked of them unless the hidden case is the point, because a hidden one
 * goes straight to its end state. Where a layout reacts to the motion, it is usually activated by
 * hand between the clock step and the check. The reduced motion preference is one shared object
 * that decides whether motion starts, so the fixture resets it around its tests. Pointers to ended
 * transitions are still read here, which relies on those objects outliving their end while no
 * event loop runs.
 */
#include "TarnwickDesign/Components/CardListPage.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/FullScreenCoverVariant.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/MotionValue.h"
#include "TarnwickDesign/Components/PlaceMotion.h"
#include "TarnwickDesign/Components/SectionVariant.h"
#include "TarnwickDesign/Components/SheetVariant.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Every test starts with motion on and leaves it so.
class Motion : public ::testing::Test
{
protected:
    // The preference outlives a single test, so it is set here rather than assumed; with reduced
    // motion on, most of the transitions below would not start and their pointers would be null.
    void SetUp() override { MotionPreference::instance().setReducedMotion(false); }
    // Runs after a failed ASSERT too, so a test that returns early with reduced motion on does not
    // pass that setting to the next one.
    void TearDown() override { MotionPreference::instance().setReducedMotion(false); }
};

} // namespace

TEST_F(Motion, SpinnerTurnsInBurstsAndKeepsItsAngle)
{
    LoadingSpinner spinner;
    spinner.show();
    ASSERT_TRUE(spinner.isAnimating());
    // By 2000 ms bursts have begun at 0, 800 and 1600 ms. Each adds a full turn to the target, so
    // it stands at 3 * 360 = 1080 degrees.
    spinner.motion()->setCurrentTime(2000);
    EXPECT_EQ(spinner.burstsStarted(), 3); // at 0, 0.8 and 1.6 s
    EXPECT_EQ(spinner.targetAngle(), 1080);
    spinner.motion()->setCurrentTime(1600 + 450);
    EXPECT_DOUBLE_EQ(spinner.rotation(), 1080); // the third burst is over; resting
    // Hiding stops the clock but keeps the angle. On screen 1080 degrees looks the same as 0, so
    // the number is checked rather than a picture.
    spinner.hide();
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_DOUBLE_EQ(spinner.rotation(), 1080);
    spinner.show();
    // Time 0 is the start of a first burst again, yet the angle is still 1080: the bursts add to
    // the angle kept from before the hide and do not count from zero.
    spinner.motion()->setCurrentTime(0);
    EXPECT_DOUBLE_EQ(spinner.rotation(), 1080); // resumes from where it stopped
}

TEST_F(Motion, SkeletonPulsesWhileShownAndRestartsFromTheMinimum)
{
    const auto& theme = Theme::light();
    LoadingSkeleton skeleton(&ThemeRadii::sm, 12.0);
    // Before it is shown the skeleton already rests at the minimum, so its first frame does not
    // flash at another opacity.
    EXPECT_EQ(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMin);
    skeleton.show();
    EXPECT_EQ(skeleton.height(), 12);
    ASSERT_TRUE(skeleton.isAnimating());
    // One swing goes from minimum to maximum, and a whole pulse is two swings, up and back. The
    // peak is therefore at swing and the low point at 2 * swing.
    const int swing = int(theme.animation.loadingDuration * 1000);
    skeleton.pulseAnimation()->setCurrentTime(swing);
    EXPECT_DOUBLE_EQ(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMax);
    EXPECT_DOUBLE_EQ(skeleton.currentScale(), theme.animation.loadingScaleMax);
    // One millisecond short of the full pulse keeps the clock inside it; the value is then near
    // the minimum but need not equal it, hence the margin of 0.01.
    skeleton.pulseAnimation()->setCurrentTime(2 * swing - 1);
    EXPECT_LT(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMin + 0.01); // and back down
    // Back to the peak before hiding. From the low point reached above, the reset to the minimum
    // could not be told from the value already there.
    skeleton.pulseAnimation()->setCurrentTime(swing);
    skeleton.hide();
    EXPECT_EQ(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMin);
    skeleton.show();
    // Showing again starts a new pulse at time 0 instead of going on from the peak where it was
    // hidden.
    EXPECT_EQ(skeleton.pulseAnimation()->currentTime(), 0);
    EXPECT_EQ(skeleton.currentScale(), theme.animation.loadingScaleMin);
}

TEST_F(Motion, ReducedMotionStopsEveryIndicatorAndRestartsThem)
{
    LoadingSpinner spinner;
    LoadingSkeleton skeleton;
    spinner.show();
    skeleton.show();
    ASSERT_TRUE(spinner.isAnimating() && skeleton.isAnimating());
    // Both indicators stay visible here, so they have to react to the change of the preference
    // itself and not just read it when shown.
    MotionPreference::instance().setReducedMotion(true);
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_FALSE(skeleton.isAnimating());
    // A hide and show normally starts the spinner. Under reduced motion the show must leave it
    // still.
    spinner.hide();
    spinner.show();
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_EQ(motionDurationMs(0.3), 0);
    MotionPreference::instance().setReducedMotion(false);
    // Neither widget was shown again after the switch: turning motion back on restarts the
    // indicators that are visible. Durations follow the same preference, 0.3 s giving 0 ms when
    // reduced and 300 ms otherwise.
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_TRUE(skeleton.isAnimating());
    EXPECT_EQ(motionDurationMs(0.3), 300);
}

TEST_F(Motion, EnterFadesInRisingWithTheSharedEaseOut)
{
    QWidget page;
    page.resize(200, 100);
    page.show();
    // Without further arguments the entrance lasts 280 ms and starts 14 pixels from its final
    // place, fully transparent.
    SnapshotTransition* enter = SnapshotTransition::enter(&page, Qt::white);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(SnapshotTransition::runningOn(&page), enter);
    EXPECT_EQ(enter->animation()->duration(), 280);
    // Inside a test body the bare name Motion means the fixture class, so the library's Motion is
    // written with its namespace.
    EXPECT_EQ(enter->animation()->easingCurve(), tarnwick::Motion::enterEase());
    EXPECT_TRUE(enter->testAttribute(Qt::WA_TransparentForMouseEvents)); // clicks reach the page
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 14.0);
    // Half of 280 ms is progress 0.5. Opacity is the eased progress and the offset is what remains
    // of the 14 pixels; an eased value of 0.75 would leave 3.5 pixels.
    enter->animation()->setCurrentTime(140);
    const double eased = tarnwick::Motion::enterEase().valueForProgress(0.5);
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), eased);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 14.0 * (1.0 - eased));
    EXPECT_GT(eased, 0.5); // ease-out: most of the way there by half time
    // The page is resized mid-way with no event loop turn before the check, so the overlay has to
    // follow at once or part of the page would lie uncovered.
    page.resize(300, 120);
    EXPECT_EQ(enter->geometry(), page.rect());
    // Reaching the duration ends the transition inside this call: the overlay hides and the page
    // no longer lists it as running.
    enter->animation()->setCurrentTime(280);
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 0.0);
    EXPECT_FALSE(enter->isVisible());
    EXPECT_EQ(SnapshotTransition::runningOn(&page), nullptr);
}

TEST_F(Motion, ANewTransitionEndsThePreviousOne)
{
    QWidget page;
    page.resize(100, 50);
    page.show();
    SnapshotTransition* first = SnapshotTransition::enter(&page, Qt::white);
    ASSERT_NE(first, nullptr);
    // Leaves the first transition partly done, so that the second one has something to interrupt.
    first->animation()->setCurrentTime(50);
    const QPixmap before = SnapshotTransition::snapshot(&page);
    // A page carries one transition at a time. Starting the cross-fade hides the first overlay and
    // takes its place in runningOn.
    SnapshotTransition* second = SnapshotTransition::crossFade(&page, before);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(SnapshotTransition::runningOn(&page), second);
    // In a cross-fade the picture is the old content lying on top, so its opacity runs from 1 down
    // to 0, the reverse of an entrance, and its offset stays 0.
    EXPECT_DOUBLE_EQ(second->pictureOpacity(), 1.0);
    second->animation()->setCurrentTime(150);
    EXPECT_DOUBLE_EQ(second->pictureOpacity(), 0.5);
    EXPECT_DOUBLE_EQ(second->pictureOffset(), 0.0);
    // Reduced motion switched on halfway ends it at once.
    MotionPreference::instance().setReducedMotion(true);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(SnapshotTransition::runningOn(&page), nullptr);
}

TEST_F(Motion, NoTransitionWhenReducedHiddenOrEmpty)
{
    QWidget page;
    page.resize(100, 50);
    EXPECT_EQ(SnapshotTransition::enter(&page, Qt::white), nullptr); // not on screen
    page.show();
    // A null picture leaves nothing to fade from, so no transition starts. Callers can pass on a
    // snapshot result without testing it first.
    EXPECT_EQ(SnapshotTransition::crossFade(&page, QPixmap()), nullptr);
    // The last two arguments are the distance and the seconds. With zero seconds there is nothing
    // to play, even though the page is visible and motion is on.
    EXPECT_EQ(SnapshotTransition::enter(&page, Qt::white, 14.0, 0.0), nullptr);
    MotionPreference::instance().setReducedMotion(true);
    // The snapshot itself is null under reduced motion, which then leads a cross-fade into the
    // null picture case above.
    EXPECT_TRUE(SnapshotTransition::snapshot(&page).isNull());
    EXPECT_EQ(SnapshotTransition::enter(&page, Qt::white), nullptr);
    EXPECT_EQ(SnapshotTransition::runningOn(&page), nullptr);
}

TEST_F(Motion, HidingOrReducedFadeEndsOrFlattensTheTransition)
{
    QWidget page;
    page.resize(100, 50);
    page.show();
    SnapshotTransition* enter = SnapshotTransition::enter(&page, Qt::white);
    ASSERT_NE(enter, nullptr);
    // Stops at 100 of 280 ms, so an opacity of 1 after the hide can only come from jumping to the
    // end state.
    enter->animation()->setCurrentTime(100);
    // The window closed or the page left: nothing ticks on, the page stands as it ends.
    page.hide();
    EXPECT_EQ(SnapshotTransition::runningOn(&page), nullptr);
    EXPECT_EQ(enter->animation()->state(), QAbstractAnimation::Stopped);
    // An interrupted transition takes its final values and does not freeze at those it had.
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), 1.0);

    // A transition that asks for a fade under reduced motion fades in place.
    page.show();
    MotionPreference::instance().setReducedMotion(true);
    // The distance, seconds and curve repeat the defaults seen in the plain entrance, because the
    // reduced motion choice comes after them in the argument list.
    SnapshotTransition* fade = SnapshotTransition::enter(
        &page, Qt::white, 14.0, 0.28, tarnwick::Motion::enterEase(), UnderReducedMotion::fade);
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 0.0);
    // The fade drops the 14 pixel rise from its first frame, while the opacity still runs from 0
    // to 1 over the full 280 ms.
    EXPECT_DOUBLE_EQ(fade->pictureOffset(), 0.0);
    fade->animation()->setCurrentTime(280);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 1.0);
    EXPECT_EQ(SnapshotTransition::runningOn(&page), nullptr);
}

TEST_F(Motion, SlideComesFromTheSideMovedTowardsWhileTheOldContentFadesQuickly)
{
    struct Case
    {
        // The side is given in reading order, not as left or right, so the sign of the offset
        // depends on the layout direction as well.
        SlideFrom from;
        Qt::LayoutDirection direction;
        bool reduced;
        // Positive is to the right. The trailing side is right in a left-to-right page (36) and
        // left in a right-to-left one (-36); under reduced motion the content does not travel, so
        // it is 0.
        double startOffset;
        int leaveMs; // when the old content is gone
    };
    for (const Case& c : { Case { SlideFrom::trailing, Qt::LeftToRight, false, 36.0, 120 },
             Case { SlideFrom::leading, Qt::LeftToRight, false, -36.0, 120 },
             Case { SlideFrom::trailing, Qt::RightToLeft, false, -36.0, 120 },
             Case { SlideFrom::trailing, Qt::LeftToRight, true, 0.0, 200 } }) {
        // Packs the case into one number for the failure message: the tens hold the side, the
        // units the layout direction, and 100 is added when motion is reduced.
        SCOPED_TRACE(int(c.from) * 10 + int(c.direction) + (c.reduced ? 100 : 0));
        MotionPreference::instance().setReducedMotion(c.reduced);
        QWidget page;
        page.setLayoutDirection(c.direction);
        page.resize(120, 60);
        page.show();
        // The fade argument is needed for the reduced case. Without it the snapshot would be null
        // there and the slide would not start.
        const QPixmap before = SnapshotTransition::snapshot(&page, UnderReducedMotion::fade);
        ASSERT_FALSE(before.isNull());
        SnapshotTransition* slide = SnapshotTransition::slide(&page, before, Qt::black, c.from);
        ASSERT_NE(slide, nullptr);
        EXPECT_DOUBLE_EQ(slide->pictureOffset(), c.startOffset);
        EXPECT_DOUBLE_EQ(slide->pictureOpacity(), 0.0);
        EXPECT_DOUBLE_EQ(slide->leavingOpacity(), 1.0);
        // At half the leaving time, 60 of 120 ms or 100 of 200 ms, half of the old content's
        // opacity is left.
        slide->animation()->setCurrentTime(c.leaveMs / 2);
        EXPECT_NEAR(slide->leavingOpacity(), 0.5, 0.01); // linear in time
        slide->animation()->setCurrentTime(c.leaveMs);
        EXPECT_NEAR(slide->leavingOpacity(), 0.0, 0.01);
        // The new content is already partly visible when the old has gone, so there is no moment
        // with neither of them on screen.
        EXPECT_GT(slide->pictureOpacity(), 0.0);
        slide->animation()->setCurrentTime(slide->animation()->duration());
        EXPECT_DOUBLE_EQ(slide->pictureOffset(), 0.0);
        EXPECT_DOUBLE_EQ(slide->pictureOpacity(), 1.0);
        EXPECT_EQ(SnapshotTransition::runningOn(&page), nullptr);
    }
}

TEST_F(Motion, ATextRollsOnlyTheCharactersThatChange)
{
    struct Case
    {
        Qt::Alignment alignment;
        QString before;
        QString after;
        QString changed; // of the text after
        // Set in the left-aligned case alone, the one place that reads it; in the other cases it
        // stays empty.
        QString leading; // what stands before it, left aligned
    };
    for (const bool reduced : { false, true }) {
        // What rolls is what remains after cutting the shared start and end. "9 picked" and "10
        // picked" share " picked", leaving "10"; "10 picked" and "11 picked" also share the first
        // "1", leaving one "1"; "Total 19" and "Total 20" share "Total ", leaving "20".
        for (const Case& c : { Case { Qt::AlignRight, QStringLiteral("9 picked"), QStringLiteral("10 picked"),
                                   QStringLiteral("10") },
                 Case { Qt::AlignLeft, QStringLiteral("10 picked"), QStringLiteral("11 picked"),
                     QStringLiteral("1"), QStringLiteral("1") },
                 Case { Qt::AlignHCenter, QStringLiteral("Total 19"), QStringLiteral("Total 20"),
                     QStringLiteral("20") } }) {
            SCOPED_TRACE(qPrintable(c.after + (reduced ? QStringLiteral(" reduced") : QString())));
            MotionPreference::instance().setReducedMotion(reduced);
            QLabel label(c.before);
            label.setAlignment(c.alignment);
            label.resize(240, 24);
            label.show();
            // Expected widths are measured with the label's own font, since fixed pixel numbers
            // would depend on the fonts installed.
            const QFontMetricsF metrics(label.font());
            // The change is passed in as a function so that rollText can compare the text before
            // and after it. The label already holds the new text when the call returns.
            SnapshotTransition* roll = SnapshotTransition::rollText(
                &label, [&] { label.setText(c.after); }, Qt::black);
            ASSERT_NE(roll, nullptr);
            EXPECT_EQ(label.text(), c.after);
            EXPECT_NEAR(roll->rolledIn().width(), metrics.horizontalAdvance(c.changed) + 2,
                2.5); // a pixel either side
            // The rolling area is as tall as the label, 24 pixels, which is also the distance the
            // new characters rise when motion is not reduced.
            EXPECT_EQ(roll->rolledOut().height(), 24);
            // The characters the texts share stand still around the ones that roll.
            if (c.alignment == Qt::AlignRight) {
                // The roll ends where " picked" begins, found by taking the width of that text
                // from the label's right edge at 240.
                EXPECT_NEAR(roll->rolledIn().right() + 1,
                    240 - metrics.horizontalAdvance(QStringLiteral(" picked")), 2.0);
            }
            if (c.alignment == Qt::AlignLeft) {
                EXPECT_NEAR(roll->rolledIn().left(), metrics.horizontalAdvance(c.leading), 2.0);
            }
            // The new characters start a line below, rising, while the old ones leave upwards fading.
            EXPECT_DOUBLE_EQ(roll->pictureOffset(), reduced ? 0.0 : 24.0);
            EXPECT_DOUBLE_EQ(roll->pictureOpacity(), 0.0);
            EXPECT_DOUBLE_EQ(roll->leavingOpacity(), 1.0);
            // Half-way both sets of characters are partly visible, in the reduced case as well,
            // where they cross-fade in place.
            roll->animation()->setCurrentTime(roll->animation()->duration() / 2);
            EXPECT_GT(roll->pictureOpacity(), 0.0);
            EXPECT_LT(roll->leavingOpacity(), 1.0);
            roll->animation()->setCurrentTime(roll->animation()->duration());
            EXPECT_EQ(SnapshotTransition::runningOn(&label), nullptr);
            // The same text again rolls nothing.
            EXPECT_EQ(SnapshotTransition::rollText(
                          &label, [] {}, Qt::black),
                nullptr);
        }
    }
    // Hidden, it changes at once.
    QLabel hidden(QStringLiteral("1"));
    // No transition is returned, but the function that changes the text still runs. Callers can
    // leave the change to rollText whether or not the label is visible.
    EXPECT_EQ(SnapshotTransition::rollText(
                  &hidden, [&] { hidden.setText(QStringLiteral("2")); }, Qt::black),
        nullptr);
    EXPECT_EQ(hidden.text(), QStringLiteral("2"));
}

TEST_F(Motion, ValueFollowsItsCurveAndEndsAtItsTarget)
{
    QWidget owner;
    owner.show();
    MotionValue value(&owner, 0.0);
    // The owner was shown first, because a value whose owner is hidden jumps to its target instead
    // of running.
    value.animateTo(10.0, 0.3, QEasingCurve(QEasingCurve::InOutQuad));
    ASSERT_TRUE(value.isRunning());
    EXPECT_DOUBLE_EQ(value.value(), 0.0);
    // InOutQuad is symmetric, so at 150 of 300 ms the progress is 0.5 and the value is half of 10.
    value.animation()->setCurrentTime(150);
    EXPECT_DOUBLE_EQ(value.value(), 5.0);
    value.animation()->setCurrentTime(300);
    EXPECT_DOUBLE_EQ(value.value(), 10.0);
    EXPECT_FALSE(value.isRunning());
}

TEST_F(Motion, SpringOvershootsSettlesAndKeepsItsSpeedWhenRetargeted)
{
    QWidget owner;
    owner.show();
    MotionValue scale(&owner, 1.0);
    const Spring bouncy { 0.4, 0.45 };
    scale.springTo(1.2, bouncy);
    ASSERT_TRUE(scale.isRunning());
    double highest = 1.0;
    // Samples the curve every 16 ms, about one frame at 60 Hz, and keeps the largest value. The
    // limit of 1.22 asks for an overshoot of more than a tenth of the 0.2 step.
    for (int ms = 0; ms <= scale.animation()->duration(); ms += 16) {
        scale.animation()->setCurrentTime(ms);
        highest = std::max(highest, scale.value());
    }
    EXPECT_GT(highest, 1.22); // a bouncy spring swings past its target
    // The sampling loop can stop up to 15 ms short of the end, so the clock is set to the duration
    // itself. There the value is exactly the target and not merely close to it.
    scale.animation()->setCurrentTime(scale.animation()->duration());
    EXPECT_DOUBLE_EQ(scale.value(), 1.2);
    EXPECT_FALSE(scale.isRunning());

    // Retargeted halfway, it turns from where it is at the speed it has: no jump.
    scale.springTo(1.0, { 0.3, 1.0 });
    scale.animation()->setCurrentTime(60);
    const double midway = scale.value();
    // The value is on its way down from 1.2 to 1.0 when it is sent back up. The new run has to
    // begin at the value just read.
    scale.springTo(1.2, { 0.3, 1.0 });
    EXPECT_DOUBLE_EQ(scale.value(), midway);
    scale.animation()->setCurrentTime(16);
    // A run starting from rest would rise at once towards 1.2. A first step below midway shows
    // that the downward speed was carried over.
    EXPECT_LT(scale.value(), midway); // still moving down at first
    // The spring's formula can be asked directly, with no widget. It comes close to 1 without
    // having to reach it, so a thousandth is allowed.
    EXPECT_NEAR(MotionValue::springPosition({ 0.3, 1.0 }, 0.0, 1.0, 0.0, 1.0), 1.0, 1e-3);
}

TEST_F(Motion, ValueJumpsWhenReducedHiddenOrOffScreen)
{
    QWidget owner;
    MotionValue value(&owner, 0.0);
    value.springTo(1.0, {});
    EXPECT_FALSE(value.isRunning()); // not on screen
    EXPECT_DOUBLE_EQ(value.value(), 1.0);
    owner.show();
    value.animateTo(0.0, 0.3, QEasingCurve());
    // A default QEasingCurve is linear, so at 100 of 300 ms the value is about 0.67, well away
    // from the 0 it must take when the owner hides.
    value.animation()->setCurrentTime(100);
    owner.hide(); // the window hid or was minimised: ends where it was going
    EXPECT_FALSE(value.isRunning());
    EXPECT_DOUBLE_EQ(value.value(), 0.0);
    owner.show();
    MotionPreference::instance().setReducedMotion(true);
    value.springTo(1.0, {});
    EXPECT_FALSE(value.isRunning());
    EXPECT_DOUBLE_EQ(value.value(), 1.0);
    // A value made with the play choice runs under reduced motion as well, while the one above,
    // made without it, jumps.
    MotionValue played(&owner, 0.0, UnderReducedMotion::play);
    played.animateTo(1.0, 0.3, QEasingCurve());
    EXPECT_TRUE(played.isRunning());
}

namespace {

// A column with a slot and a section under it, as pages lay them out.
struct SlotPage
{
    // Owns the slot and the section through Qt's parent links, so both pointers are valid as long
    // as this struct lives.
    QWidget page;
    MotionSlot* slot;
    QWidget* below;
    explicit SlotPage(const MotionSlot::Options& options = {})
    {
        auto* layout = new QVBoxLayout(&page);
        // With no margins and no spacing, the y of the section below equals the height of the
        // slot, which is what the tests read.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        slot = new MotionSlot(options, &page);
        below = new QWidget(&page);
        below->setFixedHeight(30);
        layout->addWidget(slot);
        layout->addWidget(below);
        // The stretch takes the spare part of the 400 pixels; otherwise the layout would spread it
        // around the slot and the section.
        layout->addStretch();
        page.resize(200, 400);
    }
    // The widget has no parent and the callers do not delete it; they hand it to the slot with
    // setView.
    static QWidget* block(int height)
    {
        auto* view = new QWidget;
        view->setFixedHeight(height);
        return view;
    }
    // A layout change normally waits for an event. Activating the layout applies it now, so
    // positions can be read without running the event loop.
    void settle() { page.layout()->activate(); }
};

} // namespace

TEST_F(Motion, SlotSwapsOnANewKeyAndTheSectionBelowSlidesAlong)
{
    for (const bool reduced : { false, true }) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // The slot's height slides in both passes; what reduced motion changes is the card's
        // entrance, which then fades without rising.
        MotionPreference::instance().setReducedMotion(reduced);
        SlotPage p;
        p.slot->setView(SlotPage::block(40), QStringLiteral("banner"), Qt::white);
        p.page.show();
        p.settle();
        EXPECT_EQ(p.below->y(), 40);
        EXPECT_EQ(SnapshotTransition::runningOn(p.slot->view()), nullptr); // the first view just stands

        // A new key together with a taller view starts two things: the slot's height slides from
        // 40 to 100, and the card gets an entrance of its own.
        QWidget* card = SlotPage::block(100);
        p.slot->setView(card, QStringLiteral("session"), Qt::white);
        p.settle();
        EXPECT_EQ(p.below->y(), 40); // starts where it was
        EXPECT_EQ(card->height(), 100); // the card stands whole, its top part showing
        SnapshotTransition* rise = SnapshotTransition::runningOn(card);
        ASSERT_NE(rise, nullptr);
        EXPECT_DOUBLE_EQ(rise->pictureOffset(), reduced ? 0.0 : 14.0);
        // The slide covers 60 pixels from 40, so 70 is its midpoint. A position beyond that at
        // half time shows the ease-out.
        p.slot->heightMotion().animation()->setCurrentTime(140);
        p.settle();
        EXPECT_GT(p.below->y(), 70); // ease-out: most of the way by half time
        EXPECT_LT(p.below->y(), 100);
        // The height and the entrance run on separate animations, so each clock is brought to its
        // end.
        p.slot->heightMotion().animation()->setCurrentTime(280);
        rise->animation()->setCurrentTime(280);
        p.settle();
        EXPECT_EQ(p.below->y(), 100);

        // The same key swaps at once; the page changing mid-way ends the slide in its place.
        p.slot->setView(SlotPage::block(60), QStringLiteral("session"), Qt::white);
        p.settle();
        EXPECT_EQ(p.below->y(), 60);
        EXPECT_EQ(SnapshotTransition::runningOn(p.slot->view()), nullptr);
        p.slot->setView(SlotPage::block(20), QStringLiteral("banner"), Qt::white);
        // At 50 ms the slide from 60 to 20 is still under way. Hiding the page has to end it at 20
        // and not leave the slot at a height in between.
        p.slot->heightMotion().animation()->setCurrentTime(50);
        p.page.hide();
        p.settle();
        EXPECT_FALSE(p.slot->heightMotion().isRunning());
        EXPECT_EQ(p.slot->sizeHint().height(), 20);
    }
}

// Every frame of a slide lays out all that holds the slot before the frame is painted: a card around the
// slot is already its new height and its header keeps its own, with no turn of the event loop between.
TEST_F(Motion, EachFrameOfASlideLaysOutEveryLevelAboveTheSlot)
{
    QWidget page;
    auto* pageLayout = new QVBoxLayout(&page);
    auto* card = new QWidget(&page);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    // The header has a fixed height and sits above the slot inside the card, so a card lagging
    // behind the slot would show as a wrong card height or a shifted header.
    auto* header = new QLabel(QStringLiteral("Header"), card);
    header->setFixedHeight(40);
    auto* holder = new QWidget(card);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto* slot = new MotionSlot({}, holder);
    holderLayout->addWidget(slot);
    cardLayout->addWidget(header);
    cardLayout->addWidget(holder);
    pageLayout->addWidget(card);
    pageLayout->addStretch();
    QWidget* view = SlotPage::block(200);
    slot->setView(view, 0, Qt::white);
    page.resize(300, 600);
    page.show();
    QCoreApplication::processEvents();
    // The 40 of the header plus the 200 of the view.
    ASSERT_EQ(card->height(), 240);

    // The view is already 100 high when the slide is asked for, so the height it had before, 200,
    // is passed in.
    view->setFixedHeight(100);
    slot->slideToViewHeight(200);
    QCoreApplication::processEvents();
    for (const int ms : { 60, 120, 200 }) {
        // The checks follow directly, with no processEvents, so the step itself must have laid out
        // the holder, the card and the page. A slot at 150 would mean a card of 190.
        slot->heightMotion().animation()->setCurrentTime(ms);
        EXPECT_EQ(card->height(), 40 + slot->height()) << ms << " ms";
        EXPECT_EQ(card->height(), card->sizeHint().height()) << ms << " ms";
        EXPECT_EQ(header->y(), 0);
    }
}

TEST_F(Motion, SlotFadesItsLeavingViewOutWhenAsked)
{
    MotionSlot::Options fades;
    fades.enter = MotionSlot::Options::Enter::fade;
    fades.fadeOut = true;
    fades.seconds = tarnwick::Motion::fadeSeconds;
    fades.curve = tarnwick::Motion::fadeEase();
    SlotPage p(fades);
    // An empty slot takes no height, so the section below starts at 0. The key is a plain bool
    // here, where other tests use strings or a number.
    p.slot->setView(nullptr, false, Qt::white);
    p.page.show();
    p.settle();
    EXPECT_EQ(p.below->y(), 0);
    p.slot->setView(SlotPage::block(30), true, Qt::white);
    ASSERT_NE(SnapshotTransition::runningOn(p.slot->view()), nullptr);
    // With the fade entrance the view appears in its place, so the offset is 0 although motion is
    // not reduced.
    EXPECT_DOUBLE_EQ(SnapshotTransition::runningOn(p.slot->view())->pictureOffset(), 0.0);
    p.slot->heightMotion().animation()->setCurrentTime(300);
    p.settle();
    EXPECT_EQ(p.below->y(), 30);
    // Going, the banner's picture fades out over the slot while the slot closes.
    p.slot->setView(nullptr, false, Qt::white);
    // The leaving picture runs on the slot itself, since the slot no longer has a view that could
    // carry it.
    SnapshotTransition* out = SnapshotTransition::runningOn(p.slot);
    ASSERT_NE(out, nullptr);
    EXPECT_DOUBLE_EQ(out->pictureOpacity(), 1.0);
    out->animation()->setCurrentTime(300);
    p.slot->heightMotion().animation()->setCurrentTime(300);
    p.settle();
    EXPECT_EQ(p.below->y(), 0);
    EXPECT_EQ(SnapshotTransition::runningOn(p.slot), nullptr);
}

// Tab follows the page from top to bottom: a view shown in the slot after the controls below it were made
// comes between the control above the slot and those below, each time the slot changes.
TEST(MotionSlot, ItsViewsControlsComeInTheKeyboardsOrderWhereTheSlotStands)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* above = new QPushButton(QStringLiteral("Above"), &page);
    auto* slot = new MotionSlot({}, &page);
    auto* below = new QPushButton(QStringLiteral("Below"), &page);
    layout->addWidget(above);
    layout->addWidget(slot);
    layout->addWidget(below);
    // As Tab moves: past what takes no focus and what is hidden (the view that left, until it is deleted).
    const auto tabsAfter = [&page](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        // The focus chain is a ring, so the walk ends at the next button it meets. The page is not
        // shown in this test, hence isVisibleTo, which tells whether a widget would be visible if
        // the page were.
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(&page))
            next = next->nextInFocusChain();
        return next;
    };
    // The second pass replaces the first view, so the order is checked after a swap as well as
    // after the first fill.
    for (const QString& key : { QStringLiteral("banner"), QStringLiteral("card") }) {
        auto* view = new QWidget;
        // These buttons are made after the one below the slot, so by order of creation they would
        // come last in the focus chain.
        auto* first = new QPushButton(key + QStringLiteral(" 1"), view);
        auto* second = new QPushButton(key + QStringLiteral(" 2"), view);
        new QVBoxLayout(view);
        view->layout()->addWidget(first);
        view->layout()->addWidget(second);
        slot->setView(view, key, Qt::white);
        EXPECT_EQ(tabsAfter(above), first) << qPrintable(key);
        EXPECT_EQ(tabsAfter(first), second) << qPrintable(key);
        EXPECT_EQ(tabsAfter(second), below) << qPrintable(key);
    }
}

TEST_F(Motion, AWidgetALayoutMovesGlidesFromItsOldPlaceAndEndsWhereTheLayoutPutsIt)
{
    // A square beside a label that turns into a column, as a header does between page kinds.
    for (const UnderReducedMotion reduced : { UnderReducedMotion::skip, UnderReducedMotion::play }) {
        SCOPED_TRACE(reduced == UnderReducedMotion::play ? "plays when reduced" : "skips when reduced");
        // Reduced motion is on in both passes, so the difference in outcome comes from the choice
        // given to PlaceMotion alone.
        MotionPreference::instance().setReducedMotion(true);
        QWidget page;
        auto* row = new QBoxLayout(QBoxLayout::LeftToRight, &page);
        row->setContentsMargins(0, 0, 0, 0);
        auto* square = new QWidget(&page);
        square->setFixedSize(40, 40);
        auto* label = new QWidget(&page);
        label->setFixedHeight(20);
        row->addWidget(square, 0, Qt::AlignCenter);
        row->addWidget(label);
        page.resize(200, 200);
        page.show();
        row->activate();
        PlaceMotion place(square, reduced);
        const QPoint before = square->pos();

        // The order matters: hold takes note of the place before the layout changes, and glide,
        // called once the layout has moved the widget, plays the difference.
        place.hold();
        row->setDirection(QBoxLayout::TopToBottom);
        row->activate();
        place.glide(0.2, QEasingCurve(QEasingCurve::InOutQuad));
        // With skip the square already stands where the layout put it, so no shift is left and the
        // checks on the glide do not apply.
        if (reduced == UnderReducedMotion::skip) {
            EXPECT_FALSE(place.remaining().isRunning());
            EXPECT_TRUE(place.shift().isNull());
            continue;
        }
        // During a glide the position is the layout's place plus the shift, so taking the shift
        // away gives the place the layout chose.
        const QPoint after = square->pos() - place.shift();
        ASSERT_NE(before, after);
        EXPECT_EQ(square->pos(), before); // starts where it stood
        place.remaining().animation()->setCurrentTime(100);
        // At half time the square is midway between the two places. Positions are whole pixels, so
        // rounding may cost up to 2 in total.
        EXPECT_LE((square->pos() - (before + after) / 2).manhattanLength(), 2);
        // A new size mid-way: the layout places it anew and what is left of the shift stays on top.
        page.resize(300, 200);
        row->activate();
        // The column centres the 40 pixel square, so its x goes from (200 - 40) / 2 = 80 to (300 -
        // 40) / 2 = 130. The glide then has to end at this new place and not at the old one.
        const QPoint resized = square->pos() - place.shift();
        EXPECT_NE(resized, after);
        EXPECT_LE((place.shift() - (before - after) / 2).manhattanLength(), 2);
        place.remaining().animation()->setCurrentTime(200);
        EXPECT_EQ(square->pos(), resized);

        // Turned back and cut off by the window hiding: it stands where the layout puts it.
        place.hold();
        row->setDirection(QBoxLayout::LeftToRight);
        row->activate();
        // A glide takes a spring as well as a duration with a curve. It starts from the place
        // where the previous one ended.
        place.glide(Spring {});
        ASSERT_TRUE(place.remaining().isRunning());
        EXPECT_EQ(square->pos(), resized);
        page.hide();
        EXPECT_FALSE(place.remaining().isRunning());
        EXPECT_TRUE(place.shift().isNull());
        page.show();
        row->activate();
        // Back in a row, the square is centred in the page's height: (200 - 40) / 2 = 80.
        EXPECT_EQ(square->y(), 80);
    }
}

namespace {

// A page painted red on its left half and blue on its right, as a backdrop that is not one colour.
class TwoColourPage final : public QWidget
{
public:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        // The second width is the remainder, so an odd page width leaves no unpainted column at
        // the right edge.
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

} // namespace

TEST_F(Motion, PicturesCarryWhatLiesBehindAndASlidingTargetKeepsItsBackdropOnThePage)
{
    TwoColourPage page;
    page.resize(200, 100);
    auto* target = new QWidget(&page); // paints nothing of its own
    // Lies wholly on the red half, which ends at x = 100.
    target->setGeometry(10, 10, 40, 40);
    page.show();

    // A picture to fade out shows the page behind, not the palette's colour.
    const QPixmap before = SnapshotTransition::snapshot(target);
    // Point (5, 5) of the target is (15, 15) on the page. The red there comes from the page, as
    // the target paints nothing.
    EXPECT_EQ(before.toImage().pixelColor(5, 5), QColor(Qt::red));

    // The layout moves the sliding target over the blue half: the backdrop is the blue it now covers.
    SnapshotTransition* slide = SnapshotTransition::slide(
        target, before, SnapshotTransition::backdropBehind(target, &page), SlideFrom::trailing);
    ASSERT_NE(slide, nullptr);
    slide->animation()->setCurrentTime(slide->animation()->duration() / 2);
    EXPECT_EQ(slide->grab().toImage().pixelColor(30, 5), QColor(Qt::red));
    // The target now spans x = 130 to 189, all on the blue half, and is 20 pixels wider; the
    // overlay has to take the new size too.
    target->setGeometry(130, 10, 60, 40);
    EXPECT_EQ(slide->size(), QSize(60, 40));
    // Column 55 lies beyond the 40 pixels of the old picture, so the backdrop shows there, and it
    // has to be taken from where the target now stands.
    EXPECT_EQ(slide->grab().toImage().pixelColor(55, 5), QColor(Qt::blue));
    slide->finish();

    // A picture of the target alone leaves no patch of the red it stood on where the layout moves it.
    target->setGeometry(10, 10, 40, 40);
    const QPixmap alone
        = SnapshotTransition::snapshot(target, UnderReducedMotion::skip, SnapshotTransition::Picture::alone);
    // With nothing painted by the target and the page left out, the picture is fully transparent.
    EXPECT_EQ(alone.toImage().pixelColor(5, 5).alpha(), 0);
    SnapshotTransition* moved = SnapshotTransition::slide(
        target, alone, SnapshotTransition::backdropBehind(target, &page), SlideFrom::trailing);
    ASSERT_NE(moved, nullptr);
    // At time 0 the old picture is at full opacity, the moment when red carried along in it would
    // show most clearly.
    ASSERT_DOUBLE_EQ(moved->leavingOpacity(), 1.0);
    target->setGeometry(130, 10, 40, 40);
    EXPECT_EQ(moved->grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(Motion, DesktopPreferenceAndOverride)
{
    // The desktop's value is read the other way round: false gives reduced motion and true gives
    // full motion. It may also arrive wrapped in a QDBusVariant.
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(false), true);
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(true), false);
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(QVariant::fromValue(QDBusVariant(false))), true);
    // A value of the wrong type gives no answer rather than a guess, which leaves the preference
    // for the caller to settle.
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(QStringLiteral("no")), std::nullopt);

    qputenv("TARNWICK_REDUCED_MOTION", "1");
    EXPECT_EQ(MotionPreference::fromEnvironment(), true);
    // No connection of this name has been opened, so the desktop cannot answer and the result
    // comes from the environment variable.
    MotionPreference::instance().readFromDesktop(QDBusConnection(QStringLiteral("none")));
    EXPECT_TRUE(MotionPreference::instance().reducedMotion());
    qputenv("TARNWICK_REDUCED_MOTION", "0");
    EXPECT_EQ(MotionPreference::fromEnvironment(), false);
    // The environment belongs to the whole process, so the variable is removed before later tests
    // could read it. An unset variable gives no answer, which differs from "0".
    qunsetenv("TARNWICK_REDUCED_MOTION");
    EXPECT_EQ(MotionPreference::fromEnvironment(), std::nullopt);
}

TEST(Layout, ColumnSpacingDividersAndVariants)
{
    const Theme& light = Theme::light();
    const Theme& dark = Theme::dark();
    ColumnView column(Qt::AlignLeft, &ThemeSpacing::md);
    for (int i = 0; i < 3; ++i) {
        auto* child = new QWidget(&column);
        child->setFixedSize(20, 10);
        column.addWidget(child);
    }
    column.show();
    column.boxLayout()->activate();
    EXPECT_EQ(column.boxLayout()->spacing(), int(light.spacing.md));
    // Three children of 10 pixels and the two gaps between them; a gap of 12 would give 54.
    EXPECT_EQ(column.height(), 3 * 10 + 2 * int(light.spacing.md));

    DividerView divider(DividerVariant::light);
    divider.resize(200, 50);
    // Resizing to 50 does not make the line thicker, since its height is capped at 1.
    EXPECT_EQ(divider.maximumHeight(), 1);
    EXPECT_EQ(light.colour(colourOf(DividerVariant::light)), light.colours.ds.text.onBrand);
    EXPECT_EQ(
        light.colour(colourOf(DividerVariant::regular)), light.colour(colourOf(DividerVariant::secondary)));

    // The scheme passed in matches the theme that resolves the result; the same variant leads to
    // the card surface in light and to the canvas in dark.
    EXPECT_EQ(light.colour(backgroundOf(FullScreenCoverVariant::secondaryAdaptive, ColourScheme::light)),
        light.colours.ds.surface.card);
    EXPECT_EQ(dark.colour(backgroundOf(FullScreenCoverVariant::secondaryAdaptive, ColourScheme::dark)),
        dark.colours.ds.bg.canvas);
    // The background names its gradient by a pointer to a theme member, so the test compares which
    // gradient is chosen and not its colours.
    EXPECT_EQ(
        backgroundOf(SheetVariant::gradientInDark, ColourScheme::light).gradient, &ThemeGradients::dsSheet);
    EXPECT_EQ(
        backgroundOf(SheetVariant::gradientInDark, ColourScheme::dark).gradient, &ThemeGradients::bluePage);
    EXPECT_EQ(dark.colour(foregroundOf(SheetVariant::gradientInDark, ColourScheme::dark)),
        dark.colours.ds.text.onBrand);
    EXPECT_EQ(light.spacingOf(spacingOf(SectionVariant::section)), light.spacing.sm);
    EXPECT_EQ(light.spacingOf(spacingOf(SectionVariant::large)), light.spacing.md);
}

// The picture that rises shows a page's nested content in its place, a row that keeps a (fully opaque)
// hover effect included.
TEST_F(Motion, EnterPicturesNestedContentOfAFreshPage)
{
    QWidget page;
    auto* pageLayout = new QVBoxLayout(&page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    page.resize(200, 100);
    page.show();

    auto* body = new QWidget;
    auto* card = new QWidget;
    auto* row = new QWidget;
    auto* swatch = new QWidget;
    swatch->setFixedSize(20, 20);
    // A plain QWidget paints no background of its own, so this and the palette make the swatch a
    // solid red square that can be found by its pixel.
    swatch->setAutoFillBackground(true);
    QPalette red = swatch->palette();
    red.setColor(QPalette::Window, Qt::red);
    swatch->setPalette(red);
    (new QHBoxLayout(row))->addWidget(swatch);
    // As a row that dims on hover keeps its effect on at full opacity.
    auto* dim = new QGraphicsOpacityEffect(row);
    dim->setOpacity(1.0);
    row->setGraphicsEffect(dim);
    (new QVBoxLayout(card))->addWidget(row);
    (new QVBoxLayout(body))->addWidget(card);
    // The body joins a page that is already visible and is laid out by hand below, so the picture
    // is taken before the event loop has settled anything.
    pageLayout->addWidget(body);
    body->show();
    pageLayout->activate();

    // A distance of 0 keeps the picture from being shifted, so the swatch must appear exactly
    // where the layout puts it.
    SnapshotTransition* enter = SnapshotTransition::enter(body, Qt::white, 0.0);
    ASSERT_NE(enter, nullptr);
    // One millisecond before the end the overlay is still up and almost opaque. At the end it
    // would hide, and the grab would show the real page instead of the picture.
    enter->animation()->setCurrentTime(enter->animation()->duration() - 1);
    const QPoint middle = swatch->mapTo(&page, swatch->rect().center());
    const QColor seen = page.grab().toImage().pixelColor(middle);
    // The limits leave room for the last trace of the white backdrop. Plain white would also be
    // high in red, so the low green is what tells the swatch from it.
    EXPECT_GT(seen.red(), 240);
    EXPECT_LT(seen.green(), 20) << "the rising picture shows the nested content out of its place";
}

namespace {

// Gives the test a page with one card whose rows can be replaced, and makes slideRows callable
// from outside the class.
class RowsPage : public CardListPage
{
public:
    RowsPage()
        : CardListPage(QStringLiteral("rows"), nullptr)
    {
        addCard(LocalizedText { "Design", "test.rows", "Rows" });
        finishContent();
    }
    void fill(int rows)
    {
        // Clearing first makes each fill a full replacement, so a later call can lower the number
        // of rows.
        clearRows();
        for (int i = 0; i < rows; ++i) {
            auto* row = new QWidget;
            row->setFixedHeight(60);
            addRow(row);
        }
    }
    using CardListPage::slideRows;
};

} // namespace

// New rows of a shown card stand at once: the card's height slides to what they take, not to an empty
// card's, and does not jump when the slide ends.
TEST_F(Motion, ACardOfRowsSlidesToTheHeightItsNewRowsTake)
{
    RowsPage page;
    page.resize(600, 800);
    page.fill(3);
    page.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto* slot = page.findChild<MotionSlot*>();
    ASSERT_NE(slot, nullptr);
    const int three = slot->height();
    // Three rows of 60 pixels need at least 180; the slot may be taller for whatever the card puts
    // around them.
    ASSERT_GE(three, 180);

    page.fill(2);
    // Called after the rows are replaced, so the slide can start at the height of three rows and
    // head for that of two.
    page.slideRows();
    ASSERT_TRUE(slot->heightMotion().isRunning());
    EXPECT_EQ(slot->heightMotion().value(), three);
    const double target = slot->heightMotion().target();
    // Two new rows need at least 120 pixels. A lower target would mean the height was measured
    // before they counted.
    EXPECT_GE(target, 120.0) << "the slide heads for a card without its new rows";
    slot->heightMotion().finish();
    QCoreApplication::processEvents();
    // The height left once the slide is over equals the one it headed for, rounded because the
    // motion works in fractions and widgets in whole pixels.
    EXPECT_EQ(slot->height(), qRound(target));
}
