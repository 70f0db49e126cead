/*
 * Drives the calendar's day view with mouse, keyboard and accessibility calls, and checks what
 * reaches the schedule service and the navigator. The view, its model and the event service are
 * built at the first use of view() or canvas(), so a test can save schedules and fill the calendar
 * reader beforehand. An edit made on the canvas ends in a saved schedule, in a confirmation to
 * click, or in an editor proposal that the fake navigator records. Positions are derived from the
 * canvas's own minute scale, so no test depends on the width of an hour. A last test, without the
 * view, checks the colours of the tiles.
 */
#include "TarnwickApp/Screens/Calendar/CalendarDayView.h"

#include "../Calendar/CalendarTestSupport.h"
#include "../Sessions/SessionHarness.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "Platform/testing/FakeDesktopState.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Screens/Calendar/CalendarAgendaView.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarNowBandView.h"
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"
#include "TarnwickApp/Screens/Calendar/CalendarTimelineView.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekStripView.h"
#include "TarnwickApp/testing/FakeAppGroupRepository.h"
#include "TarnwickApp/testing/FakeCalendarNavigator.h"
#include "TarnwickApp/testing/FakeScheduleSeams.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TestSupport/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The day view over the real calendar view model and schedule service on fakes, in UTC, on Tuesday
// 2 March 2027 at noon.
class CalendarDayViewTest : public TempDirTest
{
public:
    CalendarDayViewTest()
    {
        // The first argument of weekAt() is the weekday, counted from Sunday as 1, and not a date:
        // 2 is Monday, 3 is Tuesday and 4 is Wednesday. The clock is set first so that everything
        // loaded after it sees this day as today.
        sessions.clock->set(weekAt(3, 12, 0));
        appGroups->load();
        // The group is stored before any schedule is made, since the schedules in these tests name
        // it by its id.
        group = blockGroup(QStringLiteral("Social"));
        appGroups->save(group);
        schedules.load();
    }

    // Builds the chain once, from the event service over the model to the view, and returns the
    // same view afterwards. The view is given a size and shown at once, because the tests read
    // block rectangles and visibility from it. The model gets a UTC calendar, so the hours do not
    // shift with the machine's time zone.
    CalendarDayView& view()
    {
        if (!m_model) {
            m_events = std::make_unique<CalendarEventService>(reader, *sessions.hub, settings);
            m_model = std::make_unique<CalendarViewModel>(
                CalendarViewModel::Collaborators { schedules, *sessions.service, *sessions.repository,
                    *appGroups, *m_events, navigator, settings, *sessions.clock, ticks },
                [] { return utcCalendar(); });
            m_view = std::make_unique<CalendarDayView>(*m_model);
            m_view->resize(1000, 1200);
            m_view->show();
        }
        return *m_view;
    }

    CalendarTimelineCanvas& canvas() { return *view().timeline()->canvas(); }

    // Reads the calendar events again, as the page's showing does.
    void reloadEvents()
    {
        // Called for its side effect: before it the event service and the model do not exist. The
        // service then reads the events again, and the model is reloaded after it so that it picks
        // up the new ones.
        view();
        m_events->reload();
        run(m_model->reload(sessions.clock->now()));
    }

    // A block's id is made from the schedule's id and the moment it starts on the given day: 14 *
    // 60 on day 3 gives Tuesday 14:00. A schedule that has moved therefore has a new block id, and
    // a test must build it again from the stored schedule. The day has to be passed when it is not
    // Tuesday.
    QString blockId(const SessionSchedule& schedule, int day = 3)
    {
        return CalendarItem::scheduleItemId(
            schedule.id, weekAt(day, 0, 0).addSecs(schedule.startMinute * 60));
    }

    // Presses at `from`, moves through the halfway point to `to` and releases there.
    void drag(const QPoint& from, const QPoint& to)
    {
        // All points are in the canvas's coordinates. The move between press and release shows the
        // canvas a drag under way before the final position arrives.
        QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas(), (from + to) / 2);
        QTest::mouseMove(&canvas(), to);
        QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
    }

    // The order of the members is a rule: each service takes references to those declared above
    // it, such as the clock and the hub in sessions. Destruction runs in reverse, so nothing
    // outlives what it refers to.
    SessionHarness sessions;
    fakes::FakeAppGroupRepository groupRepository;
    std::unique_ptr<AppGroupService> appGroups
        = std::make_unique<AppGroupService>(groupRepository, *sessions.hub, *sessions.clock);
    fakes::FakeScheduleRepository scheduleRepository;
    fakes::FakeScheduleWaking waker;
    Settings settings { path(QStringLiteral("settings.ini")) };
    platform::FakeDesktopState desktop;
    ManualTimerFactory timers;
    TickSource ticks { *sessions.clock, timers };
    ScheduleService schedules { { scheduleRepository, *sessions.service, *appGroups, waker, *sessions.hub,
                                    settings, desktop, *sessions.clock, timers },
        [](const std::exception_ptr&) {}, [] { return utcCalendar(); } };
    platform::testing::FakeCalendarReader reader;
    fakes::FakeCalendarNavigator navigator;
    AppGroup group;

private:
    // These come after all the services they use and in the order in which they are built, so the
    // view is destroyed first, then the model, then the event service.
    std::unique_ptr<CalendarEventService> m_events;
    std::unique_ptr<CalendarViewModel> m_model;
    std::unique_ptr<CalendarDayView> m_view;
};

} // namespace

TEST_F(CalendarDayViewTest, DraggingABlockSavesTheMovedScheduleThroughTheService)
{
    const SessionSchedule schedule = makeSchedule({ tuesday }, 14 * 60, 60, group.id);
    schedules.save(schedule);
    const QRectF block = canvas().blockRect(blockId(schedule));
    ASSERT_FALSE(block.isEmpty());
    // The block is drawn one point to the right of the place where its first minute lies.
    EXPECT_DOUBLE_EQ(block.left(), canvas().xOfMinute(14 * 60) + 1);

    // Two hours and ten minutes to the right: snapped to 16:15.
    const QPoint from = block.center().toPoint();
    const int hour = int(canvas().xOfMinute(60) - canvas().xOfMinute(0));
    // 130 minutes after 14:00 is 16:10. The nearest quarter is 16:15, so the stored start has to
    // differ from the raw distance and the snapping becomes visible.
    const int travel = int(std::lround(canvas().xOfMinute(130) - canvas().xOfMinute(0)));
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&canvas(), from + QPoint(hour, 0));
    ASSERT_TRUE(canvas().blockDrag().has_value());
    // The distance was cut to whole pixels, which can cost a fraction of a minute, so the shift is
    // compared with a tolerance of 2.
    EXPECT_NEAR(canvas().blockDrag()->delta, 60, 2);
    // During the drag the block is already drawn in its new place, although nothing has been saved
    // yet.
    EXPECT_GT(canvas().blockRect(blockId(schedule)).left(), block.left() + hour - 2);
    QTest::mouseMove(&canvas(), from + QPoint(travel, 3));
    // The release carries the same 3 points of downward movement as the last move; only the
    // distance along the time axis counts.
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, from + QPoint(travel, 3));

    EXPECT_FALSE(canvas().blockDrag().has_value());
    ASSERT_EQ(schedules.schedules().size(), 1);
    EXPECT_EQ(schedules.schedules()[0].startMinute, 16 * 60 + 15);
    // The repository is checked apart from the service, which shows that the move was stored and
    // not just kept in memory.
    EXPECT_EQ(scheduleRepository.schedules.value(0).startMinute, 16 * 60 + 15);
    // A real drag must not also count as a click, which would open the editor.
    EXPECT_TRUE(navigator.editors.isEmpty());
    // The view follows the stored schedule.
    EXPECT_FALSE(canvas().blockRect(blockId(schedules.schedules()[0])).isEmpty());
}

TEST_F(CalendarDayViewTest, ResizeClickAndTinyDrags)
{
    const SessionSchedule schedule = makeSchedule({ tuesday }, 14 * 60, 60, group.id);
    schedules.save(schedule);
    const QRectF block = canvas().blockRect(blockId(schedule));

    // The right edge resizes, by half an hour.
    const QPoint edge(int(block.right() - 3), int(block.center().y()));
    // The grip lies within the block, 3 points from its right edge. Pulling it by 30 minutes makes
    // 60 into 90 and leaves the start alone, so the block keeps its id and can still be found with
    // the original schedule below.
    drag(edge, edge + QPoint(int(std::lround(canvas().xOfMinute(30) - canvas().xOfMinute(0))), 0));
    EXPECT_EQ(schedules.schedules()[0].durationMinutes, 90);

    // A press that moves less than 4 points is a click: it opens the editor.
    const QPoint centre = canvas().blockRect(blockId(schedule)).center().toPoint() - QPoint(10, 0);
    // The movement of 2 and 1 has a length of about 2.2 points and stays below the limit. The
    // start is checked afterwards, because a press that counts as a click must not shift the
    // schedule at all.
    drag(centre, centre + QPoint(2, 1));
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].id, schedule.id);
    EXPECT_EQ(schedules.schedules()[0].startMinute, 14 * 60);
}

TEST_F(CalendarDayViewTest, DrawingAndClickingInTheSchedulesRowProposeSchedules)
{
    const double top = canvas().rowTop(CalendarTimeline::Row::schedules);
    ASSERT_GE(top, 0);
    const int y = int(top + 20);
    // The drawing runs from 18:05 to 19:40. Its ends settle on quarters, 18:00 and 19:45, which
    // makes 105 minutes. The 30 points of downward movement play no part.
    drag(QPoint(int(canvas().xOfMinute(18 * 60 + 5)), y),
        QPoint(int(canvas().xOfMinute(19 * 60 + 40)), y + 30));
    // A drawing only proposes: the schedule goes to the navigator for editing, and the drawn shape
    // is gone from the canvas.
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].startMinute, 18 * 60);
    EXPECT_EQ(navigator.editors[0].durationMinutes, 105);
    EXPECT_FALSE(canvas().drawing().has_value());

    // A click proposes the hour from the quarter before it.
    const QPoint click(int(canvas().xOfMinute(20 * 60 + 10)), y);
    // 20:10 lies nearer to 20:15, yet the proposal starts at 20:00: a click goes back to the
    // quarter before it instead of to the nearest one.
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, click);
    ASSERT_EQ(navigator.editors.size(), 2);
    EXPECT_EQ(navigator.editors[1].startMinute, 20 * 60);
    EXPECT_EQ(navigator.editors[1].durationMinutes, 60);
}

TEST_F(CalendarDayViewTest, AMoveOfAScheduleOnSeveralDaysWaitsForConfirmation)
{
    const SessionSchedule schedule = makeSchedule({ monday, tuesday }, 14 * 60, 60, group.id);
    schedules.save(schedule);
    const QPoint from = canvas().blockRect(blockId(schedule)).center().toPoint();
    drag(from, from + QPoint(int(std::lround(canvas().xOfMinute(60) - canvas().xOfMinute(0))), 0));
    // The release alone changes nothing: the start stays at 14:00 while the popup is open, because
    // the move would affect Monday too. Confirming applies the shift of 60 minutes.
    EXPECT_EQ(schedules.schedules()[0].startMinute, 14 * 60);
    ConfirmPopupView* confirm = view().moveConfirmation();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->isVisible());

    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(schedules.schedules()[0].startMinute, 15 * 60);
}

TEST_F(CalendarDayViewTest, KeyboardSelectsAndOpensBlocks)
{
    const SessionSchedule first = makeSchedule({ tuesday }, 14 * 60, 60, group.id);
    const SessionSchedule second = makeSchedule({ tuesday }, 17 * 60, 60, group.id);
    schedules.save(first);
    schedules.save(second);
    canvas().setFocus();
    // Home selects the earliest block, and Right goes on to the next one in time. Return then acts
    // on the selection without any pointer position.
    QTest::keyClick(&canvas(), Qt::Key_Home);
    EXPECT_EQ(canvas().selectedId(), blockId(first));
    QTest::keyClick(&canvas(), Qt::Key_Right);
    EXPECT_EQ(canvas().selectedId(), blockId(second));
    QTest::keyClick(&canvas(), Qt::Key_Return);
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].id, second.id);
}

TEST_F(CalendarDayViewTest, EveryBlockIsAnAccessibleElementOfTheCanvas)
{
    // The reader needs granted access and a calendar as well as the event itself. All three are
    // set before the reload that reads them.
    reader.access = platform::CalendarAccess::granted;
    reader.storedCalendars = { { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("Local") } };
    reader.storedEvents = { eventAt(QStringLiteral("standup"), weekAt(3, 9, 0), weekAt(3, 9, 30)) };
    const SessionSchedule first = makeSchedule({ tuesday }, 14 * 60, 60, group.id);
    const SessionSchedule second = makeSchedule({ tuesday }, 17 * 60, 60, group.id);
    schedules.save(first);
    schedules.save(second);
    reloadEvents();

    QAccessibleInterface* timeline = QAccessible::queryAccessibleInterface(&canvas());
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->text(QAccessible::Name), QStringLiteral("Your day")); // as its card is titled
    const QList<CalendarItem> items = canvas().orderedItems();
    ASSERT_EQ(items.size(), 3);
    ASSERT_EQ(timeline->childCount(), 3);
    // Each element is checked in both directions: from the canvas by index and by screen position,
    // and from the element back to its parent and index. Assistive tools use either way, so they
    // have to agree.
    for (int i = 0; i < timeline->childCount(); ++i) {
        SCOPED_TRACE(items[i].id.toStdString());
        QAccessibleInterface* block = timeline->child(i);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block, timeline->child(i)); // one element per block, not one per question
        EXPECT_EQ(block->parent(), timeline);
        EXPECT_EQ(timeline->indexOfChild(block), i);
        EXPECT_EQ(block->text(QAccessible::Name), CalendarItemText::summaryText(items[i], canvas().now()));
        // Accessible rectangles are whole pixels in screen coordinates. The block's fractional
        // rectangle is therefore widened to the enclosing whole one and then mapped from the
        // canvas to the screen.
        const QRect rect = canvas().blockRect(items[i].id).toAlignedRect();
        EXPECT_EQ(block->rect(), QRect(canvas().mapToGlobal(rect.topLeft()), rect.size()));
        EXPECT_EQ(timeline->childAt(block->rect().center().x(), block->rect().center().y()), block);
        const bool schedule = items[i].kind == CalendarItem::Kind::schedule;
        EXPECT_EQ(block->role(), schedule ? QAccessible::Button : QAccessible::StaticText);
        EXPECT_EQ(block->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
            schedule);
    }
    // The items are in order of time: the event at 9:00, then the schedules at 14:00 and 17:00.
    // Child 2 in the steps below is therefore the second schedule.
    EXPECT_EQ(items[0].kind, CalendarItem::Kind::event);

    // Pressing a schedule's element opens it; the event's has nothing to press.
    timeline->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].id, second.id);

    // The keyboard's selection is the focused element.
    QApplication::setActiveWindow(canvas().window());
    canvas().setFocus();
    QTest::keyClick(&canvas(), Qt::Key_End);
    ASSERT_NE(timeline->focusChild(), nullptr);
    EXPECT_EQ(timeline->focusChild(), timeline->child(2));
    EXPECT_TRUE(timeline->child(2)->state().focused);
    EXPECT_FALSE(timeline->child(1)->state().focused);

    // A block that goes away takes its element with it.
    QAccessibleInterface* gone = timeline->child(1);
    // The id is taken while the element still exists, because the pointer must not be used after
    // the block has gone. Looking the id up later can be done without touching the element.
    const QAccessible::Id goneId = QAccessible::uniqueId(gone);
    schedules.remove(first.id);
    // The events are run before counting, so that work the removal left in the queue is done. The
    // event and the 17:00 schedule remain.
    QCoreApplication::processEvents();
    ASSERT_EQ(timeline->childCount(), 2);
    EXPECT_EQ(timeline->child(1)->text(QAccessible::Name),
        CalendarItemText::summaryText(canvas().orderedItems()[1], canvas().now()));
    EXPECT_EQ(QAccessible::accessibleInterface(goneId), nullptr);
}

// The chip names the event in the brand colour and says "All day" in the quieter secondary one; both
// read on the chip's fill in either theme (4.5:1, as for any text).
TEST_F(CalendarDayViewTest, AnAllDayChipSaysAllDayQuieterThanTheTitle)
{
    reader.access = platform::CalendarAccess::granted;
    reader.storedCalendars = { { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("Local") } };
    // An all-day event spans midnight to midnight and also carries the flag. The length alone is
    // not what is set up here: both are given, as for a real holiday.
    platform::CalendarEvent holiday
        = eventAt(QStringLiteral("holiday"), weekAt(3, 0, 0), weekAt(4, 0, 0), QStringLiteral("Holiday"));
    holiday.isAllDay = true;
    reader.storedEvents = { holiday };
    reloadEvents();

    auto* chip = view().findChild<Capsule*>(CalendarIds::allDayChip);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->label()->fullText(), QStringLiteral("Holiday"));
    ASSERT_NE(chip->trailingLabel(), nullptr);
    EXPECT_EQ(chip->trailingLabel()->fullText(), QStringLiteral("All day"));
    // The labels' colours depend on the theme in force for this chip, so the expected values are
    // looked up in that one and not in a fixed theme.
    const Theme& shown = ThemeEnvironment::themeFor(chip);
    EXPECT_EQ(chip->trailingLabel()->palette().color(QPalette::WindowText),
        shown.colour(TARNWICK_COLOUR(ds.text.secondary)));
    EXPECT_EQ(
        chip->label()->palette().color(QPalette::WindowText), shown.colour(TARNWICK_COLOUR(ds.text.brand)));
    // Contrast is worked out from the colour tokens in each theme, so both can be checked without
    // switching the theme of the shown view.
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        const QColor fill = theme->colour(chip->look().fill);
        for (const ColourToken text : { chip->look().text, TARNWICK_COLOUR(ds.text.secondary) })
            EXPECT_GE(contrastRatio(theme->colour(text), fill), 4.5)
                << (theme == &Theme::dark() ? "dark" : "light");
    }
}

TEST_F(CalendarDayViewTest, TheDayAroundTheTimeline)
{
    // An empty day: no agenda; the band offers a new schedule.
    EXPECT_FALSE(view().agenda()->isVisible());
    ButtonView* action = view().nowBand()->actionButton();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(view().nowBand()->band().action, CalendarNowBand::Action::newSchedule);
    // With nothing planned, the band's button goes straight to the navigator, which gives the
    // first of the editors counted in this test.
    QTest::mouseClick(action, Qt::LeftButton);
    ASSERT_EQ(navigator.editors.size(), 1);

    // Two schedules today: the agenda lists them, the band skips the next one, the strip has two dots.
    const SessionSchedule first = makeSchedule({ tuesday }, 14 * 60, 60, group.id);
    const SessionSchedule second = makeSchedule({ tuesday, wednesday }, 17 * 60, 60, group.id);
    schedules.save(first);
    schedules.save(second);
    ASSERT_TRUE(view().agenda()->isVisible());
    const QList<CalendarAgendaRow*> rows = view().agenda()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->showsDivider());
    EXPECT_FALSE(rows[1]->showsDivider());
    // The second editor comes from the agenda row, so the count goes from 1 to 2 and the new entry
    // has to be the second schedule.
    QTest::mouseClick(rows[1], Qt::LeftButton, {}, QPoint(40, rows[1]->height() / 2));
    ASSERT_EQ(navigator.editors.size(), 2);
    EXPECT_EQ(navigator.editors[1].id, second.id);

    const QList<CalendarWeekDayCell*> cells = view().weekStrip()->cells();
    ASSERT_EQ(cells.size(), 7);
    EXPECT_EQ(cells[1]->look().date, QDate(2027, 3, 2)); // the week starts on Monday
    EXPECT_TRUE(cells[1]->look().isSelected);
    EXPECT_EQ(cells[1]->look().scheduleCount, 2);
    // The number of dots is bounded at both ends: a day without schedules still has one, and five
    // schedules give three.
    EXPECT_EQ(CalendarWeekDayCell::dotCount(0), 1);
    EXPECT_EQ(CalendarWeekDayCell::dotCount(5), 3);

    ASSERT_EQ(view().nowBand()->band().action, CalendarNowBand::Action::skip);
    QTest::mouseClick(view().nowBand()->actionButton(), Qt::LeftButton);
    // Skipping holds for one occurrence, which is named by the schedule's id and its start on
    // Tuesday at 14:00.
    EXPECT_TRUE(schedules.isSkipped(first.id, weekAt(3, 14, 0)));

    // Choosing Wednesday in the strip shows it.
    QTest::mouseClick(cells[2], Qt::LeftButton);
    // The cell taken from the strip earlier is read again after the day has changed, so the strip
    // has to update its cells in place and not replace them.
    EXPECT_EQ(view().day().start, weekAt(4, 0, 0));
    EXPECT_TRUE(cells[2]->look().isSelected);
}

TEST_F(CalendarDayViewTest, ADayThatIsOverTakesNoEditsButStillOpensSchedules)
{
    // The local name hides the weekday constant, even within its own initialiser, so the constant
    // is written with its full namespace.
    const SessionSchedule monday = makeSchedule({ tarnwick::test::monday }, 14 * 60, 60, group.id);
    schedules.save(monday);
    view();
    // The clock stands on Tuesday, so choosing the strip's first cell, Monday, shows a day that is
    // over.
    QTest::mouseClick(view().weekStrip()->cells()[0], Qt::LeftButton);
    ASSERT_EQ(view().day().start, weekAt(2, 0, 0));

    const QRectF block = canvas().blockRect(blockId(monday, 2));
    ASSERT_FALSE(block.isEmpty());
    const QPoint from = block.center().toPoint();
    drag(from, from + QPoint(int(std::lround(canvas().xOfMinute(60) - canvas().xOfMinute(0))), 0));
    // The same drag of one hour would store 15:00 on a day that can be edited. Here the start
    // stays at 14:00 and no drag remains open on the canvas.
    EXPECT_EQ(schedules.schedules()[0].startMinute, 14 * 60);
    EXPECT_FALSE(canvas().blockDrag().has_value());

    // No drawing in the schedules row.
    const int y = int(canvas().rowTop(CalendarTimeline::Row::schedules) + 20);
    drag(QPoint(int(canvas().xOfMinute(18 * 60)), y), QPoint(int(canvas().xOfMinute(20 * 60)), y));
    EXPECT_FALSE(canvas().drawing().has_value());

    // Neither the drag nor the drawing proposed anything; a click opens the editor.
    EXPECT_TRUE(navigator.editors.isEmpty());
    // Press and release at one point are still accepted, so a past schedule can be opened even
    // though it cannot be dragged.
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, from);
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].id, monday.id);
}

// Every tile's symbol stands out from its fill in both themes (3:1, as for any graphic).
TEST(CalendarTileColoursTest, SymbolsReadOnTheirTilesInBothThemes)
{
    using Kind = CalendarItem::Kind;
    using Status = CalendarItem::Status;
    // The statuses are listed by hand, so a new one is covered only once it is added here. With
    // two themes and three kinds, the ten of them make 60 combinations.
    const Status statuses[]
        = { Status::upcoming, Status::notStarted, Status::live, Status::completed, Status::unlocked,
              Status::endedEarly, Status::emergency, Status::missed, Status::skipped, Status::passed };
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        for (const Kind kind : { Kind::schedule, Kind::session, Kind::event }) {
            for (const Status status : statuses) {
                CalendarItem item;
                item.kind = kind;
                item.status = status;
                // The tile names its colours as text, and each name is resolved in the theme under
                // test. One tile can therefore pass in the light theme and miss the limit in the
                // dark one.
                const CalendarItemText::Tile tile = CalendarItemText::tile(item, 24);
                const double ratio = contrastRatio(CalendarPainting::colour(*theme, tile.symbolColour),
                    CalendarPainting::colour(*theme, tile.fillColour));
                // The message gives the theme, the numbers of kind and status, and both colour
                // names, since the loops would otherwise not show which combination failed.
                EXPECT_GE(ratio, 3.0)
                    << (theme == &Theme::dark() ? "dark " : "light ") << int(kind) << "/" << int(status)
                    << ": " << qPrintable(tile.symbolColour) << " on " << qPrintable(tile.fillColour);
            }
        }
    }
}
