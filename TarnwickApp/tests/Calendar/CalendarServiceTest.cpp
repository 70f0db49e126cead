/*
 * Checks the calendar from its reader up to its view model, with real schedule, session, app-group
 * and event services running on fake stores, clock, timers and navigator. A test prepares the
 * reader, settings or clock first and then asks the fixture for the event service or the model,
 * because both read their starting state when they are built. From there it changes a service,
 * announces a reader change or fires the manual timers, and reads the result from the model's
 * state. Actions that leave the calendar, such as opening an editor or the system settings, show
 * up as counts and lists on the fake navigator. Dates come from weekAt, whose first argument is
 * one more than the day in March: 2 is Monday 1 March, 3 is Tuesday 2 March and 9 is Monday 8
 * March.
 */
#include "../Sessions/SessionHarness.h"
#include "CalendarTestSupport.h"
#include "Platform/Calendar/CalendarEvent.h"
#include "Platform/Calendar/CalendarReader.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "Platform/testing/FakeDesktopState.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Calendar/CalendarDayTarget.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Calendar/CalendarSettings.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Schedules/ScheduleError.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeAppGroupRepository.h"
#include "TarnwickApp/testing/FakeCalendarNavigator.h"
#include "TarnwickApp/testing/FakeScheduleSeams.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/TickSource.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using platform::CalendarAccess;
using platform::EventCalendar;
using RowKind = CalendarEventsRow::Kind;

namespace {

// The calendar over the real schedule, session and app-group services on fakes, in UTC, on Tuesday
// 2 March 2027 at noon.
class CalendarTest : public TempDirTest
{
public:
    // Runs after the members below are constructed, so it may set the clock and load the groups,
    // but it leaves the event service and the model unbuilt. A test body can therefore still
    // change what those two read at their start.
    CalendarTest()
    {
        sessions.clock->set(weekAt(3, 12, 0));
        appGroups->load();
        // The fields are id, name and account. Home has no account, which puts it before Work once
        // the service has sorted them, although it is stored second.
        reader.storedCalendars
            = { { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("me@example.org") },
                  { QStringLiteral("home"), QStringLiteral("Home"), QString() } };
    }

    // Builds the service on the first call and returns the same one afterwards. Settings and
    // reader access meant for its start must be in place before that call; a later change reaches
    // it through a change notice or an access sync.
    CalendarEventService& events()
    {
        if (!m_events)
            m_events = std::make_unique<CalendarEventService>(reader, *sessions.hub, settings);
        return *m_events;
    }

    CalendarViewModel& model()
    {
        // Building the model also builds the event service through events(), so both starting
        // points are fixed by the first call. Later calls return the same model with whatever
        // state the test has given it.
        if (!m_model) {
            m_model = std::make_unique<CalendarViewModel>(
                CalendarViewModel::Collaborators { schedules, *sessions.service, *sessions.repository,
                    *appGroups, events(), navigator, settings, *sessions.clock, ticks },
                [] { return utcCalendar(); });
        }
        return *m_model;
    }

    // Saves through the service and not straight into the repository, so whatever follows app
    // groups hears of it. The returned group carries the id that schedules refer to.
    AppGroup addGroup(const QString& name = QStringLiteral("Social"))
    {
        AppGroup group = blockGroup(name);
        appGroups->save(group);
        return group;
    }

    QDateTime now() const { return sessions.clock->now(); }

    // The order of these members matters: they are constructed from top to bottom, and the
    // services further down take the hub, clock, repositories and timers declared above them.
    SessionHarness sessions;
    fakes::FakeAppGroupRepository groupRepository;
    std::unique_ptr<AppGroupService> appGroups
        = std::make_unique<AppGroupService>(groupRepository, *sessions.hub, *sessions.clock);
    fakes::FakeScheduleRepository scheduleRepository;
    fakes::FakeScheduleWaking waker;
    Settings settings { path(QStringLiteral("settings.ini")) };
    platform::FakeDesktopState desktop;
    // Shared by the tick source and the schedule service, so fireAll() reaches the timers of both.
    // Time moves in two steps: set or advance the clock, then fire the timers.
    ManualTimerFactory timers;
    TickSource ticks { *sessions.clock, timers };
    // The empty callback drops any error the schedule service hands to it. The calendar callback
    // fixes the days to UTC, the same calendar the model gets, so both agree on where a day
    // begins.
    ScheduleService schedules { { scheduleRepository, *sessions.service, *appGroups, waker, *sessions.hub,
                                    settings, desktop, *sessions.clock, timers },
        [](const std::exception_ptr&) {}, [] { return utcCalendar(); } };
    platform::testing::FakeCalendarReader reader;
    fakes::FakeCalendarNavigator navigator;

private:
    // Declared last so that they are destroyed first: the model goes, then the event service it
    // was built on, then the services and fakes above.
    std::unique_ptr<CalendarEventService> m_events;
    std::unique_ptr<CalendarViewModel> m_model;
};

} // namespace

// The reader -------------------------------------------------------------------------------------------

TEST(CalendarReaderTest, OccurrenceIdsAndCalendarOrder)
{
    const QDateTime start = weekAt(2, 9, 0);
    EXPECT_EQ(platform::CalendarEvent::occurrenceId(QStringLiteral("abc"), start),
        QStringLiteral("abc-%1").arg(start.toSecsSinceEpoch()));
    // Three days of a daily event: one prefix, three ids.
    QSet<QString> ids;
    // The starts lie 86,400 seconds apart, so the suffix differs although the event id is the
    // same. Without the start in the id, the days of a repeating event would collapse into one
    // entry of the set.
    for (int day = 0; day < 3; ++day)
        ids.insert(platform::CalendarEvent::occurrenceId(QStringLiteral("daily"), start.addDays(day)));
    EXPECT_EQ(ids.size(), 3);
    // 1.5 s before 1970 truncates toward zero: "-1".
    EXPECT_EQ(platform::CalendarEvent::occurrenceId(
                  QStringLiteral("old"), QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC)),
        QStringLiteral("old--1"));

    // Calendars without an account come first, then come account and name. Within account Z the
    // expected order is B, a, b, because upper-case letters sort before lower-case ones in a plain
    // character comparison; ignoring case would bring a to the front.
    QList<EventCalendar> calendars { { QStringLiteral("1"), QStringLiteral("b"), QStringLiteral("Z") },
        { QStringLiteral("2"), QStringLiteral("a"), QStringLiteral("Z") },
        { QStringLiteral("3"), QStringLiteral("z"), QString() },
        { QStringLiteral("4"), QStringLiteral("B"), QStringLiteral("Z") } };
    EventCalendar::sort(calendars);
    QStringList order;
    for (const EventCalendar& c : calendars)
        order << c.id;
    EXPECT_EQ(order,
        (QStringList { QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1") }));
}

TEST(CalendarReaderTest, NothingWithoutAccessOrForAnEmptyRange)
{
    platform::testing::FakeCalendarReader reader;
    reader.storedCalendars = { { QStringLiteral("work"), QStringLiteral("Work"), QString() } };
    reader.storedEvents = { eventAt(QStringLiteral("e"), weekAt(2, 9, 0), weekAt(2, 10, 0)) };
    // The stored calendar and event stay the same for both states, so the empty answers come from
    // the missing access and not from missing data. Not asked and denied behave alike here.
    for (const CalendarAccess access : { CalendarAccess::notAsked, CalendarAccess::denied }) {
        reader.access = access;
        EXPECT_TRUE(reader.calendars().isEmpty());
        EXPECT_TRUE(run(reader.events(weekAt(2, 0, 0), weekAt(3, 0, 0))).events.isEmpty());
    }
    reader.access = CalendarAccess::granted;
    EXPECT_EQ(run(reader.events(weekAt(2, 0, 0), weekAt(3, 0, 0))).events.size(), 1);
    // Start and end are the same moment, so the range is empty and gives nothing even with access
    // granted.
    EXPECT_TRUE(run(reader.events(weekAt(2, 0, 0), weekAt(2, 0, 0))).events.isEmpty());
}

// The event service ------------------------------------------------------------------------------------

TEST_F(CalendarTest, ServiceStartsFromTheStoreAndPersistsHiddenCalendarsSorted)
{
    // This id belongs to no calendar the reader knows. The service must keep it in the hidden set
    // all the same, so that a calendar which is absent for a while does not come back shown.
    settings.set(CalendarSettings::hiddenCalendars, QStringList { QStringLiteral("gone") });
    reader.access = CalendarAccess::granted;
    CalendarEventService& service = events();
    EXPECT_EQ(service.access(), CalendarAccess::granted);
    EXPECT_EQ(service.calendars().size(), 2);
    EXPECT_EQ(service.calendars()[0].id, QStringLiteral("home")); // no account orders first
    EXPECT_EQ(service.hiddenCalendarIds(), QSet<QString> { QStringLiteral("gone") });
    // Construction itself accounts for the first revision, which is why the counts in these tests
    // start from 1 and not from 0.
    EXPECT_EQ(service.revision(), 1);
    EXPECT_EQ(reader.observeCount, 1);

    QSignalSpy hidden(&service, &CalendarEventService::hiddenCalendarIdsChanged);
    service.setCalendarShown(false, QStringLiteral("work"));
    service.setCalendarShown(false, QStringLiteral("work")); // again: still announced and bumped
    service.setCalendarShown(false, QStringLiteral("b-cal"));
    // Showing a calendar that was not hidden leaves the set as it is but still counts as a call.
    // Four calls give four signals and take the revision from 1 to 5.
    service.setCalendarShown(true, QStringLiteral("never-hidden"));
    EXPECT_EQ(hidden.count(), 4);
    EXPECT_EQ(service.revision(), 5);
    // The list is written in sorted order, not in the order of the calls: work was hidden before
    // b-cal but is stored after it. The unknown id from the start survives the rewrite.
    EXPECT_EQ(settings.get(CalendarSettings::hiddenCalendars),
        (QStringList { QStringLiteral("b-cal"), QStringLiteral("gone"), QStringLiteral("work") }));

    // Both events fall in the range. The first takes the default calendar, work, which is hidden
    // by now, so the service filters it out and returns the one from home.
    reader.storedEvents
        = { eventAt(QStringLiteral("w"), weekAt(2, 9, 0), weekAt(2, 10, 0), QStringLiteral("W")),
              eventAt(QStringLiteral("h"), weekAt(2, 9, 0), weekAt(2, 10, 0), QStringLiteral("H"),
                  QStringLiteral("home")) };
    const auto shown = run(service.events(weekAt(1, 0, 0), weekAt(9, 0, 0)));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].calendarId, QStringLiteral("home"));
}

TEST_F(CalendarTest, ServiceReadsAWrongStoredValueAsNothingHidden)
{
    // Writes a number under the raw name, past the typed setter, where a list of strings is
    // expected. It has to happen before events() builds the service, since that is when the value
    // is read.
    settings.setValue(QString::fromUtf8(CalendarSettings::hiddenCalendars.name), 42);
    EXPECT_TRUE(events().hiddenCalendarIds().isEmpty());
}

TEST_F(CalendarTest, ServiceReloadsOnAChangeNoticeAndAnnouncesOnlyRealChanges)
{
    reader.access = CalendarAccess::granted;
    CalendarEventService& service = events();
    QSignalSpy calendars(&service, &CalendarEventService::calendarsChanged);
    QSignalSpy revision(&service, &CalendarEventService::revisionChanged);
    // Nothing differs in the reader, so the calendar list is not announced. The revision still
    // goes from 1 to 2, because events may have changed and those who show them must load again.
    reader.announceChange();
    EXPECT_EQ(calendars.count(), 0);
    EXPECT_EQ(revision.count(), 1);
    // Now the list really is shorter, so the calendars are announced once, and the second notice
    // takes the revision to 3.
    reader.storedCalendars.removeLast();
    reader.announceChange();
    EXPECT_EQ(calendars.count(), 1);
    EXPECT_EQ(service.revision(), 3);

    // Losing access empties the calendars but keeps the hidden ones.
    service.setCalendarShown(false, QStringLiteral("work"));
    // The fake's access is changed silently; the service takes it in with the notice that follows.
    // The hidden set is the user's choice and does not depend on access, so it must outlive the
    // loss.
    reader.access = CalendarAccess::denied;
    reader.announceChange();
    EXPECT_TRUE(service.calendars().isEmpty());
    EXPECT_EQ(service.hiddenCalendarIds().size(), 1);
}

TEST_F(CalendarTest, AccessRequestsReportTheirOutcome)
{
    struct Case
    {
        CalendarAccess after;
        const char* result;
        bool featureUsed;
    };
    // An answer that leaves the state at notAsked is reported as skipped, not as denied. Granting
    // is the one outcome that also sends an event besides permission_result.
    const Case cases[] = { { CalendarAccess::granted, "granted", true },
        { CalendarAccess::denied, "denied", false }, { CalendarAccess::notAsked, "skipped", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        platform::testing::FakeCalendarReader fresh;
        fresh.accessAfterRequest = c.after;
        // A reader and service of its own for each case, so that the access gained in one does not
        // carry over into the next. The analytics sink is still shared.
        CalendarEventService service(fresh, *sessions.hub, settings);
        // The sink keeps the envelopes of the earlier cases. This count marks where the current
        // case begins; without it the feature event of the granted case would be found again in
        // the denied and skipped ones.
        const auto before = sessions.sink->envelopes().size();
        run(service.requestAccess());
        EXPECT_EQ(service.access(), c.after);
        const auto envelopes = sessions.sink->envelopes();
        ASSERT_GT(envelopes.size(), before);
        const AnalyticsParameters parameters = sessions.lastEvent(QStringLiteral("permission_result"));
        EXPECT_EQ(parameters.value(QStringLiteral("permission")), AnalyticsValue(QStringLiteral("calendar")));
        EXPECT_EQ(parameters.value(QStringLiteral("result")), AnalyticsValue(QString::fromLatin1(c.result)));
        EXPECT_EQ(parameters.value(QStringLiteral("source")), AnalyticsValue(QStringLiteral("calendar")));
        const bool featureSent = std::any_of(envelopes.begin() + qsizetype(before), envelopes.end(),
            [](const AnalyticsEnvelope& e) { return e.name != QStringLiteral("permission_result"); });
        EXPECT_EQ(featureSent, c.featureUsed);
    }
}

// The view model ---------------------------------------------------------------------------------------

TEST_F(CalendarTest, DayNavigation)
{
    CalendarViewModel& vm = model();
    QSignalSpy changed(&vm, &CalendarViewModel::stateChanged);
    // Offsets are held within two weeks either way: 0 - 30 stops at -14 instead of being refused.
    vm.shiftDay(-30);
    EXPECT_EQ(vm.state().dayOffset, -14);
    vm.setDayOffset(14);
    const int before = int(changed.count());
    // Already at the upper end, so 14 + 1 stays 14. Since nothing changes, no stateChanged may be
    // sent either.
    vm.shiftDay(1);
    EXPECT_EQ(vm.state().dayOffset, 14);
    EXPECT_EQ(changed.count(), before);

    // Unlike shiftDay, this does not clamp: 14 days back is still in range and gives -14, while 15
    // days back gives no offset at all, which lets a caller tell that the day cannot be shown.
    EXPECT_EQ(CalendarViewModel::offsetOfDay(now().addDays(-14), now(), utcCalendar()), -14);
    EXPECT_EQ(CalendarViewModel::offsetOfDay(now().addDays(-15), now(), utcCalendar()), std::nullopt);

    // A day out of reach falls back to today: the shown offset was 14 and becomes 0. The call also
    // stores day mode and brings up the calendar page. Compare openDay, which keeps the shown day
    // in that case.
    vm.showDay(now().addDays(20));
    EXPECT_EQ(vm.state().dayOffset, 0);
    EXPECT_EQ(settings.get(CalendarSettings::mode), QStringLiteral("day"));
    EXPECT_EQ(navigator.calendarPageShown, 1);
    vm.showDay(now().addDays(3));
    EXPECT_EQ(vm.state().dayOffset, 3);
    // 2 March plus 3 days is 5 March, given as the start of that day and not at the time now()
    // carries.
    EXPECT_EQ(vm.shownDate(now()), weekAt(6, 0, 0));

    // Another page (Home's next schedule) asks for a day through the navigation state.
    ManualTimerFactory pageTimers;
    ViewManager pages(nullptr, pageTimers);
    // Leaves the day as the page's detail instead of calling the model. takeCalendarDayTarget then
    // applies it and clears the detail, so a second take returns false and cannot pull the user
    // back to that day.
    openCalendarOnDay(pages, now().addDays(2));
    EXPECT_EQ(pages.currentPage(), calendarPageId);
    EXPECT_TRUE(takeCalendarDayTarget(pages, vm));
    EXPECT_EQ(vm.state().dayOffset, 2);
    EXPECT_FALSE(pages.currentDetail().hasValue());
    EXPECT_FALSE(takeCalendarDayTarget(pages, vm));
    EXPECT_EQ(vm.state().dayOffset, 2);

    // Weeks start on Monday here: Sunday 7 March belongs to the week of Monday 1 March.
    vm.setDayOffset(5);
    const QList<QDateTime> week = vm.weekDays(now());
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.first(), weekAt(2, 0, 0));
    EXPECT_EQ(week.last(), weekAt(8, 0, 0));
}

// The calendar draws at one minute: read from the clock when it shows, moved on by the shared tick
// only while it is shown, and loading again when a new minute starts a new week.
TEST_F(CalendarTest, TheMinuteMovesWhileShownAndANewWeekLoadsAgain)
{
    reader.access = CalendarAccess::granted;
    // The 25 seconds are cut off: the state holds 12:00 exactly. Building the model does not start
    // the tick; that waits for setShown(true).
    sessions.clock->set(weekAt(3, 12, 0).addSecs(25));
    CalendarViewModel& vm = model();
    EXPECT_EQ(vm.state().now, weekAt(3, 12, 0));
    EXPECT_FALSE(ticks.isTicking());
    const int loaded = reader.fetchCount;

    // The clock moves 40 minutes without a tick, so the state would be stale if showing did not
    // read the clock itself. Showing also loads once, hence one more fetch.
    sessions.clock->set(weekAt(3, 12, 40));
    vm.setShown(true);
    EXPECT_TRUE(ticks.isTicking());
    EXPECT_EQ(vm.state().now, weekAt(3, 12, 40)); // read again on showing
    EXPECT_EQ(reader.fetchCount, loaded + 1);

    QSignalSpy changed(&vm, &CalendarViewModel::stateChanged);
    // The clock goes to 12:40:30 and then, with the second step, to 12:41:00. The tick that stays
    // within 12:40 must not cause a redraw; the one that reaches 12:41 moves the state but stays
    // in the loaded week, so it fetches nothing.
    sessions.clock->advance(30);
    timers.fireAll();
    EXPECT_EQ(changed.count(), 0); // the same minute
    sessions.clock->advance(30);
    timers.fireAll();
    EXPECT_EQ(vm.state().now, weekAt(3, 12, 41));
    EXPECT_EQ(reader.fetchCount, loaded + 1); // the same week

    // Hiding releases the shared tick. With the clock at 18:00, firing the timers leaves the state
    // at 12:41, the last minute that was shown.
    vm.setShown(false);
    EXPECT_FALSE(ticks.isTicking());
    sessions.clock->set(weekAt(3, 18, 0));
    timers.fireAll();
    EXPECT_EQ(vm.state().now, weekAt(3, 12, 41));

    // Sunday night into Monday: the week moves, so the calendar loads it.
    sessions.clock->set(weekAt(8, 23, 59));
    vm.setShown(true);
    ASSERT_EQ(vm.state().week.size(), 7);
    EXPECT_EQ(vm.state().week.first().start, weekAt(2, 0, 0));
    // Taken after setShown(true), which loads by itself. The difference checked below is then the
    // single load caused by midnight.
    const int fetches = reader.fetchCount;
    // From Sunday 7 March 23:59 to Monday 8 March 00:00. The day offset is still 0, so the shown
    // day moves along and remains today, and the week now starts on 8 March.
    sessions.clock->advance(60);
    timers.fireAll();
    EXPECT_EQ(vm.state().now, weekAt(9, 0, 0));
    EXPECT_TRUE(vm.state().day.isToday);
    EXPECT_EQ(vm.state().week.first().start, weekAt(9, 0, 0));
    EXPECT_EQ(reader.fetchCount, fetches + 1);
}

// With no tick in between, the laid-out days follow the services: a session that starts, a schedule
// saved or skipped, a group renamed, a calendar hidden.
TEST_F(CalendarTest, TheDaysFollowTheServicesAtOnce)
{
    reader.access = CalendarAccess::granted;
    const AppGroup group = addGroup();
    schedules.load();
    CalendarViewModel& vm = model();
    const auto titlesOf = [](const CalendarDay& day) {
        QStringList titles;
        for (const CalendarItem& item : day.schedules)
            titles << item.title.value_or(QString());
        return titles;
    };
    // Monday 1 March starts the shown week: Tuesday is its second day.
    const auto shownTuesday = [&] { return vm.state().week.at(1); };

    EXPECT_TRUE(shownTuesday().sessions.isEmpty());
    sessions.start(60);
    EXPECT_EQ(shownTuesday().sessions.size(), 1);
    EXPECT_EQ(vm.state().day.sessions.size(), 1);
    // A knock on the running session changes nothing drawn.
    QSignalSpy changed(&vm, &CalendarViewModel::stateChanged);
    // The assertion that follows proves that the knock reached the session; without it, an
    // unchanged signal count could also mean that nothing had happened.
    sessions.blocking->knock({ QStringLiteral("Chat"), QStringLiteral("com.example.chat") });
    ASSERT_EQ(sessions.service->activeSession()->knocks, 1);
    EXPECT_EQ(changed.count(), 0);

    // 14:00 on Tuesday and Wednesday lies ahead of the clock's noon, so today's occurrence can
    // still be skipped below. The counts run from Monday, which gives 0, 1, 1 and then zeros.
    const SessionSchedule schedule = makeSchedule({ tuesday, wednesday }, 14 * 60, 60, group.id);
    schedules.save(schedule);
    EXPECT_EQ(titlesOf(vm.state().day), QStringList { group.name });
    EXPECT_EQ(vm.state().weekScheduleCounts, (QList<int> { 0, 1, 1, 0, 0, 0, 0 }));
    EXPECT_EQ(vm.state().schedules, schedules.schedules());

    // A copy, since skipping rebuilds the days and the item in the state is replaced. The skipped
    // occurrence stays in the day with its new status but leaves the count, so Tuesday drops to 0
    // while Wednesday keeps its 1.
    CalendarItem occurrence = vm.state().day.schedules.at(0);
    vm.skipOccurrence(occurrence);
    EXPECT_EQ(vm.state().day.schedules.at(0).status, CalendarItem::Status::skipped);
    EXPECT_EQ(vm.state().weekScheduleCounts, (QList<int> { 0, 0, 1, 0, 0, 0, 0 }));

    // The copy keeps the group's id, so saving it renames the existing group. The schedule itself
    // is not saved again; its titles on both days have to follow from the group.
    AppGroup renamed = group;
    renamed.name = QStringLiteral("Renamed");
    appGroups->save(renamed);
    EXPECT_EQ(titlesOf(vm.state().day), QStringList { renamed.name });
    EXPECT_EQ(titlesOf(vm.state().week.at(2)), QStringList { renamed.name });

    // The model takes the id first and the flag second, the reverse of the service's
    // setCalendarShown. The list of calendars is still the full one, so a hidden calendar can be
    // switched on again.
    vm.setCalendarShown(QStringLiteral("work"), false);
    EXPECT_EQ(vm.state().hiddenCalendarIds, QSet<QString> { QStringLiteral("work") });
    EXPECT_EQ(vm.state().calendars, events().calendars());
}

TEST_F(CalendarTest, ModesStepsAndNewSchedulesOnTheShownDay)
{
    addGroup();
    settings.set(CalendarSettings::mode, QStringLiteral("month"));
    CalendarViewModel& vm = model();
    EXPECT_EQ(vm.state().mode, CalendarMode::day); // any stored mode but "week"
    vm.showNext();
    EXPECT_EQ(vm.state().dayOffset, 1);

    vm.setMode(CalendarMode::week);
    EXPECT_EQ(settings.get(CalendarSettings::mode), QStringLiteral("week"));
    EXPECT_EQ(vm.state().mode, CalendarMode::week);
    // A step is seven days in week mode: 1 + 7 = 8, and two steps back give 8 - 14 = -6.
    vm.showNext();
    EXPECT_EQ(vm.state().dayOffset, 8);
    vm.showPrevious();
    vm.showPrevious();
    EXPECT_EQ(vm.state().dayOffset, -6);

    // A day of the week grid opens in day mode; one beyond two weeks keeps the shown day.
    vm.openDay(weekAt(5, 0, 0));
    EXPECT_EQ(vm.state().dayOffset, 2);
    EXPECT_EQ(vm.state().mode, CalendarMode::day);
    vm.setMode(CalendarMode::week);
    vm.openDay(weekAt(3, 0, 0).addDays(17));
    EXPECT_EQ(vm.state().dayOffset, 2);
    EXPECT_EQ(vm.state().mode, CalendarMode::day);

    // The header's button proposes the shown day, from 09:00 on a day that is not today.
    vm.newScheduleOnShownDay();
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].weekdays, QSet<qint64> { 5 }); // Thursday
    EXPECT_EQ(navigator.editors[0].startMinute, 9 * 60);
}

TEST_F(CalendarTest, ReloadLoadsTheWeekAroundTheShownDayAndFollowsChanges)
{
    reader.access = CalendarAccess::granted;
    // The week shown runs from Monday 1 March; the range starts on Sunday 28 February.
    const LockSession sundayEvening = sessionAt(weekAt(1, 22, 0), 60);
    const LockSession saturdayBefore = sessionAt(weekAt(0, 22, 0), 60);
    sessions.repository->sessions = { sundayEvening, saturdayBefore };
    reader.storedEvents = { eventAt(QStringLiteral("w"), weekAt(3, 9, 0), weekAt(3, 10, 0)) };

    CalendarViewModel& vm = model();
    EXPECT_TRUE(vm.state().events.isEmpty()); // nothing before the first reload
    run(vm.reload(now()));
    ASSERT_EQ(vm.state().sessions.size(), 1);
    EXPECT_EQ(vm.state().sessions[0].id, sundayEvening.id);
    EXPECT_EQ(vm.state().events.size(), 1);

    // An edit in the user's calendar application reloads.
    const QString key = vm.reloadKey(now());
    reader.storedEvents.append(eventAt(QStringLiteral("x"), weekAt(4, 9, 0), weekAt(4, 10, 0)));
    reader.announceChange();
    EXPECT_NE(vm.reloadKey(now()), key);
    EXPECT_EQ(vm.state().events.size(), 2);

    // Moving within the week keeps the key; starting a session changes it.
    const QString weekKey = vm.reloadKey(now());
    // Wednesday is in the same Monday week, so no new load is called for. Starting a session does
    // change the key and costs exactly one fetch.
    vm.setDayOffset(1);
    EXPECT_EQ(vm.reloadKey(now()), weekKey);
    const int fetches = reader.fetchCount;
    sessions.start(60);
    EXPECT_NE(vm.reloadKey(now()), weekKey);
    EXPECT_EQ(reader.fetchCount, fetches + 1);

    // Events switched off: the day gets none at once, the next reload empties them.
    vm.setShowsEvents(false);
    EXPECT_EQ(vm.state().eventsRow.kind, RowKind::hidden);
    EXPECT_TRUE(vm.day(weekAt(3, 0, 0), now()).events.isEmpty());
    EXPECT_TRUE(vm.state().events.isEmpty());
    EXPECT_EQ(settings.value(QString::fromUtf8(CalendarSettings::eventsShown.name)).toString(),
        QStringLiteral("false"));

    // A failing store gives no sessions and no error.
    sessions.repository->failEndedSince = true;
    run(vm.reload(now()));
    EXPECT_TRUE(vm.state().sessions.isEmpty());
}

TEST_F(CalendarTest, EventsRowAndConnecting)
{
    reader.access = CalendarAccess::notAsked;
    CalendarViewModel& vm = model();
    EXPECT_EQ(vm.state().eventsRow.kind, RowKind::notConnected);

    reader.accessAfterRequest = CalendarAccess::granted;
    // Access was never asked for, so connecting sends the request. The second field of the row
    // says that no calendar is chosen; it is false here because both calendars are shown.
    vm.connectCalendar();
    EXPECT_EQ(reader.requestCount, 1);
    EXPECT_EQ(vm.state().eventsRow, (CalendarEventsRow { RowKind::connected, false }));
    // With both calendars hidden the row stays connected but reports that none is chosen. Showing
    // one again is enough to clear that.
    events().setCalendarShown(false, QStringLiteral("work"));
    events().setCalendarShown(false, QStringLiteral("home"));
    EXPECT_EQ(vm.state().eventsRow, (CalendarEventsRow { RowKind::connected, true }));
    events().setCalendarShown(true, QStringLiteral("home"));
    EXPECT_FALSE(vm.state().eventsRow.noneChosen);

    // The store went away while the program ran: noticed on activation.
    reader.access = CalendarAccess::denied;
    // No change notice was sent, so the model learns of the lost access through this call. Once
    // access is denied, connectCalendar opens the system settings instead of asking again, and the
    // request count stays at 1.
    vm.syncCalendarAccess();
    EXPECT_EQ(vm.state().eventsRow.kind, RowKind::denied);
    vm.connectCalendar();
    EXPECT_EQ(navigator.settingsOpened, 1);
    EXPECT_EQ(reader.requestCount, 1);
}

// A read that fails is neither "no events" nor "no access": the row says which calendars are missing
// (or that nothing could be read), the rest still show, and trying again reads them all anew.
TEST_F(CalendarTest, AFailedReadIsItsOwnStateUntilARetryReadsAgain)
{
    reader.access = CalendarAccess::granted;
    reader.storedEvents = { eventAt(QStringLiteral("w"), weekAt(3, 9, 0), weekAt(3, 10, 0)),
        eventAt(QStringLiteral("h"), weekAt(3, 11, 0), weekAt(3, 12, 0), QStringLiteral("Gym"),
            QStringLiteral("home")) };
    CalendarViewModel& vm = model();
    run(vm.reload(now()));
    EXPECT_FALSE(vm.state().eventsRow.readFailure.any());
    ASSERT_EQ(vm.state().events.size(), 2);

    // One calendar of two fails: the other's events stay.
    QSignalSpy failureChanged(&events(), &CalendarEventService::readFailureChanged);
    // The change notice makes the service read again. The failure is reported by the calendar's
    // name, Home, not by its id, and the store flag stays off because the other calendar was read.
    reader.failingCalendarIds = { QStringLiteral("home") };
    reader.announceChange();
    EXPECT_EQ(failureChanged.count(), 1);
    EXPECT_EQ(vm.state().eventsRow.kind, RowKind::connected);
    EXPECT_EQ(vm.state().eventsRow.readFailure.calendarNames, QStringList { QStringLiteral("Home") });
    EXPECT_FALSE(vm.state().eventsRow.readFailure.store);
    ASSERT_EQ(vm.state().events.size(), 1);
    EXPECT_EQ(vm.state().events[0].calendarId, QStringLiteral("work"));

    // A failing calendar the user hid is nothing to report.
    events().setCalendarShown(false, QStringLiteral("home"));
    EXPECT_FALSE(vm.state().eventsRow.readFailure.any());
    events().setCalendarShown(true, QStringLiteral("home"));
    EXPECT_TRUE(vm.state().eventsRow.readFailure.any());

    // The whole store fails: no events, and still connected (access is not what failed).
    reader.storeFails = true;
    reader.announceChange();
    EXPECT_EQ(vm.state().eventsRow.kind, RowKind::connected);
    EXPECT_TRUE(vm.state().eventsRow.readFailure.store);
    EXPECT_TRUE(vm.state().events.isEmpty());

    // Trying again while it still fails stays failed; once the store answers, everything is back.
    const int fetches = reader.fetchCount;
    // A retry reaches the reader's own retry as well as fetching once more. While the store still
    // fails, the failure must remain instead of being cleared by the attempt.
    vm.retryEvents();
    EXPECT_EQ(reader.retryCount, 1);
    EXPECT_EQ(reader.fetchCount, fetches + 1);
    EXPECT_TRUE(vm.state().eventsRow.readFailure.store);
    // Both causes are removed before the second retry; with the home calendar still failing, the
    // row would keep reporting it and one event would be missing.
    reader.storeFails = false;
    reader.failingCalendarIds.clear();
    vm.retryEvents();
    EXPECT_FALSE(vm.state().eventsRow.readFailure.any());
    EXPECT_EQ(vm.state().events.size(), 2);

    // Without access nothing failed, whatever the store would do.
    reader.storeFails = true;
    // Denied access takes precedence over a failing store: the row becomes denied and the service
    // drops its failure, so the two states are never shown together here.
    reader.access = CalendarAccess::denied;
    vm.syncCalendarAccess();
    EXPECT_EQ(vm.state().eventsRow.kind, RowKind::denied);
    EXPECT_FALSE(events().readFailure().any());
}

TEST_F(CalendarTest, NewScheduleFromADrawnRange)
{
    // The arguments are the day and the start and end in minutes after midnight. 540 to 545 is a
    // five-minute drag from 09:00, which is raised to the shortest length of 15 minutes.
    model().newSchedule(weekAt(2, 0, 0), 540, 545);
    EXPECT_EQ(navigator.newGroupEditors.size(), 0); // presets count as groups
    ASSERT_EQ(navigator.editors.size(), 1);
    const SessionSchedule drawn = navigator.editors[0];
    EXPECT_EQ(drawn.durationMinutes, 15);
    EXPECT_EQ(drawn.startMinute, 540);
    EXPECT_EQ(drawn.weekdays, QSet<qint64> { monday });
    EXPECT_EQ(drawn.groupId, appGroups->groups().first().id);
    EXPECT_TRUE(drawn.isActive);
    EXPECT_EQ(drawn.createdAt, now());
    EXPECT_FALSE(drawn.lastStartedOccurrence.has_value());
    EXPECT_TRUE(scheduleRepository.schedules.isEmpty()); // the editor decides

    // 630 - 540 = 90 minutes is above the minimum and is kept as drawn. This opens a second
    // editor, so the last one is read.
    model().newSchedule(weekAt(2, 0, 0), 540, 630);
    EXPECT_EQ(navigator.editors.last().durationMinutes, 90);
}

TEST_F(CalendarTest, NewScheduleWithoutGroupsOpensTheGroupEditor)
{
    fakes::FakeAppGroupRepository emptyStore;
    // load() is never called on this service, so it has no groups, not even the presets. The
    // fixture's own service has loaded them, which is why this test builds its own model around
    // the unloaded one.
    AppGroupService unloaded(emptyStore, *sessions.hub, *sessions.clock);
    ASSERT_TRUE(unloaded.groups().isEmpty());
    CalendarViewModel vm({ schedules, *sessions.service, *sessions.repository, unloaded, events(), navigator,
                             settings, *sessions.clock, ticks },
        [] { return utcCalendar(); });
    vm.newSchedule(weekAt(2, 0, 0), 540, 600);
    EXPECT_EQ(navigator.newGroupEditors.size(), 1);
    EXPECT_TRUE(navigator.editors.isEmpty());
}

TEST_F(CalendarTest, MovingSchedules)
{
    const AppGroup group = addGroup();
    schedules.load();
    // Now is Tuesday 12:00.
    SessionSchedule tuesdayOnly = makeSchedule({ tuesday }, 8 * 60, 60, group.id);
    schedules.save(tuesdayOnly);
    SessionSchedule twoDays = makeSchedule({ monday, wednesday }, 18 * 60, 60, group.id);
    schedules.save(twoDays);
    CalendarViewModel& vm = model();

    // Before and after are equal, so this counts as no move: nothing is saved and no question is
    // raised.
    vm.moveSchedule(tuesdayOnly, tuesdayOnly, now());
    EXPECT_FALSE(vm.state().pendingMove.has_value());

    // One weekday and a new time of 14:00 that does not cover now: the move is saved at once,
    // without asking.
    SessionSchedule later = tuesdayOnly;
    later.startMinute = 14 * 60;
    vm.moveSchedule(tuesdayOnly, later, now());
    EXPECT_FALSE(vm.state().pendingMove.has_value());
    EXPECT_EQ(schedules.schedules()[0].startMinute, 14 * 60);

    // 11:30 to 12:30 covers the clock's 12:00, so saving would start blocking right away. The move
    // is held as pending, and the stored schedule keeps 14:00.
    SessionSchedule coveringNow = later;
    coveringNow.startMinute = 11 * 60 + 30;
    vm.moveSchedule(later, coveringNow, now());
    ASSERT_TRUE(vm.state().pendingMove.has_value());
    EXPECT_TRUE(vm.state().pendingMove->startsNow);

    // Moving this schedule changes both Monday and Wednesday, which needs a confirmation even
    // though it does not start now. The new question takes the place of the unanswered one.
    SessionSchedule movedTwo = twoDays;
    movedTwo.startMinute = 19 * 60;
    vm.moveSchedule(twoDays, movedTwo, now());
    ASSERT_TRUE(vm.state().pendingMove.has_value());
    EXPECT_FALSE(vm.state().pendingMove->startsNow);
    EXPECT_EQ(vm.state().pendingMove->groupName, group.name);
    // Confirming is what saves the move: the second schedule goes to 19:00 and the pending move is
    // cleared.
    vm.confirmMove(*vm.state().pendingMove);
    EXPECT_FALSE(vm.state().pendingMove.has_value());
    EXPECT_EQ(schedules.schedules()[1].startMinute, 19 * 60);

    // A refused save shows the error and keeps the stored schedule.
    SessionSchedule clash = schedules.schedules()[0];
    clash.weekdays = { monday };
    clash.startMinute = 19 * 60;
    // Despite its name this is a copy of the stored Tuesday 14:00 schedule. It serves as the state
    // before the move and as the value the store must still hold after the refusal.
    SessionSchedule mondayOnly = schedules.schedules()[0];
    vm.moveSchedule(mondayOnly, clash, now());
    ASSERT_EQ(navigator.errors.size(), 1);
    EXPECT_THROW(std::rethrow_exception(navigator.errors[0]), ScheduleError);
    EXPECT_EQ(schedules.schedules()[0], mondayOnly);

    vm.editSchedule(twoDays.id);
    ASSERT_EQ(navigator.editors.size(), 1);
    EXPECT_EQ(navigator.editors[0].id, twoDays.id);
    // An id that matches no schedule opens nothing, so the editor count stays at 1.
    vm.editSchedule(QUuid::createUuid());
    EXPECT_EQ(navigator.editors.size(), 1);
}

TEST_F(CalendarTest, ContextMenus)
{
    const auto ids = [](const QList<CalendarAction>& actions) {
        QStringList list;
        for (const CalendarAction& a : actions)
            list << a.id;
        return list;
    };
    CalendarViewModel& vm = model();
    CalendarItem occurrence = itemAt(weekAt(3, 14, 0), weekAt(3, 15, 0), QStringLiteral("schedule:x"));
    occurrence.scheduleId = QUuid::createUuid();
    using S = CalendarItem::Status;
    // Skipping is offered while the occurrence is still ahead, and taking it back while it is
    // skipped. The other four states have begun or are over, which leaves editing.
    const std::pair<S, QStringList> byStatus[] = {
        { S::upcoming, { QStringLiteral("edit"), QStringLiteral("skip") } },
        { S::skipped, { QStringLiteral("edit"), QStringLiteral("unskip") } },
        { S::live, { QStringLiteral("edit") } },
        { S::completed, { QStringLiteral("edit") } },
        { S::missed, { QStringLiteral("edit") } },
        { S::endedEarly, { QStringLiteral("edit") } },
    };
    for (const auto& [status, expected] : byStatus) {
        occurrence.status = status;
        EXPECT_EQ(ids(vm.actions(occurrence, now())), expected) << int(status);
    }
    // A skipped occurrence that has begun cannot be taken back.
    CalendarItem begun = occurrence;
    // Starts at 11:59, one minute before now. The status alone would offer unskip, so this checks
    // that the start is compared with the time passed in.
    begun.start = now().addSecs(-60);
    begun.status = S::skipped;
    EXPECT_EQ(ids(vm.actions(begun, now())), QStringList { QStringLiteral("edit") });

    occurrence.status = S::upcoming;
    const QList<CalendarAction> upcoming = vm.actions(occurrence, now());
    EXPECT_EQ(upcoming[1].title, QStringLiteral("Skip Today"));
    // Running the action skips the occurrence in the schedule service, which is looked up by
    // schedule id and exact start. The id is a random one, so a skip is recorded without a stored
    // schedule behind it.
    upcoming[1].perform();
    EXPECT_TRUE(schedules.isSkipped(*occurrence.scheduleId, occurrence.start));

    // Still carries a schedule id, so it is the kind that empties the menu here. The orphan below
    // has the right kind but no id, and gets no actions either.
    CalendarItem session = occurrence;
    session.kind = CalendarItem::Kind::session;
    EXPECT_TRUE(vm.actions(session, now()).isEmpty());
    CalendarItem orphan = occurrence;
    orphan.scheduleId.reset();
    EXPECT_TRUE(vm.actions(orphan, now()).isEmpty());

    // The slot holds the start and end minute the new schedule should get. An empty slot means
    // that the event offers no schedule at all, just the calendar application.
    struct EventCase
    {
        QDateTime start;
        QDateTime end;
        std::optional<std::pair<int, int>> slot;
    };
    // Slots lie on quarter hours within the day. 14:07 to 14:52 is 847 to 892 and becomes 840 to
    // 885; a five-minute event grows to 15 minutes; 23:55 moves back to 1425 so that 15 minutes
    // fit before midnight; 22:00 to 02:00 is cut at 1440, leaving 120 minutes.
    const EventCase events[] = {
        { weekAt(3, 14, 7), weekAt(3, 14, 52), std::pair { 840, 885 } },
        { weekAt(3, 14, 0), weekAt(3, 14, 5), std::pair { 840, 855 } },
        { weekAt(3, 23, 55), weekAt(4, 0, 0), std::pair { 1425, 1440 } },
        { weekAt(3, 22, 0), weekAt(4, 2, 0), std::pair { 1320, 1440 } },
        { weekAt(3, 9, 0), weekAt(3, 10, 0), std::nullopt }, // over
        { weekAt(3, 0, 0), weekAt(4, 0, 0), std::nullopt }, // a whole day
    };
    const AppGroup group = addGroup();
    for (const EventCase& c : events) {
        CalendarItem event = itemAt(c.start, c.end, QStringLiteral("event:e"));
        event.kind = CalendarItem::Kind::event;
        const QList<CalendarAction> actions = vm.actions(event, now());
        // The calendar action comes last whether or not a schedule is offered, so the schedule
        // action, when there is one, is at index 0.
        ASSERT_EQ(actions.last().id, QStringLiteral("calendar"));
        if (!c.slot) {
            EXPECT_EQ(actions.size(), 1);
            continue;
        }
        ASSERT_EQ(actions.size(), 2);
        actions[0].perform();
        ASSERT_FALSE(navigator.editors.isEmpty());
        EXPECT_EQ(navigator.editors.last().startMinute, c.slot->first);
        EXPECT_EQ(navigator.editors.last().durationMinutes, c.slot->second - c.slot->first);
    }
    // An all-day event on the day the clocks go forward lasts 23 hours, and offers what any other does.
    const UserCalendar berlin { QTimeZone("Europe/Berlin"), Qt::Monday };
    const QDate shortDay(2027, 3, 28);
    platform::CalendarEvent wholeDay = eventAt(QStringLiteral("w"), berlin.startOfDay(shortDay),
        berlin.startOfDay(shortDay.addDays(1)), QStringLiteral("Holiday"));
    wholeDay.isAllDay = true;
    CalendarDay::Inputs inputs;
    inputs.events = { wholeDay };
    const CalendarDay day
        = CalendarDay::make(berlin.startOfDay(shortDay), berlin.startOfDay(shortDay), inputs, berlin);
    ASSERT_EQ(day.allDay.size(), 1);
    EXPECT_EQ(day.allDay[0].start.secsTo(day.allDay[0].end), 23 * 3600);
    // The time passed in is the start of the event, so it is not over. The missing schedule action
    // therefore comes from its being all-day and not from its being past.
    EXPECT_EQ(ids(vm.actions(day.allDay[0], berlin.startOfDay(shortDay))),
        QStringList { QStringLiteral("calendar") });

    // Asking for the actions must not run them. The count of 1 below belongs to the single
    // perform() that follows.
    vm.actions(itemAt(now(), now().addSecs(60), QStringLiteral("event:y")), now());
    CalendarItem event = itemAt(now(), now().addSecs(60));
    event.kind = CalendarItem::Kind::event;
    vm.actions(event, now()).last().perform();
    EXPECT_EQ(navigator.calendarAppOpened, 1);
}

TEST_F(CalendarTest, ActiveSchedulesOfADay)
{
    const AppGroup group = addGroup();
    schedules.load();
    const SessionSchedule a = makeSchedule({ tuesday }, 600, 60, group.id);
    const SessionSchedule b = makeSchedule({ tuesday }, 900, 60, group.id);
    // The last argument makes this schedule inactive, so it does not count although it falls on
    // the same Tuesday.
    const SessionSchedule off = makeSchedule({ tuesday }, 1200, 60, group.id, false);
    for (const SessionSchedule& s : { a, b, off })
        schedules.save(s);
    // The skip has to name the exact start, and 900 minutes after midnight is 15:00.
    schedules.skip(b.id, weekAt(3, 15, 0));
    // Asks about the day, not the moment: the first schedule runs from 10:00 to 11:00, is already
    // over at the clock's noon, and is still returned for a date given as 18:00.
    const QList<SessionSchedule> running = model().activeSchedules(weekAt(3, 18, 0));
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running[0].id, a.id);
}
