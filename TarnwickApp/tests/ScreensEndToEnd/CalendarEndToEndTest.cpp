// The calendar through the real program over the desktop's calendar store on a private bus: a local
// calendar's event shows in day and week mode, hiding that calendar in the menu takes it away for good
// (a restart included), and a range drawn in the week opens the schedule editor whose saved schedule
// then shows in the week.
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarPage.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Calendar/CalendarCalendarsMenu.h"
#include "TarnwickApp/Screens/Calendar/CalendarDayView.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarPageView.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekGrid.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekView.h"
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"
#include "TarnwickApp/Screens/Schedules/EditScheduleView.h"
#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TestSupport/PrivateCalendarStore.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

const QString endToEndCalendarUid = QStringLiteral("tarnwick-end-to-end-calendar");
const QString calendarGroupName = QStringLiteral("Evening Games");
const QString endToEndEventTitle = QStringLiteral("Standup");

// One event today from 10:00 to 10:30 in this machine's time zone.
QByteArray todaysCalendarText()
{
    const QDateTime start(QDate::currentDate(), QTime(10, 0));
    const auto stamp = [](const QDateTime& time) {
        return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    };
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tarnwick//Test//EN\r\nBEGIN:VEVENT\r\n"
           "UID:standup\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:"
        + stamp(start) + "\r\nDTEND:" + stamp(start.addSecs(30 * 60))
        + "\r\nSUMMARY:" + endToEndEventTitle.toUtf8() + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

bool holdsCalendarTitle(const QList<CalendarItem>& items, const QString& title)
{
    return std::any_of(
        items.begin(), items.end(), [&](const CalendarItem& item) { return item.title == title; });
}

class CalendarEndToEnd : public EndToEndTest
{
protected:
    CalendarPageView* openCalendar()
    {
        openPage(calendarPageId);
        return waitFor<CalendarPageView>(CalendarIds::page);
    }

    // The week grid holds the event on some day.
    static bool weekShowsEvent(CalendarPageView& page)
    {
        const QList<CalendarDay>& days = page.weekView()->grid()->days();
        return std::any_of(days.begin(), days.end(),
            [](const CalendarDay& day) { return holdsCalendarTitle(day.events, endToEndEventTitle); });
    }

    bool calendarsReached()
    {
        const CalendarEventService& events = container().resolve<CalendarEventService>();
        return events.access() == platform::CalendarAccess::granted && !events.calendars().isEmpty();
    }

    QString calendarNames()
    {
        QStringList names;
        for (const platform::EventCalendar& calendar :
            container().resolve<CalendarEventService>().calendars())
            names << calendar.id + u'=' + calendar.name;
        return names.join(u',');
    }

    QAction* calendarToggle(CalendarPageView& page)
    {
        auto* menu = page.findChild<CalendarCalendarsMenu*>(CalendarIds::calendarsMenu);
        if (!menu)
            return nullptr;
        for (QAction* action : menu->menu()->actions()) {
            if (action->objectName() == endToEndCalendarUid)
                return action;
        }
        return nullptr;
    }
};

TEST_F(CalendarEndToEnd, EventsShowAndHideForGoodAndADrawnRangeBecomesASchedule)
{
    CalendarStore store(endToEndCalendarUid, QStringLiteral("Team"), todaysCalendarText());
    if (!store.missing().isEmpty())
        GTEST_SKIP() << store.missing().toStdString();
    ASSERT_TRUE(store.problem().isEmpty()) << store.problem().toStdString();
    realCalendars = true;
    startApp();
    saveGroup(calendarGroupName, {}, { QStringLiteral("games.example") });

    CalendarPageView* page = openCalendar();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mode(), CalendarMode::day);
    ASSERT_TRUE(waitUntil([&] { return calendarsReached(); })) << "the store that came up was not opened";
    // The store opens its built-in calendars first, one after the other; that can take a while.
    ASSERT_TRUE(waitUntil(
        [&] { return holdsCalendarTitle(page->dayView()->day().events, endToEndEventTitle); }, 120000))
        << "the event does not show in day mode; calendars: " << qPrintable(calendarNames())
        << "; events of the day: " << page->dayView()->day().events.size()
        << "; all-day: " << page->dayView()->day().allDay.size();

    // Week mode, chosen on the selector, shows it too.
    click(page->findChild<SelectorView*>(CalendarIds::modeSelector)->track()->button(1));
    ASSERT_EQ(page->mode(), CalendarMode::week);
    ASSERT_TRUE(waitUntil([&] { return weekShowsEvent(*page); })) << "the event does not show in week mode";

    // Hiding its calendar in the menu takes it away.
    click(page->findChild<QWidget*>(CalendarIds::calendarsMenu));
    QAction* toggle = calendarToggle(*page);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    page->findChild<CalendarCalendarsMenu*>(CalendarIds::calendarsMenu)->menu()->close();
    ASSERT_TRUE(waitUntil([&] { return !weekShowsEvent(*page); })) << "the hidden calendar's event stayed";

    // After a restart the page opens in week mode with the calendar still hidden.
    stopApp();
    startApp();
    page = openCalendar();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mode(), CalendarMode::week);
    ASSERT_TRUE(waitUntil([&] { return calendarsReached(); }));
    toggle = calendarToggle(*page);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isChecked());
    processEvents();
    EXPECT_FALSE(weekShowsEvent(*page));

    // In next week's Wednesday column, a drag from 10:00 to 11:30 opens the editor at that time.
    click(page->findChild<QWidget*>(CalendarIds::next));
    CalendarWeekGrid* grid = page->weekView()->grid();
    const QRectF wednesday = grid->columnRect(2);
    const QDateTime day = grid->days().at(2).start;
    const int x = int(wednesday.center().x());
    const QPoint from(x, int(wednesday.top() + grid->scale().yOfMinute(10 * 60)) + 2);
    const QPoint to(x, int(wednesday.top() + grid->scale().yOfMinute(11 * 60 + 30)) + 2);
    QTest::mousePress(grid, Qt::LeftButton, {}, from);
    QTest::mouseMove(grid, (from + to) / 2);
    QTest::mouseMove(grid, to);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, to);
    auto* editor = waitFor<EditScheduleView>(SchedulesIds::editor);
    ASSERT_NE(editor, nullptr);
    for (AppGroupOptionView* option : editor->findChildren<AppGroupOptionView*>(SchedulesIds::groupOption)) {
        if (option->isVisible() && option->group().name == calendarGroupName)
            click(option);
    }
    click(editor->findChild<QWidget*>(SchedulesIds::saveButton));
    ASSERT_TRUE(waitUntil([&] { return find(SchedulesIds::editor) == nullptr; })) << "the editor stayed open";

    const QList<SessionSchedule>& stored = container().resolve<ScheduleService>().schedules();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().startMinute, 10 * 60);
    EXPECT_EQ(stored.first().durationMinutes, 90);
    const QString tileId = CalendarItem::scheduleItemId(stored.first().id, day.addSecs(10 * 3600));
    EXPECT_TRUE(waitUntil([&] { return !grid->tileRect(tileId).isEmpty(); }))
        << "the saved schedule does not show in the week";

    // The program lets go of the store before the store goes.
    stopApp();
}

} // namespace
} // namespace tarnwick::test
