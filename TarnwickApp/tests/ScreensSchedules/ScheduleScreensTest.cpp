/*
 * Drives the schedule and time limit screens with mouse clicks and keys on real widgets, then
 * checks what the screen says and what the stores hold. Apart from the time field test, a test
 * builds a world with the stores and the view manager, then a view model over them, then the view
 * over the model. Editors are built directly, and the popup presented beside them lets the test
 * see the view manager close it. No event loop runs between steps, so whatever depends on posted
 * events needs layOut(), settle() or processEvents() before it is checked.
 */
#include "../SchedulesScreens/SchedulesScreensSamples.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Schedules/EditScheduleViewModel.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Schedules/SchedulesViewModel.h"
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"
#include "TarnwickApp/Screens/Common/DayToggleView.h"
#include "TarnwickApp/Screens/Schedules/EditScheduleView.h"
#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickApp/Screens/Schedules/SchedulesPageView.h"
#include "TarnwickApp/Screens/Schedules/TimePillView.h"
#include "TarnwickApp/Screens/TimeLimits/EditTimeLimitView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitEmergencyExitView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitTrayRows.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsIds.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsPageView.h"
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Searches the whole tree below root, and T narrows the match by type as well as by name. A miss
// is recorded with the name looked for, but the test goes on with a null pointer. click() checks
// for null itself, so a result can be passed straight to it.
template <typename T = QWidget> T* child(QWidget* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A missing label gives an empty string, so a comparison with the expected wording fails instead
// of crashing the test.
QString labelText(QWidget* root, const QString& name)
{
    auto* label = root->findChild<ThemedLabel*>(name);
    return label ? label->fullText() : QString();
}

// The toggles of one editor share an object name, so the weekday has to tell them apart. With no
// match the result is null, which click() reports as a failure.
DayToggleView* dayToggle(QWidget* root, const QString& name, qint64 weekday)
{
    for (auto* toggle : root->findChildren<DayToggleView*>(name)) {
        if (toggle->weekday() == weekday)
            return toggle;
    }
    return nullptr;
}

// Runs what a window's event loop would between two user actions: the layout requests and queued
// calls a redraw posted. There is no loop here, so without this a control built after the first
// layout pass keeps an empty size and cannot be clicked.
void layOut()
{
    QCoreApplication::processEvents();
}

// Lays out, then lets the widgets that a redraw replaced go.
void settle()
{
    layOut();
    // processEvents() does not carry out deferred deletes when no event loop is running. Without
    // this line a replaced row would stay in the widget tree, and a search by name could still
    // find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends a real mouse press and release to the centre of the widget, after the layout has given it
// a size. The ASSERT lines here only leave this function: the test is marked as failed, but the
// caller carries on with its next line.
void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    layOut();
    ASSERT_FALSE(widget->rect().isEmpty()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

TEST(ScheduleScreensTest, EditorSavesANewScheduleThroughItsControls)
{
    ScheduleWorld world;
    // Saving closes the current popup of the view manager. One has to be open beforehand, or the
    // check near the end that none is left would prove nothing.
    world.viewManager.present(SchedulesPopups::editSchedule(std::nullopt));
    EditScheduleViewModel model(std::nullopt, world.schedules, world.appGroups, world.viewManager);
    EditScheduleView view(model);
    view.show();

    EXPECT_EQ(labelText(&view, SchedulesIds::editorTitle), QStringLiteral("New schedule"));
    EXPECT_FALSE(child(&view, SchedulesIds::deleteButton)->isVisible());
    // The draft starts at minute 540, which is 9:00, so three hours means an end at 12:00.
    EXPECT_EQ(labelText(&view, SchedulesIds::lengthLine), QStringLiteral("Locks for 3h."));

    // Type an end time past midnight into the end pill.
    auto* end = child<TimePillView>(&view, SchedulesIds::endPill);
    auto* hour = end->hourField();
    hour->setFocus();
    // The old digits are selected first so that the typed 2 replaces them, and Return commits the
    // value.
    hour->selectAll();
    QTest::keyClicks(hour, QStringLiteral("2"));
    QTest::keyClick(hour, Qt::Key_Return);
    // The minutes part stays at 0, so the end is 2 * 60 = 120. That is earlier than the start at
    // 540, so it counts as the next day: 120 + 1440 - 540 = 1020 minutes, or 17 hours.
    EXPECT_EQ(model.state().endMinute, 2 * 60);
    EXPECT_EQ(
        labelText(&view, SchedulesIds::lengthLine), QStringLiteral("Locks for 17h, ending the next day."));

    // Without a day there is nothing to save.
    for (qint64 day : { 2, 3, 4, 5, 6 })
        click(dayToggle(&view, SchedulesIds::dayToggle, day));
    EXPECT_FALSE(child(&view, SchedulesIds::saveButton)->isEnabled());
    // One day is enough to make the draft savable again.
    click(dayToggle(&view, SchedulesIds::dayToggle, 7));
    ASSERT_TRUE(child(&view, SchedulesIds::saveButton)->isEnabled());

    // The built-in allow-list group is offered first; pick "Games" by its option.
    AppGroupOptionView* games = nullptr;
    // Options share one object name as well, so the group id picks the right one. If none matches,
    // games stays null and click() reports it.
    for (auto* option : view.findChildren<AppGroupOptionView*>(SchedulesIds::groupOption)) {
        if (option->group().id == world.groups[1].id)
            games = option;
    }
    click(games);
    EXPECT_EQ(model.state().groupId, world.groups[1].id);
    click(child(&view, SchedulesIds::saveButton));
    ASSERT_EQ(world.schedules.schedules().size(), 1);
    const SessionSchedule stored = world.schedules.schedules().first();
    EXPECT_EQ(stored.weekdays, (QSet<qint64> { 7 }));
    EXPECT_EQ(stored.startMinute, 540);
    // The store keeps a start and a duration rather than an end, so the 17 hours past midnight
    // need no separate mark for the next day.
    EXPECT_EQ(stored.durationMinutes, 17 * 60);
    EXPECT_EQ(stored.groupId, world.groups[1].id);
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
    // The last update handed to the waker must carry the new schedule, so saving also reaches the
    // part that is told about coming starts.
    EXPECT_EQ(world.waker.updates.last().size(), 1);
}

// A click or the focus arriving in a part of the time field selects the whole part, so typing replaces
// the digits instead of adding to them.
TEST(ScheduleScreensTest, TimeFieldSelectsItsPartSoTypingReplacesIt)
{
    QWidget window;
    auto* pill = new TimePillView(QStringLiteral("Start"), false, &window);
    pill->setValue(9 * 60 + 30);
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt gives a widget keyboard focus only inside the active window, so the focus checks below
    // would fail before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QLineEdit* hour = pill->hourField();
    // The click lands near the right edge, where a plain line edit would just put the cursor
    // behind the digits.
    QTest::mouseClick(hour, Qt::LeftButton, {}, QPoint(hour->width() - 2, hour->height() / 2));
    EXPECT_TRUE(hour->hasFocus());
    EXPECT_EQ(hour->selectedText(), hour->text());
    QTest::keyClicks(hour, QStringLiteral("14"));
    QTest::keyClick(hour, Qt::Key_Return);
    // Only the hour changes: 9:30 becomes 14:30, which is 14 * 60 + 30 = 870.
    EXPECT_EQ(pill->value(), 14 * 60 + 30);

    // Focus that arrives by other means than Tab (a popup opening, the program) selects as well.
    QLineEdit* minute = pill->minuteField();
    minute->setFocus(Qt::OtherFocusReason);
    // Lets a selection that was queued when the focus arrived take place before it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(minute->selectedText(), minute->text());
    QTest::keyClicks(minute, QStringLiteral("05"));
    QTest::keyClick(minute, Qt::Key_Return);
    EXPECT_EQ(pill->value(), 14 * 60 + 5);

    // A second click inside a focused part selects it again rather than placing a cursor.
    QTest::mouseClick(minute, Qt::LeftButton, {}, QPoint(2, minute->height() / 2));
    EXPECT_EQ(minute->selectedText(), minute->text());
}

TEST(ScheduleScreensTest, EditorShowsARefusalInPlaceAndSkipsTheNextStart)
{
    ScheduleWorld world;
    // This one runs from 540 to 720 on days 2 to 6. The edited schedule runs from 600 to 660 on
    // day 7 only, so the two can be stored side by side until they share a day.
    world.store({ 2, 3, 4, 5, 6 }, 540, 180, 1);
    const SessionSchedule mine = world.store({ 7 }, 600, 60, 0);
    world.viewManager.present(SchedulesPopups::editSchedule(mine));
    EditScheduleViewModel model(mine, world.schedules, world.appGroups, world.viewManager);
    EditScheduleView view(model);
    view.show();
    EXPECT_EQ(labelText(&view, SchedulesIds::editorTitle), QStringLiteral("Edit schedule"));
    EXPECT_TRUE(child(&view, SchedulesIds::deleteButton)->isVisible());
    // The edited schedule has day 7 as its only day, so "tomorrow" holds only while the clock of
    // the world stands on day 6.
    EXPECT_TRUE(
        labelText(&view, SchedulesIds::nextStartLine).startsWith(QStringLiteral("Next: tomorrow at ")));

    // Two buttons carry this name, and the click goes to the one that is showing.
    const auto skip = view.findChildren<QWidget*>(SchedulesIds::skipButton);
    ASSERT_EQ(skip.size(), 2);
    click(skip[0]->isVisible() ? skip[0] : skip[1]);
    EXPECT_TRUE(
        labelText(&view, SchedulesIds::nextStartLine).startsWith(QStringLiteral("Skipping tomorrow at ")));

    // Adding day 2 puts 600 to 660 inside the other schedule's 540 to 720, so the save below is
    // refused.
    click(dayToggle(&view, SchedulesIds::dayToggle, 2));
    click(child(&view, SchedulesIds::saveButton));
    EXPECT_TRUE(child(&view, SchedulesIds::errorLine)->isVisible());
    EXPECT_EQ(labelText(&view, SchedulesIds::errorLine),
        QStringLiteral("This overlaps another schedule that's on. Change its days or times."));
    // A refusal leaves the editor open, so the user can change the days or times and try again.
    EXPECT_TRUE(world.viewManager.currentPopup().has_value());

    QTest::keyClick(&view, Qt::Key_Escape);
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
}

TEST(ScheduleScreensTest, PageListsSchedulesAndARefusedSwitchStaysOff)
{
    ScheduleWorld world;
    world.store({ 2 }, 540, 60, 0);
    // Runs from 570 to 630 and so shares half an hour with the first one, 540 to 600. It can be
    // stored because it is off, and the clash matters only when it is switched on.
    world.store({ 2 }, 570, 60, 1, false);
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);
    SchedulesPageView page(model);
    page.resize(760, 800);
    page.show();

    const auto switches = page.findChildren<Switch*>(SchedulesIds::rowSwitch);
    ASSERT_EQ(switches.size(), 2);
    EXPECT_TRUE(labelText(&page, SchedulesIds::nextLine).startsWith(QStringLiteral("Next: Social, ")));
    click(switches[1]);
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_EQ(world.viewManager.currentPopup()->route(), AppPopup::errorSheetRoute);
    // The click alone must not leave the switch on: it has to show the stored state, which the
    // refusal did not change.
    EXPECT_FALSE(switches[1]->isChecked());

    // The error sheet has to go first, or the next check could find it instead of the popup that
    // the row opens.
    world.viewManager.dismissPopup();
    QCoreApplication::processEvents();
    // value(0) gives null for an empty list, so a page without rows fails in click() rather than
    // reading past the end.
    click(page.findChildren<QWidget*>(SchedulesIds::rowButton).value(0));
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_EQ(world.viewManager.currentPopup()->route(), SchedulesPopups::Id::editSchedule);
}

TEST(ScheduleScreensTest, RowsAreReachedAndOpenedByKeyboard)
{
    ScheduleWorld world;
    world.store({ 2 }, 540, 60, 0);
    world.store({ 2 }, 570, 60, 1, false);
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);
    SchedulesPageView page(model);
    page.resize(760, 800);
    page.show();
    QApplication::setActiveWindow(&page);
    // Moving between rows is checked through hasFocus(), which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    const auto rows = page.findChildren<QWidget*>(SchedulesIds::rowButton);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->focusPolicy() & Qt::TabFocus);
    rows[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows[0], Qt::Key_Down);
    EXPECT_TRUE(rows[1]->hasFocus());
    QTest::keyClick(rows[1], Qt::Key_Down); // the last row keeps the focus
    EXPECT_TRUE(rows[1]->hasFocus());
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space }) {
        QTest::keyClick(rows[1], key);
        ASSERT_TRUE(world.viewManager.currentPopup().has_value()) << key;
        EXPECT_EQ(world.viewManager.currentPopup()->route(), SchedulesPopups::Id::editSchedule);
        // Closing the editor after each key makes sure the popup seen for Space was not left over
        // from Return.
        world.viewManager.dismissPopup();
        QCoreApplication::processEvents();
    }
}

TEST(ScheduleScreensTest, EmptyPagesSayWhatToDo)
{
    // An empty list of names gives a world without app groups, so there is nothing a schedule
    // could lock.
    ScheduleWorld world(QStringList {});
    SchedulesViewModel model(world.schedules, world.appGroups, world.viewManager, world.modelTimers);
    SchedulesPageView page(model);
    page.show();
    // isVisibleTo() asks whether the line itself is hidden within the page, whatever the state of
    // the window.
    EXPECT_FALSE(child(&page, SchedulesIds::nextLine)->isVisibleTo(&page));
    auto* empty = child(&page, SchedulesIds::emptyRow);
    // The search starts at the empty row because the subtitle id belongs to a shared component and
    // is not special to this page.
    EXPECT_EQ(labelText(empty, ComponentIds::rowSubtitle),
        QStringLiteral("A schedule locks an app group. Make an app group first."));
    // Without a group the button leads to the app groups page instead of opening an editor that
    // could not be completed.
    click(child(&page, SchedulesIds::newButton));
    EXPECT_EQ(world.viewManager.currentPage(), appGroupsPageId);
}

TEST(TimeLimitScreensTest, EditorCreatesALimitThatTheTrayShows)
{
    LimitWorld world;
    TimeLimitsViewModel limits(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    // Inside a window, as in the tray window: hidden while it has no line.
    QWidget host;
    // The host owns the rows through the parent link, so they need no delete of their own. They
    // read the same model for the whole test and must pick up the saved limit without being
    // rebuilt.
    auto* rows = new TimeLimitTrayRows(limits, &host);
    host.show();
    EXPECT_FALSE(rows->isVisible());

    world.viewManager.present(TimeLimitsPopups::editTimeLimit(std::nullopt));
    EditTimeLimitViewModel model(std::nullopt, world.timeLimits, world.appGroups, world.viewManager);
    EditTimeLimitView view(model);
    view.show();
    EXPECT_EQ(labelText(&view, TimeLimitsIds::editorTitle), QStringLiteral("New time limit"));
    EXPECT_FALSE(child(&view, TimeLimitsIds::fromTomorrow)->isVisible());
    EXPECT_FALSE(child(&view, TimeLimitsIds::weekendPicker)->isVisible());

    auto* minutes = child<QComboBox>(&view, TimeLimitsIds::minutesPicker);
    EXPECT_EQ(minutes->currentText(), QStringLiteral("1h"));
    minutes->setCurrentIndex(minutes->findData(30));
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the test emits it to make the editor take the 30 minutes.
    Q_EMIT minutes->activated(minutes->currentIndex());
    child<QCheckBox>(&view, TimeLimitsIds::weekendToggle)->click();
    EXPECT_TRUE(child(&view, TimeLimitsIds::weekendPicker)->isVisible());
    // The weekend value is separate: it stands at 2h although the weekday value was just set to 30
    // minutes, and it is stored as 120.
    EXPECT_EQ(child<QComboBox>(&view, TimeLimitsIds::weekendPicker)->currentText(), QStringLiteral("2h"));
    click(child(&view, TimeLimitsIds::strictMode));
    // Return on the editor itself saves, so no click on the save button is needed.
    QTest::keyClick(&view, Qt::Key_Return);

    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
    ASSERT_EQ(world.timeLimits.state().limits.size(), 1);
    const TimeLimit stored = world.timeLimits.state().limits.first();
    EXPECT_EQ(stored.minutes, 30);
    EXPECT_EQ(stored.weekendMinutes, 120);
    EXPECT_EQ(stored.mode, TimeLimitMode::strict);
    EXPECT_TRUE(rows->isVisible());
    // Nothing has been used yet, so the whole allowance is left. The 30 also shows that today
    // counts by the weekday value and not by the 120 for weekends. No group was picked, so
    // "Social" is the one the editor offered by itself.
    EXPECT_EQ(rows->lineTexts(), (QStringList { QStringLiteral("Social \u00B7 30m left today") }));

    // The spy records only what is emitted after it is made, so it has to come before the click.
    QSignalSpy open(rows, &TimeLimitTrayRows::openRequested);
    click(rows);
    EXPECT_EQ(open.count(), 1);
}

TEST(TimeLimitScreensTest, EditorShowsTheNoticeAndRefusals)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30);
    EditTimeLimitViewModel model(limit, world.timeLimits, world.appGroups, world.viewManager);
    EditTimeLimitView view(model);
    view.show();
    EXPECT_TRUE(child(&view, TimeLimitsIds::fromTomorrow)->isVisible());
    EXPECT_TRUE(child(&view, TimeLimitsIds::deleteButton)->isVisible());
    // An existing limit keeps to its own group, so only that one is listed.
    EXPECT_EQ(view.findChildren<QWidget*>(TimeLimitsIds::groupOption).size(), 1);
    // One click on each of the seven days leaves none chosen, and a limit without days cannot be
    // saved.
    for (qint64 day = 1; day <= 7; ++day)
        click(dayToggle(&view, TimeLimitsIds::dayToggle, day));
    EXPECT_FALSE(child(&view, TimeLimitsIds::saveButton)->isEnabled());

    // No group can take a new limit: the list says so and nothing can be saved.
    EditTimeLimitViewModel newModel(std::nullopt, world.timeLimits, world.appGroups, world.viewManager);
    EditTimeLimitView newView(newModel);
    newView.show();
    EXPECT_TRUE(child(&newView, TimeLimitsIds::noGroups)->isVisible());
    EXPECT_FALSE(child(&newView, TimeLimitsIds::saveButton)->isEnabled());
    // Sets the group on the model because the list offers none to click. This gets past the
    // disabled button and reaches the refusal by the store, which allows one limit for each group.
    newModel.setGroupId(world.social.id);
    click(child(&newView, TimeLimitsIds::saveButton));
    EXPECT_EQ(labelText(&newView, TimeLimitsIds::errorLine),
        QStringLiteral("This app group already has a time limit. Change that one instead."));
}

TEST(TimeLimitScreensTest, TheModelCountsAgainOnlyWhileThePageOrTheMenuWindowShows)
{
    LimitWorld world; // no limit: the menu's block has no line
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    TimeLimitsPageView page(model);
    QWidget menuWindow;
    auto* rows = new TimeLimitTrayRows(model, &menuWindow);
    // Building the views does not start the counting. Only showing one of them does.
    EXPECT_FALSE(model.isRefreshing());

    page.show();
    EXPECT_TRUE(model.isRefreshing());
    page.hide();
    EXPECT_FALSE(model.isRefreshing());

    // The block hides itself while no limit counts today; the window it sits in still reads the model.
    menuWindow.show();
    EXPECT_FALSE(rows->isVisible());
    // Refreshing has to follow the window and not the rows. If it followed the rows, hidden rows
    // would stop the updates that could bring them back.
    EXPECT_TRUE(model.isRefreshing());
    menuWindow.hide();
    EXPECT_FALSE(model.isRefreshing());
}

TEST(TimeLimitScreensTest, PageRowsShowStatusAndPendingChange)
{
    LimitWorld world;
    // The time already used is 30 * 60 = 1800 seconds, exactly the 30 minutes allowed, so the row
    // starts with nothing left.
    const TimeLimit limit = world.installLimit(30, TimeLimitMode::strict, 30 * 60);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    TimeLimitsPageView page(model);
    page.resize(760, 900);
    page.show();
    EXPECT_EQ(
        labelText(&page, TimeLimitsIds::rowStatus), QStringLiteral("Time's up. It opens again tomorrow."));
    EXPECT_EQ(page.findChildren<QWidget*>(TimeLimitsIds::rowBar).size(), 1);

    click(child(&page, TimeLimitsIds::rowSwitch));
    // The switch click makes the page redraw its rows, so controls are looked up again afterwards
    // instead of being kept in a pointer.
    settle();
    EXPECT_EQ(labelText(&page, TimeLimitsIds::rowPending), QStringLiteral("Turns off from tomorrow."));
    // Switching off a strict limit is only noted for tomorrow. The limit still holds today, so the
    // switch stays on.
    EXPECT_TRUE(child<Switch>(&page, TimeLimitsIds::rowSwitch)->isChecked());
    click(child(&page, TimeLimitsIds::keepButton));
    settle();
    // Needs the settle() above, since a replaced label still waiting for its delete would be found
    // here.
    EXPECT_EQ(page.findChild<QWidget*>(TimeLimitsIds::rowPending), nullptr);
    // The store must have dropped the change too, or the limit would still turn off tomorrow.
    EXPECT_FALSE(world.timeLimits.state().pendingChange(limit.id).has_value());
}

TEST(TimeLimitScreensTest, ARowOpensItsEditorFromTheKeyboard)
{
    LimitWorld world;
    world.installLimit(30);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    TimeLimitsPageView page(model);
    page.resize(760, 900);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    auto* row = child(&page, TimeLimitsIds::rowButton);
    row->setFocus(Qt::TabFocusReason);
    // Stops here if the row cannot take the focus, as the key press below would then say nothing
    // about keyboard use.
    ASSERT_TRUE(row->hasFocus());
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_TRUE(world.viewManager.currentPopup().has_value());
}

TEST(TimeLimitScreensTest, BrowserWarningNamesTheBrowsersAndTheExtension)
{
    LimitWorld world;
    world.installLimit(30);
    world.frontmost.unreadable = { QStringLiteral("zen"), QStringLiteral("vivaldi") };
    // The pass lets the tracker take in the unreadable browsers before the page is built.
    world.pass(1);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    TimeLimitsPageView page(model);
    page.resize(760, 900);
    page.show();
    auto* warning = child(&page, TimeLimitsIds::browserWarning);
    EXPECT_TRUE(warning->isVisible());
    // The names appear in alphabetical order, although zen was given first, so the wording does
    // not depend on the order in which browsers are met.
    EXPECT_EQ(labelText(&page, TimeLimitsIds::browserWarning),
        QStringLiteral(
            "Tarnwick can't see which sites are open in vivaldi and zen, so time on limited sites "
            "there isn't counted. To count it, load the Tarnwick Browser Bridge extension there."));

    world.frontmost.unreadable.clear();
    world.pass(1);
    // The pointer from before is used again on purpose: the open page must hide the same warning
    // after the next pass, without being rebuilt.
    EXPECT_FALSE(warning->isVisible());
}

TEST(TimeLimitScreensTest, EmergencyExitFacesAndTheCountPill)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30, TimeLimitMode::strict, 30 * 60);
    world.viewManager.present(TimeLimitsPopups::timeLimitEmergencyExit(limit));
    // Set before the model exists, so the first answer it gets already says that no exit is left.
    world.exits.answer.remaining = 0;
    TimeLimitEmergencyExitViewModel model(limit, world.timeLimits, world.viewManager, world.hub);
    TimeLimitEmergencyExitView view(model);
    view.show();
    // Gives the answer and the redraw that follows it time to arrive before the count is read.
    settle();
    EXPECT_EQ(labelText(&view, TimeLimitsIds::exitCount), QStringLiteral("0/3 left this month"));
    // With 0 of 3 left the exit cannot be confirmed, but cancelling must still work and close the
    // popup.
    EXPECT_FALSE(child(&view, ComponentIds::popupConfirm)->isEnabled());
    click(child(&view, ComponentIds::popupCancel));
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
}
