/*
 * Drives the session screens as a user would, with real clicks and key presses, and checks both
 * what the views show and what happens in the session logic behind them. Tests that need that
 * logic build a SampleWorld, put view models over its sessions and view manager, and construct the
 * view directly on the model, so a popup's view and its entry in the view manager are two separate
 * things. Input goes in through the view; results are read back from labels, model state, the
 * active session or the popup now shown. Popups close and rebuilt content is laid out from the
 * event loop, so events are processed before such results are read or new widgets clicked. The
 * clock, tick timers and animations are moved by hand where exact times matter.
 */
#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Screens/Common/AppGroupIconTile.h"
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"
#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickApp/Screens/Sessions/ActiveSessionCardView.h"
#include "TarnwickApp/Screens/Sessions/EmergencyExitView.h"
#include "TarnwickApp/Screens/Sessions/EndSessionConfirmView.h"
#include "TarnwickApp/Screens/Sessions/LengthPresetButton.h"
#include "TarnwickApp/Screens/Sessions/RecentSessionRowView.h"
#include "TarnwickApp/Screens/Sessions/SessionEndedView.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Screens/Sessions/SessionsPageView.h"
#include "TarnwickApp/Screens/Sessions/StartSessionView.h"
#include "TarnwickApp/Screens/Sessions/TrayWindow.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/tests/SessionsScreens/SessionsScreensSamples.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SessionTimerTextView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TestSupport/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Outcome = LockSession::Outcome;

namespace {

// Records a failure when the child is missing but lets the test go on, and then returns null.
// click() checks for that null itself, while callers that go straight through the pointer rely on
// the child being there.
template <typename T = QWidget> T* find(const QWidget& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    EXPECT_TRUE(child) << name.toStdString();
    return child;
}

// Reads fullText() rather than text(), so a label shortened to fit still compares by its whole
// wording. A missing label gives an empty string, which lets a test expect "no such label" by
// comparing with QString().
QString labelText(const QWidget& parent, const QString& name)
{
    auto* label = parent.findChild<ThemedLabel*>(name);
    return label ? label->fullText() : QString();
}

// A missing child counts as not shown, so this does not tell "hidden" from "never created".
// isVisibleTo asks about visibility relative to the parent, so the answer does not depend on the
// parent itself being on screen.
bool shown(const QWidget& parent, const QString& name)
{
    auto* child = parent.findChild<QWidget*>(name);
    return child && child->isVisibleTo(const_cast<QWidget*>(&parent));
}

// The fatal assertion returns from this helper only; the calling test records the failure and
// carries on. The click lands at the middle of the widget's rectangle, so the widget must have
// been laid out first.
void click(QWidget* widget)
{
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

TEST(StartSessionView, ChoosingAGroupALengthAndStarting)
{
    SampleWorld h;
    const AppGroup work = namedGroup(QStringLiteral("Work"));
    h.setGroups({ work });
    // The view below is built by hand and not by the view manager, so the popup is presented as
    // well; otherwise there would be nothing for a successful start to close at the end.
    h.viewManager.present(SessionsPopups::startSession());
    auto model = startModel(h);
    StartSessionView view(*model);
    view.show();

    const QList<AppGroupOptionView*> rows = view.optionRows();
    ASSERT_EQ(rows.size(), 2); // Essentials and Work
    EXPECT_TRUE(rows.at(0)->isSelected());
    // The row pointers taken before the click are used again after it, so choosing a group has to
    // update the existing rows and not rebuild them.
    click(rows.at(1));
    EXPECT_TRUE(rows.at(1)->isSelected());
    EXPECT_FALSE(rows.at(0)->isSelected());
    EXPECT_EQ(rows.at(1)->summaryLabel()->fullText(), QStringLiteral("Blocks 1 app and 1 website"));

    // From 25 one step up gives 30, and no chip is selected.
    for (auto* chip : view.findChildren<LengthPresetButton*>(SessionsIds::lengthPreset)) {
        // The 25 minute chip gives the stepper a known starting value, so the result does not
        // depend on the default length.
        if (chip->minutes() == 25)
            click(chip);
    }
    click(find(view, SessionsIds::goalStepUp));
    EXPECT_EQ(model->state().goalMinutes, 30);
    EXPECT_EQ(labelText(view, SessionsIds::goalLabel), QStringLiteral("30m"));
    for (auto* chip : view.findChildren<LengthPresetButton*>(SessionsIds::lengthPreset))
        EXPECT_FALSE(chip->isSelected()) << chip->minutes();
    EXPECT_EQ(find<ButtonView>(view, SessionsIds::startButton)->text(), QStringLiteral("Lock for 30m"));

    click(find(view, SessionsIds::strictSwitch));
    EXPECT_TRUE(model->state().isStrict);

    // The key goes to the view itself and not to the start button, so Return has to work wherever
    // the focus is inside the popup.
    QTest::keyClick(&view, Qt::Key_Return);
    // Stops here if nothing was started, because the lines below dereference the optional.
    ASSERT_TRUE(h.sessions.activeSession());
    EXPECT_EQ(h.sessions.activeSession()->groupId, work.id);
    EXPECT_EQ(h.sessions.activeSession()->goalMinutes, 30);
    EXPECT_TRUE(h.sessions.activeSession()->isStrict);
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(h.viewManager.currentPopup());
}

TEST(StartSessionView, UntilUnlockedHidesTheTimedChoices)
{
    SampleWorld h;
    // An empty list of groups is not the same as loading nothing: after this call the popup still
    // offers its length choices, whereas a world without it shows only the text about having no
    // groups.
    h.setGroups({});
    auto model = startModel(h);
    StartSessionView view(*model);
    view.show();
    EXPECT_TRUE(shown(view, SessionsIds::goalLabel));
    EXPECT_TRUE(shown(view, SessionsIds::strictSwitch));
    EXPECT_FALSE(shown(view, SessionsIds::untilUnlockedNote));

    // The length is changed on the model after the view was built, so the view has to follow model
    // changes and not only its own clicks.
    model->setLength(StartSessionViewModel::Length::untilUnlocked);
    EXPECT_FALSE(shown(view, SessionsIds::goalLabel));
    EXPECT_FALSE(shown(view, SessionsIds::strictSwitch));
    EXPECT_TRUE(shown(view, SessionsIds::untilUnlockedNote));
    EXPECT_EQ(
        labelText(view, SessionsIds::untilUnlockedNote), QStringLiteral("Runs until you press Unlock."));
    EXPECT_EQ(
        find<ButtonView>(view, SessionsIds::startButton)->text(), QStringLiteral("Lock until I unlock"));
    // The selector was never clicked, so this checks that it follows the model too: the entry with
    // id 1 stands for untilUnlocked.
    EXPECT_EQ(find<SelectorView>(view, SessionsIds::lengthSelector)->selectedEntry()->id, 1);
}

// The allowed goal runs from 15 to 1380 minutes (23 hours). At each end only the button leading
// further out is disabled, so at 1380 the step down still works. The view is not shown because
// isEnabled() does not need it.
TEST(StartSessionView, TheStepperStopsAtItsLimits)
{
    SampleWorld h;
    h.setGroups({});
    auto model = startModel(h);
    StartSessionView view(*model);
    model->setGoalMinutes(15);
    EXPECT_FALSE(find(view, SessionsIds::goalStepDown)->isEnabled());
    model->setGoalMinutes(1380);
    EXPECT_FALSE(find(view, SessionsIds::goalStepUp)->isEnabled());
    EXPECT_TRUE(find(view, SessionsIds::goalStepDown)->isEnabled());
}

TEST(StartSessionView, ARefusedStartShowsItsMessageAndStaysOpen)
{
    SampleWorld h;
    h.setGroups({});
    // A session is already running before the popup opens, which is what makes the start below get
    // refused.
    start(h, 30);
    h.viewManager.present(SessionsPopups::startSession());
    auto model = startModel(h);
    StartSessionView view(*model);
    view.show();
    EXPECT_FALSE(shown(view, SessionsIds::startError));
    click(find(view, SessionsIds::startButton));
    EXPECT_TRUE(shown(view, SessionsIds::startError));
    EXPECT_EQ(labelText(view, SessionsIds::startError), QStringLiteral("A session is already running."));
    ASSERT_TRUE(h.viewManager.currentPopup());
}

TEST(StartSessionView, WithoutGroupsReturnLeadsToTheEditorAndEscapeCloses)
{
    for (const bool useReturn : { true, false }) {
        // A new world for each key, so the page and popup left by the Return pass cannot affect
        // the Escape pass.
        SampleWorld h; // nothing loaded
        h.viewManager.present(SessionsPopups::startSession());
        auto model = startModel(h);
        StartSessionView view(*model);
        view.show();
        EXPECT_TRUE(shown(view, SessionsIds::noGroupsText));
        EXPECT_FALSE(shown(view, SessionsIds::startButton));
        // Both keys close the popup, but only Return also moves on to the app groups page; after
        // Escape the current page is still home.
        QTest::keyClick(&view, useReturn ? Qt::Key_Return : Qt::Key_Escape);
        QCoreApplication::processEvents(); // the popup closes from the event loop
        EXPECT_FALSE(h.viewManager.currentPopup());
        EXPECT_EQ(h.viewManager.currentPage(), useReturn ? appGroupsPageId : AppPage::home);
    }
}

TEST(StartSessionView, ADisabledStartIgnoresReturn)
{
    SampleWorld h;
    AppGroup empty = namedGroup(QStringLiteral("Empty"));
    // With no apps and website blocking switched off the group has nothing to lock, and that is
    // what disables the start button.
    empty.apps.clear();
    empty.blocksWebsites = false;
    h.setGroups({ empty });
    auto model = startModel(h);
    model->selectGroup(empty.id);
    StartSessionView view(*model);
    view.show();
    EXPECT_FALSE(find(view, SessionsIds::startButton)->isEnabled());
    // Return reaches the start by another way than the button's own click handling, so it has to
    // respect the disabled state separately.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_FALSE(h.sessions.activeSession());
}

TEST(AppGroupOptionView, ShowsAtMostFourIcons)
{
    // None, one and more than the limit: 0 gives 0 icons, 1 gives 1, and 5 is cut to 4. The icon
    // lookup returns null icons, which still count.
    for (const int apps : { 0, 1, 5 }) {
        AppGroup group = namedGroup(QStringLiteral("G"));
        group.apps.clear();
        for (int i = 0; i < apps; ++i)
            group.apps.append({ QStringLiteral("app.%1").arg(i), QStringLiteral("App") });
        AppGroupOptionView row(group, false, [](const QString&) { return QIcon(); });
        EXPECT_EQ(row.iconCount(), std::min(apps, 4));
    }
}

TEST(SessionsPageView, TheSlotFollowsTheRunningSession)
{
    SampleWorld h;
    h.setGroups({});
    auto model = sessionsModel(h);
    SessionsPageView page(*model);
    page.resize(800, 900);
    page.show();
    EXPECT_TRUE(shown(page, SessionsIds::startBanner));
    EXPECT_FALSE(page.sessionCard());

    // The start popup has two ways in, the banner's button and the page's action. The first popup
    // is dismissed and the events are processed before the second is tried, so the second check
    // cannot pass on the first one's popup.
    click(find(page, SessionsIds::bannerStartButton));
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::startSession);
    h.viewManager.dismissPopup();
    processEvents();
    page.startSessionAction()->trigger();
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::startSession);
    h.viewManager.dismissPopup();
    processEvents();

    start(h, 45, true);
    processEvents(); // the new card is laid out before anyone can click it
    ASSERT_TRUE(page.sessionCard());
    // The banner has to be gone from the page's children, not merely hidden, once the card has
    // taken its place.
    EXPECT_FALSE(page.findChild<QWidget*>(SessionsIds::startBanner));
    EXPECT_EQ(labelText(page, SessionsIds::sessionKicker), QStringLiteral("Strict session"));
    auto* end = find<ButtonView>(page, SessionsIds::sessionEndButton);
    EXPECT_EQ(end->text(), QStringLiteral("Emergency Exit"));
    click(end);
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::emergencyExit);
}

// The most-blocked heading spans the card below it: its title starts where the card's face does and the
// range selector ends where the face ends.
TEST(SessionsPageView, TheMostBlockedHeadingSpansTheCardsFace)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    SessionsPageView page(*model);
    page.resize(800, 900);
    page.show();
    processEvents();
    QWidget* card = find(page, SessionsIds::mostBlockedCard);
    auto* settingsCard = card->findChild<SettingsCardView*>();
    ASSERT_NE(settingsCard, nullptr);
    // cardRect() is in the settings card's own coordinates, so it is moved into the page's before
    // it is compared with the title and the selector, which are mapped to the page as well.
    const QRect face = settingsCard->cardRect().toRect().translated(settingsCard->mapTo(&page, QPoint()));
    auto* selector = find(page, SessionsIds::mostBlockedRange);
    ThemedLabel* title = nullptr;
    // The title is found by its resolved text among the card's labels.
    for (auto* label : card->findChildren<ThemedLabel*>())
        if (label->fullText() == SessionTexts::mostBlockedTitle.resolve())
            title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->mapTo(&page, QPoint()).x(), face.left(), 1);
    // QRect::right() is the last column inside the rectangle, one less than its outer edge: a face
    // starting at 20 and 100 wide has right() 119 and its edge at 120. The selector's x at its
    // full width is such an outer edge, hence the + 1. The tolerance of 1 allows for rounding in
    // toRect().
    EXPECT_NEAR(selector->mapTo(&page, QPoint(selector->width(), 0)).x(), face.right() + 1, 1);
    EXPECT_EQ(selector->width(), 400);
    EXPECT_EQ(selector->parentWidget()->height(), selector->height()) << "one row";

    // Where the two do not fit side by side, the range goes under the whole title, as wide as it may be.
    page.resize(470, 900);
    processEvents();
    // text() equals fullText() only while the title is not shortened, so the narrow layout must
    // move the selector down rather than cut the title.
    EXPECT_EQ(title->text(), title->fullText());
    EXPECT_GE(selector->mapTo(&page, QPoint()).y(), title->mapTo(&page, QPoint(0, title->height())).y());
    EXPECT_EQ(selector->mapTo(&page, QPoint()).x(), title->mapTo(&page, QPoint()).x());
    EXPECT_GE(selector->width(), selector->minimumSizeHint().width());
}

TEST(SessionsPageView, TheCardsTimerRunsOnTheSharedTickOnlyWhileThePageIsShown)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    SessionsPageView page(*model);
    page.resize(800, 900);
    page.show();
    start(h, 45, false);
    processEvents();
    ASSERT_TRUE(page.sessionCard());
    auto* timer = find<SessionTimerTextView>(page, SessionsIds::sessionTimer);
    EXPECT_EQ(timer->text(), QStringLiteral("45:00"));
    ASSERT_TRUE(h.ticks.isTicking());

    // Moving the clock does not fire any timer, so the display stays at its old value until the
    // loop below delivers a tick.
    h.clock.advance(61);
    // Only active timers with the tick source's interval are fired, so timers that other parts
    // have on the same list are left alone.
    for (ManualRepeatingTimer* beat : h.navigationTimers.timers()) {
        if (beat->isActive() && beat->interval() == TickSource::intervalMs)
            beat->fire();
    }
    // 45 minutes are 2700 seconds; less 61 that is 2639, or 43:59. One tick is enough although 61
    // seconds passed, so the text must come from the clock and not from counting ticks.
    EXPECT_EQ(timer->text(), QStringLiteral("43:59"));
    EXPECT_GT(*find<SessionRingView>(page, SessionsIds::sessionRing)->progressNow(), 0.0);

    // Hiding the page has to release the shared tick, otherwise the timer would keep waking the
    // application for a card nobody sees.
    page.hide();
    EXPECT_FALSE(h.ticks.isTicking());
}

TEST(SessionsPageView, RecentRowsAllButTheLastHaveADivider)
{
    SampleWorld h;
    ended(h, at(8, 0), 30 * 60, Outcome::completed);
    ended(h, at(9, 0), 20 * 60, Outcome::endedEarly);
    // The ended sessions are put in place first and then loaded, so the page is built over a list
    // that is already complete.
    h.sessions.load();
    auto model = sessionsModel(h);
    SessionsPageView page(*model);
    const auto rows = page.findChildren<RecentSessionRowView*>(SessionsIds::recentSessionRow);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->outcomeLabel()->fullText(), QStringLiteral("Ended early")); // newest first
    EXPECT_EQ(rows.at(1)->outcomeLabel()->fullText(), QStringLiteral("Completed"));

    // The keyboard reads them row by row.
    page.show();
    // Keyboard focus is only held by a widget in the active window, so hasFocus() below would be
    // false without activating the page and waiting for it.
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    rows.at(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows.at(0), Qt::Key_Down);
    EXPECT_TRUE(rows.at(1)->hasFocus());
    QTest::keyClick(rows.at(1), Qt::Key_Up);
    EXPECT_TRUE(rows.at(0)->hasFocus());
}

// Counts the paint events a widget gets.
class RingPaintCount final : public QObject
{
public:
    // Counting starts at construction, so create it after the initial painting has been processed.
    // It must not outlive its use of the widget's events; declared after the widget on the stack,
    // it is destroyed first and the filter goes with it.
    explicit RingPaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false passes the event on, so the widget still paints normally while it is
        // counted.
        return false;
    }
};

// The running time ticks every second; the ring repaints only when its arc visibly moves.
TEST(SessionRingView, RepaintsWhenTheArcMovesByHalfAPixel)
{
    // A fixed UTC start is enough here, because showAt() is told the time to draw and no clock is
    // involved.
    const QDateTime start(QDate(2027, 1, 15), QTime(10, 0), Qt::UTC);
    // One jump of the shown time: the ring is first drawn at fromSeconds, then moved to toSeconds,
    // and repaints says whether that move must cause a paint. An empty goal means an open-ended
    // session.
    struct Step
    {
        std::optional<int> goal;
        int fromSeconds;
        int toSeconds;
        bool repaints;
    };
    // A ring of size 112 with an 8 wide line has a centre line about 104 across, so about 327
    // pixels around. Over 2700 seconds that is 0.12 pixels a second and 1.2 in ten, against the
    // half pixel limit; over a 60 second goal it is more than 5 a second. The step from 2699 to
    // 2700 is also just 0.12 pixels, but it must repaint or the ring would never close.
    const Step steps[] = {
        { 45, 60, 61, false }, // a second of 45 minutes: an eighth of a pixel
        { 45, 60, 70, true }, // ten seconds: more than a pixel
        { 45, 2699, 2700, true }, // the goal reached closes the ring
        { 45, 2700, 2760, false }, // past the goal it stays full
        { 1, 10, 11, true }, // a short goal moves visibly every second
        { std::nullopt, 60, 3600, false }, // an open-ended session has no arc
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.toSeconds);
        SessionRingView ring(start, step.goal, 112, 8);
        ring.show();
        ring.showAt(start.addSecs(step.fromSeconds));
        // Flushes the paints caused by show() and the first showAt(), so that only the second
        // showAt() can add to the count.
        QCoreApplication::processEvents();
        RingPaintCount paints(ring);
        ring.showAt(start.addSecs(step.toSeconds));
        QCoreApplication::processEvents();
        // Only whether it painted matters; the number of paint events for one update is left open.
        EXPECT_EQ(paints.count > 0, step.repaints);
    }
}

// The window stays open all day on a running session: the ring's mascot must not repaint on its own.
TEST(SessionRingView, TheMascotStandsStillAndAsksForNoFrames)
{
    const QDateTime start(QDate(2027, 1, 15), QTime(10, 0), Qt::UTC);
    SessionRingView ring(start, 45, 112, 8);
    ring.show();
    ring.showAt(start.addSecs(60));
    QCoreApplication::processEvents();
    // The pose is compared exactly, with a size of 112 * 0.6 = 67.2, after time has been shown on
    // the ring: progress must not change it.
    EXPECT_EQ(ring.mascotPose(), (PobbiRig { 112 * 0.6, 0.0, 1.0, 0.0 }));
    // Animation objects may exist below the ring, but none may be running, since a running one
    // would ask for frames all day.
    for (const QAbstractAnimation* animation : ring.findChildren<QAbstractAnimation*>())
        EXPECT_NE(animation->state(), QAbstractAnimation::Running);
}

TEST(SessionsPageView, ANewCardOrBannerFadesInRisingIntoTheSlotAndTheSectionsBelowSlideAlong)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    SessionsPageView page(*model);
    page.resize(800, 900);
    page.show();
    EXPECT_TRUE(page.findChildren<SnapshotTransition*>().isEmpty()); // the first look shows at once
    auto* recent = page.findChild<QWidget*>(SessionsIds::recentSessions);
    auto* slot = page.findChild<MotionSlot*>();
    ASSERT_TRUE(recent && slot);
    // Activates the layouts directly instead of processing events. Running the event loop would
    // let the animations advance in real time and spoil the exact positions checked below.
    const auto recentTop = [&] {
        // The column lays out again, then the page around it, then the column in what the page gave it.
        for (int pass = 0; pass < 2; ++pass) {
            recent->parentWidget()->layout()->activate();
            page.findChild<QScrollArea*>()->widget()->layout()->activate();
        }
        recent->parentWidget()->layout()->activate();
        return recent->y();
    };
    const int underBanner = recentTop();

    // No events are processed after the start, so the transition is caught at time zero: fully
    // transparent and 14 below its place.
    start(h, 45, false);
    ASSERT_TRUE(page.sessionCard());
    SnapshotTransition* enter = SnapshotTransition::runningOn(page.sessionCard());
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->animation()->duration(), 280);
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 14.0);
    EXPECT_EQ(recentTop(), underBanner); // the sections below start where they stood
    // The card's fade and the slot's height are two separate animations, so both have to be set to
    // the same moment; 140 is half of the 280 they run.
    enter->animation()->setCurrentTime(140);
    slot->heightMotion().animation()->setCurrentTime(140);
    // An even fade would be at exactly 0.5 here, so asking for more requires the picture to appear
    // faster at the beginning.
    EXPECT_GT(enter->pictureOpacity(), 0.5);
    const int midway = recentTop();
    enter->animation()->setCurrentTime(280);
    slot->heightMotion().animation()->setCurrentTime(280);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 0.0);
    // A finished transition must detach from the card, leaving the real widget in view instead of
    // its picture.
    EXPECT_EQ(SnapshotTransition::runningOn(page.sessionCard()), nullptr);
    const int underCard = recentTop();
    // The slide checks below only mean something if the card and the banner differ in height; with
    // equal heights the sections would have nowhere to move.
    ASSERT_NE(underCard, underBanner);
    // Midway must differ from both ends, which rules out a jump at the start or at the finish.
    EXPECT_GT(std::abs(midway - underBanner), 0);
    EXPECT_GT(std::abs(underCard - midway), 0);

    // Reduced motion: the banner fades in without rising; the sections still slide.
    MotionPreference::instance().setReducedMotion(true);
    h.sessions.endEarly();
    processEvents();
    QWidget* banner = page.findChild<QWidget*>(SessionsIds::startBanner);
    ASSERT_TRUE(banner);
    SnapshotTransition* fade = SnapshotTransition::runningOn(banner);
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->pictureOffset(), 0.0);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 0.0);
    EXPECT_TRUE(slot->heightMotion().isRunning());
    // The preference is one instance for the whole process, so it is switched back for the tests
    // that run after this one.
    MotionPreference::instance().setReducedMotion(false);
}

TEST(ActiveSessionCardView, ShowsWhatTheSessionLocksAndHowFarItIs)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    LockSession session;
    session.groupName = QStringLiteral("Social");
    session.startTime = h.clock.now().addSecs(-15 * 60);
    session.goalMinutes = 45;
    // 10 apps and 6 websites make 16 items; the card shows 12 of them and sums up the rest as
    // "+4".
    for (int i = 0; i < 10; ++i)
        session.apps.append({ QStringLiteral("app.%1").arg(i), QStringLiteral("App") });
    for (int i = 0; i < 6; ++i)
        session.websites.append(QStringLiteral("site%1.example").arg(i));
    ActiveSessionCardView card(session, *model, 112, 8);
    EXPECT_EQ(labelText(card, SessionsIds::sessionMore), QStringLiteral("+4"));
    EXPECT_EQ(labelText(card, SessionsIds::sessionKicker), QStringLiteral("Session in progress"));
    EXPECT_EQ(find<ButtonView>(card, SessionsIds::sessionEndButton)->text(), QStringLiteral("End Early"));
    // The session began 15 minutes ago with a goal of 45, so a third of the ring is filled.
    EXPECT_NEAR(*find<SessionRingView>(card, SessionsIds::sessionRing)->progressNow(), 1.0 / 3, 1e-9);

    // Progress is held between 0 and 1: a time before the start gives 0, and 3600 seconds of a
    // 2700 second goal gives 1, not 1.33. Without a goal there is no value at all, which is
    // different from 0.
    EXPECT_EQ(SessionRingView::progress(session.startTime, 45, session.startTime.addSecs(-60)), 0.0);
    EXPECT_EQ(SessionRingView::progress(session.startTime, 45, session.startTime.addSecs(3600)), 1.0);
    EXPECT_FALSE(SessionRingView::progress(session.startTime, std::nullopt, session.startTime));

    // An application's name is shown as written, never as markup.
    session.apps[0].name = QStringLiteral("<b>Chat</b>");
    ActiveSessionCardView marked(session, *model, 112, 8);
    // Qt shows a tooltip as rich text when it looks like markup, so the name has to be escaped
    // before it is set; unescaped, the tag would vanish and the name turn bold.
    EXPECT_FALSE(marked.findChildren<AppIconView*>().value(0)->toolTip().contains(QStringLiteral("<b>")));

    // 8 apps and 4 websites are exactly the 12 that fit, so the "more" label must not exist, not
    // even as "+0".
    session.apps.resize(8);
    session.websites.resize(4);
    ActiveSessionCardView exact(session, *model, 112, 8);
    EXPECT_FALSE(exact.findChild<QWidget*>(SessionsIds::sessionMore));
    session.apps.clear();
    session.websites.clear();
    ActiveSessionCardView bare(session, *model, 112, 8);
    // With nothing to list, the whole contents block is left out rather than shown empty.
    EXPECT_FALSE(bare.findChild<QWidget*>(SessionsIds::sessionContents));
}

// The card may be on the window's first page: its icons are looked up when painted, after the window
// has been mapped, since the first lookup can read the whole icon theme.
TEST(ActiveSessionCardView, LooksItsAppIconsUpWhenFirstPainted)
{
    SampleWorld h;
    QStringList lookedUp;
    // Records each lookup in order and answers with a plain red icon, so the test can tell when
    // icons are asked for and later recognise the result in the painted picture.
    h.installedApps.drawIcon = [&lookedUp](const QString& bundleID) {
        lookedUp << bundleID;
        QPixmap red(48, 48);
        red.fill(Qt::red);
        return QIcon(red);
    };
    SessionsViewModel model(
        h.sessions, h.viewManager, h.ticks, &h.installedApps, &h.hub, SampleWorld::calendar);
    LockSession session;
    session.startTime = h.clock.now();
    session.apps = { { QStringLiteral("app.chat"), QStringLiteral("Chat") },
        { QStringLiteral("app.game"), QStringLiteral("Game") } };
    ActiveSessionCardView card(session, model, 112, 8);
    card.resize(card.sizeHint());
    // Building the card and asking for its size must not have looked anything up; the icon's space
    // has to be known without the icon.
    EXPECT_TRUE(lookedUp.isEmpty());

    // grab() paints the card and its children into a pixmap without showing a window, so this is
    // the first paint.
    const QImage picture = card.grab().toImage();
    EXPECT_EQ(lookedUp, (QStringList { QStringLiteral("app.chat"), QStringLiteral("app.game") }));
    const AppIconView* icon = card.findChildren<AppIconView*>().value(0);
    ASSERT_TRUE(icon);
    // Widget positions are in logical pixels and the image is in device pixels, so the point is
    // scaled: at a ratio of 2, (20, 20) becomes (40, 40).
    const QPoint centre = icon->mapTo(&card, icon->rect().center()) * picture.devicePixelRatio();
    EXPECT_EQ(picture.pixelColor(centre), QColor(Qt::red));
    card.grab();
    EXPECT_EQ(lookedUp.size(), 2) << "looked up again on a later paint";
}

// An app the desktop has no usable icon for (XTerm's, on some desktops) was an empty space wherever apps
// are shown as icons alone: it shows as the generic application icon, named by the app.
TEST(AppIconView, AnAppWithoutAnIconShowsTheGenericOneAndIsNamedByTheApp)
{
    SampleWorld h;
    const GroupApp xterm { QStringLiteral("xterm"), QStringLiteral("XTerm") };
    // Renders a widget at its preferred size for comparison by picture. Inside this test it hides
    // the helper of the same name.
    const auto shown = [](QWidget& widget) {
        widget.resize(widget.sizeHint());
        return widget.grab().toImage();
    };
    AppIconView generic(platform::ApplicationIcons::genericIcon(), 28);
    AppIconView empty(QIcon(), 28);
    const QImage expected = shown(generic);
    QWidget blank;
    blank.setFixedSize(28, 28);
    // Proves that the generic icon draws something visible. If it came out blank, the comparisons
    // below would also accept an empty space.
    ASSERT_NE(expected, shown(blank));

    // The session card, over the real view model, with no icon from the installed apps.
    SessionsViewModel model(
        h.sessions, h.viewManager, h.ticks, &h.installedApps, &h.hub, SampleWorld::calendar);
    // Checks the starting condition: the lookup really returns a null icon, so the generic one can
    // only come from the fallback.
    ASSERT_TRUE(h.installedApps.icon(xterm.bundleID).isNull());
    LockSession session;
    session.startTime = h.clock.now();
    session.apps = { xterm };
    ActiveSessionCardView card(session, model, 112, 8);
    card.resize(card.sizeHint());
    card.grab();
    AppIconView* icon = card.findChild<AppIconView*>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->accessibleName(), xterm.name);
    // An AppIconView takes either a finished icon or a function to call for it, as here; the
    // fallback has to work for both, since the function's null result is only known once it has
    // been called.
    AppIconView alone([&] { return model.appIcon(xterm.bundleID); }, 28);
    EXPECT_EQ(shown(alone), expected);
    EXPECT_EQ(shown(empty), expected);

    // A group's picture: one app fills the tile.
    AppGroup group;
    group.apps = { xterm };
    AppGroupIconTile tile(group, [](const QString&) { return QIcon(); });
    AppGroupIconTile genericTile(
        group, [](const QString&) { return platform::ApplicationIcons::genericIcon(); });
    EXPECT_EQ(tile.accessibleName(), xterm.name);
    EXPECT_EQ(shown(tile), shown(genericTile));
}

// The card keeps a margin for its shadow: drawn over the whole widget, the shadow was cut off square at
// the widget's edge and showed as dark patches outside the card's round corners.
TEST(ActiveSessionCardView, IsDrawnInsideTheRoomItKeepsForItsShadow)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    LockSession session;
    session.startTime = h.clock.now();
    ActiveSessionCardView card(session, *model, 112, 8);
    card.resize(600, card.sizeHint().height());
    const QMargins room = card.layout()->contentsMargins();
    // The samples below are taken halfway into these margins, so the margins must be wide enough
    // for that point to lie clearly between the card and the widget's edge.
    ASSERT_GT(room.left(), 2);
    ASSERT_GT(room.bottom(), 2);
    QImage picture(card.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // DrawChildren is passed without DrawWindowBackground, so the widget's background is not
    // filled in. The alpha in the picture then comes only from what the card draws itself.
    card.render(&picture, {}, {}, QWidget::DrawChildren);
    const auto at = [&](int x, int y) { return picture.pixelColor(x, y); };
    // Three pixels above the card's lower edge, inside its face. With a height of 200 and a bottom
    // margin of 20 that is y = 177, while the shadow sample further down is at y = 190.
    const QColor fill = at(card.width() / 2, card.height() - room.bottom() - 3);
    EXPECT_EQ(fill.alpha(), 255);
    // Beside the card and below it lies its shadow, fainter than the card.
    EXPECT_LT(at(room.left() / 2, card.height() / 2).alpha(), 255);
    EXPECT_LT(at(card.width() / 2, card.height() - room.bottom() / 2).alpha(), 255);
    // The outermost corner must stay fully transparent; any shadow left there would be cut off by
    // the widget's edge.
    EXPECT_EQ(at(0, 0).alpha(), 0);
}

TEST(TrayWindow, RowsPerSessionKind)
{
    // What the tray should offer for one kind of session: running, goal and strict set it up, and
    // kicker, button and popup are what is expected. An empty kicker stands for no kicker text.
    struct Case
    {
        const char* label;
        bool running;
        std::optional<int> goal;
        bool strict;
        QString kicker;
        QString button;
        QLatin1String popup;
    };
    const Case cases[] = {
        { "no session", false, std::nullopt, false, QString(), QStringLiteral("Start Session"),
            SessionsPopups::Id::startSession },
        { "open-ended", true, std::nullopt, false, QStringLiteral("Session in progress"),
            QStringLiteral("Unlock"), SessionsPopups::Id::endSessionConfirm },
        { "timed", true, 45, false, QStringLiteral("Session in progress"), QStringLiteral("End Early"),
            SessionsPopups::Id::endSessionConfirm },
        { "strict", true, 45, true, QStringLiteral("Strict session"), QStringLiteral("Emergency Exit"),
            SessionsPopups::Id::emergencyExit },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SampleWorld h;
        auto model = sessionsModel(h);
        TrayWindow window(*model);
        window.show();
        // The session starts after the window was built and shown, so the window has to replace
        // its rows when the session changes.
        if (c.running)
            start(h, c.goal, c.strict);
        processEvents(); // the rebuilt rows are laid out before anyone can click them
        QStringList order;
        // Both signals write to one list, so their order can be checked. They are connected after
        // the session has started, which keeps the set-up out of the list.
        QObject::connect(
            &window, &TrayWindow::mainWindowRequested, [&] { order << QStringLiteral("window"); });
        QObject::connect(
            &h.viewManager, &ViewManager::popupStackChanged, [&] { order << QStringLiteral("popup"); });

        EXPECT_EQ(labelText(window, SessionsIds::trayKicker), c.kicker);
        EXPECT_EQ(shown(window, SessionsIds::trayNoSession), !c.running);
        if (c.running) {
            EXPECT_EQ(labelText(window, SessionsIds::trayGroupName), QStringLiteral("Social"));
        }
        auto* button
            = find<ButtonView>(window, c.running ? SessionsIds::trayEndButton : SessionsIds::trayStartButton);
        EXPECT_EQ(button->text(), c.button);
        click(button);
        ASSERT_FALSE(order.isEmpty());
        EXPECT_EQ(order.front(), QStringLiteral("window")) << "the main window comes first";
        EXPECT_EQ(shownPopup(h), c.popup);
        // Pressing the button only opens a popup in each case: a running session goes on until it
        // is ended there, and with no session nothing is started yet.
        EXPECT_EQ(h.sessions.activeSession().has_value(), c.running) << "nothing ends from here";
    }
}

TEST(TrayWindow, LinksTimeLimitRowsAndItsScreenView)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    TrayWindow window(*model);
    window.show();
    EXPECT_EQ(screens(h).count(QStringLiteral("menu_bar/menu_bar")), 1);
    EXPECT_FALSE(shown(window, SessionsIds::trayTimeLimits));
    // Created without a parent; setTimeLimitRows() puts it under the window's slot, and from then
    // on it is deleted along with the window.
    auto* rows = new QWidget;
    window.setTimeLimitRows(rows);
    EXPECT_TRUE(shown(window, SessionsIds::trayTimeLimits));
    EXPECT_EQ(rows->parentWidget(), window.timeLimitSlot());
    window.openTimeLimits();
    EXPECT_EQ(h.viewManager.currentPage(), timeLimitsPageId);

    click(find(window, SessionsIds::trayOpen));
    EXPECT_EQ(h.viewManager.currentPage(), sessionsPageId);
    QSignalSpy settings(&window, &TrayWindow::settingsRequested);
    click(find(window, SessionsIds::traySettings));
    EXPECT_EQ(settings.count(), 1);
    // A keyboard shortcut only fires in the active window, so the window is activated and waited
    // for before Ctrl+, is sent.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    // The spy keeps counting from the earlier click on the settings link, so the second request
    // makes 2.
    EXPECT_EQ(settings.count(), 2) << "Ctrl+, opens the settings as in the main window";
    QSignalSpy quit(&window, &TrayWindow::quitRequested);
    click(find(window, SessionsIds::trayQuit));
    EXPECT_EQ(quit.count(), 1);
}

// Return on the end-early confirmation of a timed session keeps the session (the safe button is the
// default); Escape closes the session-ended summary like its Done.
TEST(EndingPopupViews, ReturnKeepsATimedSessionAndEscapeClosesTheSummary)
{
    SampleWorld h;
    const LockSession timed = start(h, 60);
    pass(h, 6 * 60);
    h.viewManager.present(SessionsPopups::endSessionConfirm(timed));
    EndSessionConfirmViewModel confirmModel(timed, h.sessions, h.viewManager);
    EndSessionConfirmView confirm(confirmModel);
    confirm.show();
    // The key goes to the confirmation inside the view, since that is where Return and its default
    // button are handled.
    auto* popup = confirm.findChild<ConfirmPopupView*>();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Return);
    processEvents();
    EXPECT_TRUE(h.sessions.activeSession().has_value()) << "Return must not end the session early";
    // Checking the session alone would also pass if Return did nothing, so the popup must be gone
    // too.
    EXPECT_FALSE(shownPopup(h).has_value()) << "it closed the confirmation instead";

    h.viewManager.present(SessionsPopups::sessionEnded(timed));
    // A second popup is presented along with the summary, so closing the summary must leave this
    // one shown instead of clearing them all.
    h.viewManager.present(SessionsPopups::notificationAuth());
    SessionEndedView ended(timed, h.viewManager);
    ended.show();
    QTest::keyClick(ended.findChild<ConfirmPopupView*>(), Qt::Key_Escape);
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::notificationAuth);
}

TEST(EndingPopupViews, ConfirmUnlockEmergencyAndDone)
{
    SampleWorld h;
    // A session without a goal is unlocked rather than ended early, so the title, the button and
    // the recorded outcome below all speak of unlocking.
    const LockSession open = start(h, std::nullopt);
    pass(h, 6 * 60);
    h.viewManager.present(SessionsPopups::endSessionConfirm(open));
    EndSessionConfirmViewModel confirmModel(open, h.sessions, h.viewManager);
    EndSessionConfirmView confirm(confirmModel);
    confirm.show(); // buttons are only clickable once laid out
    EXPECT_EQ(labelText(confirm, ComponentIds::popupTitle), QStringLiteral("Unlock Social?"));
    EXPECT_EQ(find<ButtonView>(confirm, ComponentIds::popupConfirm)->text(), QStringLiteral("Unlock"));
    click(find(confirm, ComponentIds::popupConfirm));
    processEvents(); // the confirmation closes from the event loop
    ASSERT_EQ(h.sessions.recentSessions().size(), 1);
    // The summary needs the session as it was recorded at the end, with its outcome; the copy
    // taken at the start does not have one from this unlock.
    const LockSession endedSession = h.sessions.recentSessions().front();
    EXPECT_EQ(endedSession.outcome, Outcome::unlocked);

    h.viewManager.present(SessionsPopups::sessionEnded(endedSession));
    h.viewManager.present(SessionsPopups::notificationAuth());
    SessionEndedView ended(endedSession, h.viewManager);
    ended.show();
    EXPECT_EQ(labelText(ended, ComponentIds::popupTitle), QStringLiteral("Unlocked"));
    // The summary has a single button, since there is nothing left to cancel.
    EXPECT_FALSE(ended.findChild<QWidget*>(ComponentIds::popupCancel));
    click(find(ended, ComponentIds::popupConfirm));
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::notificationAuth);

    const LockSession strict = start(h, 60, true);
    pass(h, 6 * 60);
    // Set before the view model exists, as the model asks for the remaining exits itself and this
    // is the answer it gets: none left.
    h.exits.answer = { 0, false };
    EmergencyExitViewModel exitModel(strict, h.sessions, h.viewManager, h.hub);
    EmergencyExitView exit(exitModel);
    exit.show();
    // The answer arrives later, so the events are run until the model is ready; before that the
    // remaining count cannot be relied on.
    ASSERT_TRUE(spinUntil([&] { return exitModel.state().phase == EmergencyExitViewModel::Phase::ready; }));
    EXPECT_EQ(labelText(exit, SessionsIds::emergencyRemaining), QStringLiteral("0/3 left this month"));
    // With 0 of 3 exits left the confirm button stays disabled, so the strict session cannot be
    // ended from this popup.
    EXPECT_FALSE(find(exit, ComponentIds::popupConfirm)->isEnabled());
    EXPECT_EQ(h.analytics.eventNames().count(QStringLiteral("emergency_exit_opened")), 1)
        << "one read per showing";
}
