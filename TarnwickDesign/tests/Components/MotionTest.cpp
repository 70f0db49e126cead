#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/FullScreenCoverVariant.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/SectionVariant.h"
#include "TarnwickDesign/Components/SheetVariant.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// Every test starts with motion on and leaves it so.
class Motion : public ::testing::Test
{
protected:
    void SetUp() override { MotionPreference::instance().setReducedMotion(false); }
    void TearDown() override { MotionPreference::instance().setReducedMotion(false); }
};

} // namespace

TEST_F(Motion, SpinnerTurnsInBurstsAndKeepsItsAngle)
{
    LoadingSpinner spinner;
    spinner.show();
    ASSERT_TRUE(spinner.isAnimating());
    spinner.motion()->setCurrentTime(2000);
    EXPECT_EQ(spinner.burstsStarted(), 3); // at 0, 0.8 and 1.6 s
    EXPECT_EQ(spinner.targetAngle(), 1080);
    spinner.motion()->setCurrentTime(1600 + 450);
    EXPECT_DOUBLE_EQ(spinner.rotation(), 1080); // the third burst is over; resting
    spinner.hide();
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_DOUBLE_EQ(spinner.rotation(), 1080);
    spinner.show();
    spinner.motion()->setCurrentTime(0);
    EXPECT_DOUBLE_EQ(spinner.rotation(), 1080); // resumes from where it stopped
}

TEST_F(Motion, SkeletonPulsesWhileShownAndRestartsFromTheMinimum)
{
    const auto& theme = Theme::light();
    LoadingSkeleton skeleton(&ThemeRadii::sm, 12.0);
    EXPECT_EQ(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMin);
    skeleton.show();
    EXPECT_EQ(skeleton.height(), 12);
    ASSERT_TRUE(skeleton.isAnimating());
    const int swing = int(theme.animation.loadingDuration * 1000);
    skeleton.pulseAnimation()->setCurrentTime(swing);
    EXPECT_DOUBLE_EQ(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMax);
    EXPECT_DOUBLE_EQ(skeleton.currentScale(), theme.animation.loadingScaleMax);
    skeleton.pulseAnimation()->setCurrentTime(2 * swing - 1);
    EXPECT_LT(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMin + 0.01); // and back down
    skeleton.pulseAnimation()->setCurrentTime(swing);
    skeleton.hide();
    EXPECT_EQ(skeleton.currentOpacity(), theme.stateConstants.skeletonOpacityMin);
    skeleton.show();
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
    MotionPreference::instance().setReducedMotion(true);
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_FALSE(skeleton.isAnimating());
    spinner.hide();
    spinner.show();
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_EQ(motionDurationMs(0.3), 0);
    MotionPreference::instance().setReducedMotion(false);
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_TRUE(skeleton.isAnimating());
    EXPECT_EQ(motionDurationMs(0.3), 300);
}

TEST_F(Motion, EnterFadesInRisingWithTheSharedEaseOut)
{
    QWidget page;
    page.resize(200, 100);
    page.show();
    SnapshotTransition* enter = SnapshotTransition::enter(&page, Qt::white);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(SnapshotTransition::runningOn(&page), enter);
    EXPECT_EQ(enter->animation()->duration(), 280);
    EXPECT_EQ(enter->animation()->easingCurve(), tarnwick::Motion::enterEase());
    EXPECT_TRUE(enter->testAttribute(Qt::WA_TransparentForMouseEvents)); // clicks reach the page
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 14.0);
    enter->animation()->setCurrentTime(140);
    const double eased = tarnwick::Motion::enterEase().valueForProgress(0.5);
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), eased);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 14.0 * (1.0 - eased));
    EXPECT_GT(eased, 0.5); // ease-out: most of the way there by half time
    page.resize(300, 120);
    EXPECT_EQ(enter->geometry(), page.rect());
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
    first->animation()->setCurrentTime(50);
    const QPixmap before = SnapshotTransition::snapshot(&page);
    SnapshotTransition* second = SnapshotTransition::crossFade(&page, before);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(SnapshotTransition::runningOn(&page), second);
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
    EXPECT_EQ(SnapshotTransition::crossFade(&page, QPixmap()), nullptr);
    EXPECT_EQ(SnapshotTransition::enter(&page, Qt::white, 14.0, 0.0), nullptr);
    MotionPreference::instance().setReducedMotion(true);
    EXPECT_TRUE(SnapshotTransition::snapshot(&page).isNull());
    EXPECT_EQ(SnapshotTransition::enter(&page, Qt::white), nullptr);
    EXPECT_EQ(SnapshotTransition::runningOn(&page), nullptr);
}

TEST_F(Motion, DesktopPreferenceAndOverride)
{
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(false), true);
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(true), false);
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(QVariant::fromValue(QDBusVariant(false))), true);
    EXPECT_EQ(MotionPreference::reducedFromPortalValue(QStringLiteral("no")), std::nullopt);

    qputenv("TARNWICK_REDUCED_MOTION", "1");
    EXPECT_EQ(MotionPreference::fromEnvironment(), true);
    MotionPreference::instance().readFromDesktop(QDBusConnection(QStringLiteral("none")));
    EXPECT_TRUE(MotionPreference::instance().reducedMotion());
    qputenv("TARNWICK_REDUCED_MOTION", "0");
    EXPECT_EQ(MotionPreference::fromEnvironment(), false);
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
    EXPECT_EQ(column.height(), 3 * 10 + 2 * int(light.spacing.md));

    DividerView divider(DividerVariant::light);
    divider.resize(200, 50);
    EXPECT_EQ(divider.maximumHeight(), 1);
    EXPECT_EQ(light.colour(colourOf(DividerVariant::light)), light.colours.ds.text.onBrand);
    EXPECT_EQ(
        light.colour(colourOf(DividerVariant::regular)), light.colour(colourOf(DividerVariant::secondary)));

    EXPECT_EQ(light.colour(backgroundOf(FullScreenCoverVariant::secondaryAdaptive, ColourScheme::light)),
        light.colours.ds.surface.card);
    EXPECT_EQ(dark.colour(backgroundOf(FullScreenCoverVariant::secondaryAdaptive, ColourScheme::dark)),
        dark.colours.ds.bg.canvas);
    EXPECT_EQ(
        backgroundOf(SheetVariant::gradientInDark, ColourScheme::light).gradient, &ThemeGradients::dsSheet);
    EXPECT_EQ(
        backgroundOf(SheetVariant::gradientInDark, ColourScheme::dark).gradient, &ThemeGradients::bluePage);
    EXPECT_EQ(dark.colour(foregroundOf(SheetVariant::gradientInDark, ColourScheme::dark)),
        dark.colours.ds.text.onBrand);
    EXPECT_EQ(light.spacingOf(spacingOf(SectionVariant::section)), light.spacing.sm);
    EXPECT_EQ(light.spacingOf(spacingOf(SectionVariant::large)), light.spacing.md);
}
