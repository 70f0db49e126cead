/*
 * Drives the calendar page with clicks, drags and menu toggles, and checks the outcome in widgets,
 * view model state, stored settings and a fake navigator. The fixture puts the real event service,
 * schedule service, view model and page on top of fake stores, a settable clock and manual timers.
 * The page and the two objects under it are built on first use, so a test prepares settings,
 * calendars and access before it first touches page(), model(), events() or child(). Later changes
 * to the fake reader reach the page through a reload or the retry button.
 */
#include "TarnwickApp/Screens/Calendar/CalendarPageView.h"

#include "../Calendar/CalendarTestSupport.h"
#include "../Sessions/SessionHarness.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "Platform/testing/FakeDesktopState.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarPage.h"
#include "TarnwickApp/Calendar/CalendarSettings.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Screens/Calendar/CalendarCalendarsMenu.h"
#include "TarnwickApp/Screens/Calendar/CalendarDayView.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekGrid.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekStripView.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekView.h"
#include "TarnwickApp/testing/FakeAppGroupRepository.h"
#include "TarnwickApp/testing/FakeCalendarNavigator.h"
#include "TarnwickApp/testing/FakeScheduleSeams.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/NoticeLineView.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using platform::CalendarAccess;

namespace {

// Flattens a menu into strings so that its entries, order and check marks can be compared at once.
// A titled separator becomes "[Local]", an untitled one "--", a checkable entry gains a suffix as
// in "Team on" or "Team off", and other entries keep their bare text.
QStringList menuTexts(QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            texts << (action->text().isEmpty() ? QStringLiteral("--")
                                               : QStringLiteral("[%1]").arg(action->text()));
        else
            texts << action->text()
                    + (action->isCheckable()
                            ? (action->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"))
                            : QString());
    }
    return texts;
}

// Compares the raw text(), shortcut marks included, and gives the first match or null. A calendar
// name containing "&" may be held differently in text(), which is why the ampersand test looks its
// entry up by object name instead.
QAction* menuAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// An English desktop for one test, with the program's language put back after it.
struct EnglishDesktop
{
    // Both members below are initialized before this body runs, so they hold the locale and
    // language from before the switch. Moving the setDefault call into an earlier initializer
    // would make the destructor restore English instead.
    EnglishDesktop() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishDesktop()
    {
        setCurrentLanguage(language);
        QLocale::setDefault(saved);
    }
    // A default-constructed QLocale copies the current default locale, which is what the
    // destructor needs to put back.
    const QLocale saved;
    const AppLanguage language = currentLanguage();
};

// The page over the real calendar view model, event service and schedule service on fakes, in UTC,
// on Tuesday 2 March 2027 at noon (the week runs Monday to Sunday).
class CalendarPageViewTest : public TempDirTest
{
public:
    // Puts the clock at Tuesday noon before anything is loaded, then stores one group, which
    // schedules need as their target. Weekday numbers start at Sunday = 1, so weekAt(3, ...) is
    // Tuesday and weekAt(6, ...) is Friday. The three calendars come from two sources, which gives
    // the menu its two titled sections.
    CalendarPageViewTest()
    {
        sessions.clock->set(weekAt(3, 12, 0));
        appGroups->load();
        group = blockGroup(QStringLiteral("Social"));
        appGroups->save(group);
        schedules.load();
        reader.access = CalendarAccess::granted;
        reader.storedCalendars
            = { { QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("Local") },
                  { QStringLiteral("team"), QStringLiteral("Team"), QStringLiteral("Local") },
                  { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("Office") } };
    }

    // Builds the event service, the model and the page on the first call and returns the same page
    // afterwards. The late start lets a test write settings or replace the stored calendars first,
    // as with a stored "week" mode. The order follows the references: the model takes the service,
    // the page takes the model.
    CalendarPageView& page()
    {
        if (!m_page) {
            m_events = std::make_unique<CalendarEventService>(reader, *sessions.hub, settings);
            m_model = std::make_unique<CalendarViewModel>(
                CalendarViewModel::Collaborators { schedules, *sessions.service, *sessions.repository,
                    *appGroups, *m_events, navigator, settings, *sessions.clock, ticks },
                [] { return utcCalendar(); });
            m_page = std::make_unique<CalendarPageView>(*m_model);
            m_page->resize(1100, 1400);
            // Showing the page matters to the tests: isVisible() is true only for widgets whose
            // window is shown, and the tick test expects the minute to run from here on.
            m_page->show();
        }
        return *m_page;
    }

    CalendarViewModel& model()
    {
        page();
        return *m_model;
    }
    CalendarEventService& events()
    {
        page();
        return *m_events;
    }

    // Looks a widget up by object name and type, building the page if needed. A miss is recorded
    // with EXPECT because gtest's ASSERT macros can't be used in a function that returns a value,
    // so the caller still gets the null pointer. Where several widgets share a name, this gives
    // just one of them.
    template <typename T = QWidget> T* child(const QString& name)
    {
        T* found = page().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }

    QString title() { return child<ThemedLabel>(CalendarIds::pageTitle)->fullText(); }
    CalendarWeekGrid& grid() { return *page().weekView()->grid(); }
    // Removes the page alone. The model, the event service and the tick source live on, so a test
    // can check what the page left running.
    void destroyPage() { m_page.reset(); }

    // Emits the selector's signal directly in place of a click, so it exercises what the page does
    // with a choice and not the selector's own mouse handling. Index 1 is the week entry.
    void chooseMode(int index)
    {
        auto* selector = child<SelectorView>(CalendarIds::modeSelector);
        Q_EMIT selector->selectedEntryChanged(selector->entries().at(index));
    }

    // The declaration order below is also the construction order: the tick source needs the clock
    // and timers, and the schedule service needs the repositories, groups, settings and desktop
    // declared above it.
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
    // Declared last and in order of dependence. Members are destroyed in reverse, so the page goes
    // before the model, the model before the event service, and all three before the fakes and
    // services they refer to.
    std::unique_ptr<CalendarEventService> m_events;
    std::unique_ptr<CalendarViewModel> m_model;
    std::unique_ptr<CalendarPageView> m_page;
};

} // namespace

TEST_F(CalendarPageViewTest, ModesAndNavigationWithinTwoWeeks)
{
    // Any stored mode but "week" is day: step one day, the title names today.
    settings.set(CalendarSettings::mode, QStringLiteral("month"));
    // This first page() call builds the page, so the mode must already be stored by now. The
    // unknown value "month" falls back to day mode.
    EXPECT_EQ(page().mode(), CalendarMode::day);
    EXPECT_TRUE(page().dayView()->isVisible());
    EXPECT_FALSE(page().weekView()->isVisible());
    EXPECT_TRUE(title().startsWith(QStringLiteral("Today · Tuesday"))) << qPrintable(title());
    EXPECT_FALSE(child<ButtonView>(CalendarIds::today)->isEnabled());
    QTest::mouseClick(child<QAbstractButton>(CalendarIds::next), Qt::LeftButton);
    EXPECT_EQ(model().state().dayOffset, 1);
    EXPECT_TRUE(title().startsWith(QStringLiteral("Tomorrow · "))) << qPrintable(title());

    chooseMode(1);
    EXPECT_EQ(settings.get(CalendarSettings::mode), QStringLiteral("week"));
    EXPECT_TRUE(page().weekView()->isVisible());
    EXPECT_TRUE(title().startsWith(QStringLiteral("This week · "))) << qPrintable(title());

    // A week at a time, stopping at two weeks either side of today.
    struct Step
    {
        const QString& button;
        qint64 offset;
        bool previousEnabled;
        bool nextEnabled;
    };
    // Each row starts where the one before ended, so their order matters. The day step above left
    // offset 1: one week on gives 8, the next would give 15 and is held at 14, and going back
    // gives 7, 0, -7 and -14. At either limit the button pointing outwards is disabled while the
    // other stays enabled.
    const Step steps[] = {
        { CalendarIds::next, 8, true, true },
        { CalendarIds::next, 14, true, false },
        { CalendarIds::next, 14, true, false }, // disabled: nothing moves
        { CalendarIds::previous, 7, true, true },
        { CalendarIds::previous, 0, true, true },
        { CalendarIds::previous, -7, true, true },
        { CalendarIds::previous, -14, false, true },
    };
    for (const Step& step : steps) {
        QTest::mouseClick(child<QAbstractButton>(step.button), Qt::LeftButton);
        EXPECT_EQ(model().state().dayOffset, step.offset) << qPrintable(step.button);
        EXPECT_EQ(child<QAbstractButton>(CalendarIds::previous)->isEnabled(), step.previousEnabled);
        EXPECT_EQ(child<QAbstractButton>(CalendarIds::next)->isEnabled(), step.nextEnabled);
    }
    EXPECT_FALSE(title().startsWith(QStringLiteral("This week"))) << qPrintable(title());
    QTest::mouseClick(child<ButtonView>(CalendarIds::today), Qt::LeftButton);
    EXPECT_EQ(model().state().dayOffset, 0);

    // A day header opens that day in day mode; a day beyond two weeks keeps the shown day.
    QList<QAbstractButton*> headers = page().weekView()->dayHeaders();
    // Stops here on a wrong count, because the index used next would be out of range on a shorter
    // list.
    ASSERT_EQ(headers.size(), 7);
    // Headers count from Monday at index 0, so index 4 is Friday, three days after Tuesday, hence
    // offset 3.
    QTest::mouseClick(headers.at(4), Qt::LeftButton); // Friday
    EXPECT_EQ(model().state().dayOffset, 3);
    EXPECT_EQ(page().mode(), CalendarMode::day);
    // Seventeen days lies past the limit of 14, so the request is dropped whole. It isn't clamped
    // to 14, and the offset stays 3.
    model().openDay(weekAt(3, 0, 0).addDays(17));
    EXPECT_EQ(model().state().dayOffset, 3);
    EXPECT_EQ(page().mode(), CalendarMode::day);
}

TEST_F(CalendarPageViewTest, WeekHeadersBeyondTwoWeeksAreDisabled)
{
    settings.set(CalendarSettings::mode, QStringLiteral("week"));
    model().setDayOffset(14); // Tuesday 16 March: the week runs to Sunday 21, 19 days away
    const QList<QAbstractButton*> headers = page().weekView()->dayHeaders();
    ASSERT_EQ(headers.size(), 7);
    // Monday 15 March is 13 days from today and still within reach, so the limit applies to each
    // header's own day and not to the week as a whole.
    EXPECT_TRUE(headers.at(0)->isEnabled());
    EXPECT_FALSE(headers.at(6)->isEnabled());
}

TEST_F(CalendarPageViewTest, TheCalendarsMenuRemembersWhatIsShown)
{
    CalendarCalendarsMenu* button = child<CalendarCalendarsMenu>(CalendarIds::calendarsMenu);
    QMenu& menu = *button->menu();
    EXPECT_EQ(menuTexts(menu),
        QStringList({ QStringLiteral("[Local]"), QStringLiteral("Home on"), QStringLiteral("Team on"),
            QStringLiteral("[Office]"), QStringLiteral("Work on"), QStringLiteral("--"),
            QStringLiteral("Show Calendar Events on") }));

    // setChecked() emits toggled but not triggered, so the setting is written only if the menu
    // reacts to the check state itself. The stored list holds the calendar's id "team", not its
    // title "Team".
    menuAction(menu, QStringLiteral("Team"))->setChecked(false);
    EXPECT_EQ(settings.get(CalendarSettings::hiddenCalendars), QStringList({ QStringLiteral("team") }));
    // Asks the button for its menu and looks the entry up again, so the check reads what the menu
    // holds after the change and doesn't depend on an action pointer taken before it.
    EXPECT_FALSE(menuAction(*button->menu(), QStringLiteral("Team"))->isChecked());

    // A new service over the same settings (a restart) hides the same calendar.
    platform::testing::FakeCalendarReader otherReader;
    otherReader.access = CalendarAccess::granted;
    otherReader.storedCalendars = reader.storedCalendars;
    // Given a reader of its own with the same calendars, so the two services share nothing about
    // calendars but the settings. The hidden id can therefore only have come from there.
    CalendarEventService restarted(otherReader, *sessions.hub, settings);
    EXPECT_EQ(restarted.hiddenCalendarIds(), QSet<QString>({ QStringLiteral("team") }));

    menuAction(*button->menu(), QStringLiteral("Team"))->setChecked(true);
    EXPECT_TRUE(settings.get(CalendarSettings::hiddenCalendars).isEmpty());

    // Switching events off as a whole is remembered too, and says nothing is amiss.
    menuAction(*button->menu(), QStringLiteral("Show Calendar Events"))->setChecked(false);
    EXPECT_FALSE(settings.get(CalendarSettings::eventsShown));
    EXPECT_FALSE(model().state().showsEvents);
    EXPECT_TRUE(child<NoticeLineView>(CalendarIds::accessLine)->isHidden());
}

TEST_F(CalendarPageViewTest, AccessStatesEachSayWhy)
{
    struct Case
    {
        CalendarAccess access;
        QList<platform::EventCalendar> calendars;
        QString firstMenuEntry;
        QString line;
    };
    // Copied before the loop, since the loop overwrites the reader's list and the last case needs
    // the original calendars back.
    const QList<platform::EventCalendar> some = reader.storedCalendars;
    const Case cases[] = {
        { CalendarAccess::notAsked, {}, QStringLiteral("Connect Your Calendars…"),
            QStringLiteral("Your calendars aren't connected") },
        { CalendarAccess::denied, {}, QStringLiteral("Set Up Calendar Access in Settings…"),
            QStringLiteral("The calendar service can't be reached") },
        { CalendarAccess::granted, {}, QString(), QStringLiteral("No calendars are set up") },
        { CalendarAccess::granted, some, QStringLiteral("Local"), QString() },
    };
    for (const Case& c : cases) {
        reader.access = c.access;
        reader.storedCalendars = c.calendars;
        // The fake was changed in place, so the service has to read it again before the line and
        // the menu can show the new state.
        events().reload();
        auto* line = child<NoticeLineView>(CalendarIds::accessLine);
        // An empty expected line means the notice must be hidden. The text check after it then
        // passes for whatever text is left, because every string starts with an empty one.
        // isHidden() asks about the line itself, whatever its parents' visibility.
        EXPECT_EQ(line->isHidden(), c.line.isEmpty()) << int(c.access);
        EXPECT_TRUE(line->text().startsWith(c.line)) << qPrintable(line->text());
        QMenu& menu = *child<CalendarCalendarsMenu>(CalendarIds::calendarsMenu)->menu();
        const QStringList texts = menuTexts(menu);
        EXPECT_EQ(texts.last(), QStringLiteral("Show Calendar Events on"));
        // With access granted but no calendars there is neither a prompt nor a section title, so
        // the menu opens with the untitled separator above the events switch.
        if (c.firstMenuEntry.isEmpty())
            EXPECT_EQ(texts.first(), QStringLiteral("--"));
        else
            EXPECT_TRUE(texts.first().contains(c.firstMenuEntry)) << qPrintable(texts.join(u'|'));
    }

    // Where nothing can prompt, the menu sends the user to the calendars' settings.
    reader.access = CalendarAccess::denied;
    events().reload();
    child<CalendarCalendarsMenu>(CalendarIds::calendarsMenu)->menu()->actions().first()->trigger();
    EXPECT_EQ(navigator.settingsOpened, 1);
}

TEST_F(CalendarPageViewTest, AFailedReadHasItsOwnLineAndTryAgainRecovers)
{
    reader.storedEvents = { eventAt(QStringLiteral("w"), weekAt(3, 9, 0), weekAt(3, 10, 0),
        QStringLiteral("Standup"), QStringLiteral("work")) };
    // Two of the three calendars fail, and the stored event belongs to the third, "work". That
    // sets a partial failure apart from a failure of the whole store, tested further down, which
    // leaves no events.
    reader.failingCalendarIds = { QStringLiteral("home"), QStringLiteral("team") };
    page();
    run(model().reload(page().now()));
    auto* line = child<NoticeLineView>(CalendarIds::accessLine);
    auto* retry = child<ButtonView>(CalendarIds::retryEvents);
    EXPECT_FALSE(line->isHidden());
    // Both failing calendars named, in the program language's way of listing.
    EXPECT_EQ(line->text(),
        QStringLiteral("The events of %1 can't be read right now.")
            .arg(wordingLocale().createSeparatedList({ QStringLiteral("Home"), QStringLiteral("Team") })));
    EXPECT_FALSE(retry->isHidden());
    EXPECT_EQ(model().state().events.size(), 1); // the readable calendar's event stays

    reader.failingCalendarIds.clear();
    reader.storeFails = true;
    // The checks follow the click with no event loop run in between, so the retry has to finish
    // within the click. The line and the button are the same widgets throughout: the page changes
    // their text and visibility and doesn't replace them.
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(reader.retryCount, 1);
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Your calendars can't be read right now")))
        << qPrintable(line->text());
    EXPECT_TRUE(model().state().events.isEmpty());

    reader.storeFails = false;
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_TRUE(line->isHidden());
    EXPECT_EQ(model().state().events.size(), 1);

    // Other lines offer no retry: there is nothing to read again.
    reader.access = CalendarAccess::denied;
    events().reload();
    EXPECT_FALSE(line->isHidden());
    EXPECT_TRUE(retry->isHidden());
}

TEST_F(CalendarPageViewTest, TheWeekDrawsOpensAndSkipsThroughTheScheduleService)
{
    settings.set(CalendarSettings::mode, QStringLiteral("week"));
    // One hour from 14:00 on Wednesday and Friday. Two days are needed so that, once Wednesday is
    // skipped, there is a later start in the same week to find.
    const SessionSchedule schedule = makeSchedule({ wednesday, friday }, 14 * 60, 60, group.id);
    schedules.save(schedule);
    reader.storedEvents = { eventAt(QStringLiteral("standup"), weekAt(4, 9, 0), weekAt(4, 9, 30)) };
    page();
    events().reload();
    // Works off pending events, posted layout requests among them, before column and tile
    // rectangles are read. The clicks below are aimed by those rectangles.
    QCoreApplication::processEvents();

    // Drawing in Thursday's column proposes a schedule on Thursday, whatever day is shown.
    const QRectF thursday = grid().columnRect(3);
    const CalendarWeek::Scale scale = grid().scale();
    // The drag runs from 10:05 to 11:50 but the proposal is 10:00 with 105 minutes, that is 10:00
    // to 11:45, so both ends land on quarter hours. Column 3 is Thursday because columns count
    // from Monday at 0, while the weekday set holds 5 because weekdays count from Sunday at 1.
    const QPoint from(int(thursday.center().x()), int(thursday.top() + scale.yOfMinute(10 * 60 + 5)));
    const QPoint to(from.x(), int(thursday.top() + scale.yOfMinute(11 * 60 + 50)));
    QTest::mousePress(&grid(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&grid(), to);
    // Checked between move and release, while the drawing is still in progress; the release is
    // what hands it to the navigator.
    ASSERT_TRUE(grid().drawing().has_value());
    QTest::mouseRelease(&grid(), Qt::LeftButton, {}, to);
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].weekdays, QSet<qint64>({ 5 }));
    EXPECT_EQ(navigator.editors[0].startMinute, 10 * 60);
    EXPECT_EQ(navigator.editors[0].durationMinutes, 105);

    // Yesterday's column takes no drawing.
    const QRectF monday = grid().columnRect(0);
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, monday.center().toPoint());
    EXPECT_EQ(navigator.editors.size(), 1);

    // A schedule's tile opens its editor; the event's tile opens nothing.
    const QString wednesdayId = CalendarItem::scheduleItemId(schedule.id, weekAt(4, 14, 0));
    const QRectF tile = grid().tileRect(wednesdayId);
    ASSERT_FALSE(tile.isEmpty());
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, tile.center().toPoint());
    ASSERT_EQ(navigator.editors.size(), 2);
    EXPECT_EQ(navigator.editors[1].id, schedule.id);
    const QRectF event = grid().tileRect(CalendarItem::eventItemId(reader.storedEvents[0].id));
    ASSERT_FALSE(event.isEmpty());
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, event.center().toPoint());
    EXPECT_EQ(navigator.editors.size(), 2);

    // Skipping Wednesday's occurrence from its menu stores the same key the schedule service keeps,
    // so a restarted service still skips it; unskipping takes it back.
    const auto actionOf = [&](const QString& id) -> std::function<void()> {
        const CalendarDay day = grid().days().at(2);
        for (const CalendarItem& item : day.schedules) {
            if (item.id != wednesdayId)
                continue;
            for (const CalendarAction& action : model().actions(item, sessions.clock->now())) {
                if (action.id == id)
                    return action.perform;
            }
        }
        return {};
    };
    const auto statusOnWednesday = [&] {
        for (const CalendarItem& item : grid().days().at(2).schedules) {
            if (item.id == wednesdayId)
                return item.status;
        }
        // Reached when the item is gone. "passed" equals neither of the statuses expected below,
        // so a missing item fails the check.
        return CalendarItem::Status::passed;
    };
    auto skip = actionOf(QStringLiteral("skip"));
    ASSERT_TRUE(skip);
    skip();
    EXPECT_EQ(statusOnWednesday(), CalendarItem::Status::skipped);
    // Reads the skipped starts straight from the settings, without going through the running
    // service. With Wednesday 14:00 among them, the next start after Tuesday noon is Friday 14:00.
    const auto stored = ScheduleService::loadSkipped(sessions.clock->now(), settings);
    EXPECT_TRUE(stored.value(schedule.id).contains(weekAt(4, 14, 0)));
    EXPECT_EQ(schedules.nextUnskippedStart(schedule, weekAt(3, 12, 0)), weekAt(6, 14, 0));

    auto unskip = actionOf(QStringLiteral("unskip"));
    ASSERT_TRUE(unskip);
    unskip();
    EXPECT_EQ(statusOnWednesday(), CalendarItem::Status::upcoming);
    EXPECT_TRUE(ScheduleService::loadSkipped(sessions.clock->now(), settings).value(schedule.id).isEmpty());
}

TEST_F(CalendarPageViewTest, WithoutGroupsTheButtonMakesAGroupFirst)
{
    // Builds the page while the group still exists, so the removal below has to reach a page that
    // is already open.
    EXPECT_EQ(child<ButtonView>(CalendarIds::newSchedule)->isVisible(), true);
    for (const AppGroup& stored : appGroups->groups())
        appGroups->remove(stored);
    ASSERT_TRUE(appGroups->groups().isEmpty());
    // The button's id can occur more than once on the page, so all matches are fetched and the one
    // on screen is clicked. child() might return a hidden one.
    QList<ButtonView*> buttons = page().findChildren<ButtonView*>(CalendarIds::newSchedule);
    ButtonView* shown = nullptr;
    for (ButtonView* button : buttons) {
        if (button->isVisible())
            shown = button;
    }
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown, Qt::LeftButton);
    EXPECT_EQ(navigator.newGroupEditors.size(), 1);
    EXPECT_TRUE(navigator.editors.isEmpty());
}

TEST_F(CalendarPageViewTest, DayAndMonthNamesAreWordsOfTheProgramsLanguage)
{
    // The desktop is English while the program is Spanish, so names taken from the default locale
    // and not from the program's language would fail. This local hides the fixture member of the
    // same name.
    EnglishDesktop desktop;
    setCurrentLanguage(AppLanguage::esLatin);
    const QLocale spanish = localeOf(AppLanguage::esLatin);
    // QLocale counts days from Monday = 1, so 2 is Tuesday, unlike the Sunday-first numbers of
    // weekAt().
    const QString martes = spanish.dayName(2);
    const QString marzo = spanish.monthName(3);
    EXPECT_TRUE(title().contains(martes) && title().contains(marzo)) << qPrintable(title());
    CalendarWeekDayCell* stripTuesday = page().dayView()->weekStrip()->cells().at(1);
    EXPECT_TRUE(stripTuesday->accessibleName().contains(martes))
        << qPrintable(stripTuesday->accessibleName());
    chooseMode(1);
    EXPECT_TRUE(title().contains(marzo)) << qPrintable(title());
    QAbstractButton* headerTuesday = page().weekView()->dayHeaders().at(1);
    EXPECT_TRUE(headerTuesday->accessibleName().contains(martes))
        << qPrintable(headerTuesday->accessibleName());

    // Choosing English while the page is open renames what it shows, hidden day view included.
    setCurrentLanguage(AppLanguage::en);
    QCoreApplication::sendPostedEvents(); // to the application, which passes it on to its windows
    QCoreApplication::sendPostedEvents();
    // The header and the strip cell are checked through pointers taken before the language change,
    // so the views must rename these widgets in place and not rebuild them.
    EXPECT_TRUE(title().contains(QStringLiteral("March"))) << qPrintable(title());
    EXPECT_TRUE(headerTuesday->accessibleName().contains(QStringLiteral("Tuesday")))
        << qPrintable(headerTuesday->accessibleName());
    EXPECT_TRUE(stripTuesday->accessibleName().contains(QStringLiteral("Tuesday")))
        << qPrintable(stripTuesday->accessibleName());
}

TEST_F(CalendarPageViewTest, TheMenuShowsCalendarNamesAsTheyAre)
{
    reader.storedCalendars
        = { { QStringLiteral("fam"), QStringLiteral("Kids & School"), QStringLiteral("Home & Garden") } };
    QMenu& menu = *child<CalendarCalendarsMenu>(CalendarIds::calendarsMenu)->menu();
    QAction* section = menu.actions().first();
    ASSERT_TRUE(section->isSeparator());
    // iconText() derives from text() with shortcut marks removed and "&&" reduced to "&". It
    // equals the plain name only if the menu doubled the ampersand in text().
    EXPECT_EQ(section->iconText(), QStringLiteral("Home & Garden"));
    QAction* toggle = menu.findChild<QAction*>(QStringLiteral("fam"));
    ASSERT_NE(toggle, nullptr);
    // What the menu draws: an "&" is no shortcut mark that would swallow itself and underline the next
    // letter.
    EXPECT_EQ(toggle->iconText(), QStringLiteral("Kids & School"));
    EXPECT_TRUE(QKeySequence::mnemonic(toggle->text()).isEmpty());
    toggle->setChecked(false);
    EXPECT_EQ(settings.get(CalendarSettings::hiddenCalendars), QStringList({ QStringLiteral("fam") }));
}

// The minute is the model's, which outlives the page: a page closed while on screen stops it.
TEST_F(CalendarPageViewTest, ThePageTicksOnlyWhileItIsShown)
{
    page();
    EXPECT_TRUE(ticks.isTicking());
    page().hide();
    EXPECT_FALSE(ticks.isTicking());
    page().show();
    // Confirms that ticking is on again, since the last check would prove nothing if it had
    // already stopped before the page was destroyed.
    ASSERT_TRUE(ticks.isTicking());
    destroyPage();
    EXPECT_FALSE(ticks.isTicking());
}
