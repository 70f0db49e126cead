// The calendar's day view in the gallery: its week strip, now band, timeline and agenda over sample days.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarNowBand.h"
#include "TarnwickApp/Calendar/CalendarSettings.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickApp/Screens/Calendar/CalendarAgendaView.h"
#include "TarnwickApp/Screens/Calendar/CalendarCalendarsMenu.h"
#include "TarnwickApp/Screens/Calendar/CalendarNowBandView.h"
#include "TarnwickApp/Screens/Calendar/CalendarPageView.h"
#include "TarnwickApp/Screens/Calendar/CalendarTimelineView.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekGrid.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekStripView.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekView.h"
#include "TarnwickApp/testing/FakeCalendarNavigator.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/StackView.h"

#include <QMenu>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Builds two families of calendar pictures from one set of sample data for the first week of March
// 2027. dayPicture computes a CalendarDay directly and hands it to the separate strip, band,
// timeline and agenda views. pagePicture instead feeds the data through a sample world and a fake
// calendar reader, so the event service and view model produce what the page shows. The
// registrations at the end choose the day, the mode, the reader's state and the picture size, and
// ignore the gallery context.
UserCalendar galleryCalendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

// 1 March 2027 is a Monday, so day 3 is a Wednesday and days 1 to 7 make up one whole week.
QDateTime onDay(int dayOfMarch, int hour, int minute = 0)
{
    return QDateTime(QDate(2027, 3, dayOfMarch), QTime(hour, minute), QTimeZone::utc());
}

platform::CalendarEvent sampleEvent(
    const QString& title, const QDateTime& start, int minutes, bool allDay = false)
{
    platform::CalendarEvent event;
    // The id is made from title and start together, so events with the same title stay apart as
    // long as their starts differ.
    event.id = platform::CalendarEvent::occurrenceId(title, start);
    event.title = title;
    event.start = start;
    // The end follows from the length, also for all-day events: Carnival passes 1440 minutes and
    // ends at the next midnight.
    event.end = start.addSecs(qint64(minutes) * 60);
    event.isAllDay = allDay;
    event.calendarId = QStringLiteral("work");
    event.calendarName = QStringLiteral("Work");
    return event;
}

// Three groups, four schedules, Monday's sessions, a session running on today's morning schedule and
// the week's events; `crowded` adds overlapping afternoon events; `late` adds night schedules that run to
// midnight and past it.
CalendarDay::Inputs sampleInputs(bool crowded, bool late = false)
{
    const AppGroup social = gallery::group(QStringLiteral("Social media"));
    const AppGroup games
        = gallery::group(QStringLiteral("Games, streaming and everything else that eats the evening away"),
            AppGroupBlockingType::block, 4, 0);
    const AppGroup chat = gallery::group(QStringLiteral("Work chat"));
    CalendarDay::Inputs inputs;
    inputs.groups = { social, games, chat };
    // Weekdays count from Sunday as 1, so 2 to 6 means Monday to Friday and 4 is Wednesday. Times
    // are minutes after midnight, here 9 * 60 for 09:00. The schedule has a name of its own
    // because the running session needs its id.
    const SessionSchedule mornings = gallery::schedule(social, { 2, 3, 4, 5, 6 }, 9 * 60, 90, true, 0);
    inputs.schedules = { mornings, gallery::schedule(games, { 4, 5 }, 19 * 60, 120, true, 1),
        gallery::schedule(chat, { 4 }, 13 * 60, 60, true, 2),
        gallery::schedule(chat, { 2 }, 15 * 60, 45, true, 3) };
    // Starts from a finished session and turns it into a running one by clearing both the end and
    // the outcome. Its start, goal and schedule id match the 09:00 schedule of 90 minutes, which
    // ties it to that block on day 3.
    LockSession running = gallery::endedSession(social, 0, 60, LockSession::Outcome::completed);
    running.startTime = onDay(3, 9, 0);
    running.endTime.reset();
    running.outcome.reset();
    running.goalMinutes = 90;
    running.scheduleId = mornings.id;
    inputs.activeSession = running;
    inputs.sessions = { gallery::endedSession(social, 48, 90, LockSession::Outcome::completed),
        gallery::endedSession(chat, 44, 30, LockSession::Outcome::endedEarly),
        gallery::endedSession(games, 39, 120, LockSession::Outcome::completed) };
    inputs.events = { sampleEvent(QStringLiteral("Standup"), onDay(3, 9, 30), 15),
        sampleEvent(
            QStringLiteral("Design review with the whole product team and guests"), onDay(3, 11, 0), 60),
        sampleEvent(QStringLiteral("Carnival"), onDay(3, 0, 0), 1440, true),
        sampleEvent(QStringLiteral("Dentist"), onDay(4, 8, 0), 45),
        sampleEvent(QStringLiteral("Retro"), onDay(1, 16, 0), 60) };
    if (late) {
        const AppGroup distractions = gallery::group(QStringLiteral("Distractions"));
        inputs.groups << distractions;
        // The first block runs from 22:00 for 120 minutes and ends exactly at midnight. The second
        // starts on Thursday at 23:30 and ends at 00:30 on Friday, so it belongs to two dates.
        inputs.schedules << gallery::schedule(distractions, { 4 }, 22 * 60, 120, true, 8)
                         << gallery::schedule(distractions, { 5 }, 23 * 60 + 30, 60, true, 9);
    }
    if (crowded) {
        // Planning lasts from 14:00 to 15:30 and overlaps each of the other three. Focus ends at
        // 14:05, 1:1 fills 14:30 to 15:00, and Interview starts as 1:1 ends, so at most two of
        // these four run at once.
        inputs.events << sampleEvent(QStringLiteral("Planning"), onDay(3, 14, 0), 90)
                      << sampleEvent(QStringLiteral("1:1"), onDay(3, 14, 30), 30)
                      << sampleEvent(QStringLiteral("Interview"), onDay(3, 15, 0), 60)
                      << sampleEvent(QStringLiteral("Focus"), onDay(3, 13, 45), 20);
        // Starts are 20 minutes apart and each block lasts 45, so up to three overlap: at 16:40
        // the blocks from 16:00 and 16:20 are still running. The last argument takes 4 to 7, clear
        // of the 0 to 3 used above and the 8 and 9 of the late schedules, so both flags can be set
        // together.
        for (int i = 0; i < 4; ++i)
            inputs.schedules << gallery::schedule(
                inputs.groups[i % 3], { 4 }, 16 * 60 + i * 20, 45, true, 4 + i);
    }
    return inputs;
}

// Gives seven cells, Monday to Sunday, for the week that holds the shown day. The shown day and
// today are marked separately and may be different cells.
QList<CalendarWeekDayCell::Look> weekLooks(const CalendarDay& day, const CalendarDay::Inputs& inputs)
{
    QList<CalendarWeekDayCell::Look> looks;
    const QDate shown = day.start.date();
    // Qt numbers Monday as 1, so a Wednesday moves back by 1 - 3 = -2 days.
    const QDate monday = shown.addDays(1 - shown.dayOfWeek());
    const QDate today = gallery::now().date();
    for (int i = 0; i < 7; ++i) {
        const QDate date = monday.addDays(i);
        // Turns Qt's Monday 1 to Sunday 7 into the schedules' Sunday 1 to Saturday 7: Wednesday 3
        // becomes 4, and Sunday 7 becomes 7 % 7 + 1 = 1.
        const qint64 weekday = date.dayOfWeek() % 7 + 1;
        int count = 0;
        for (const SessionSchedule& schedule : inputs.schedules)
            count += schedule.isActive && schedule.weekdays.contains(weekday) ? 1 : 0;
        // Signed distance from today, negative for past days. Beyond 14 days either way the cell
        // gets no offset at all.
        const qint64 offset = today.daysTo(date);
        looks.append({ date, date == shown, date == today,
            std::abs(offset) <= 14 ? std::optional<qint64>(offset) : std::nullopt, count });
    }
    return looks;
}

// Computes one CalendarDay and renders it in all the views, so they agree on the same items and
// the same moment. The returned holder owns the views and has no parent, which leaves the caller
// to own it.
QWidget* dayPicture(int dayOfMarch, bool crowded, bool dragPreview, bool late = false)
{
    const CalendarDay::Inputs inputs = sampleInputs(crowded, late);
    const QDateTime now = gallery::now();
    const CalendarDay day = CalendarDay::make(onDay(dayOfMarch, 12), now, inputs, galleryCalendar());
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(qRound(ThemeSpacing::standard().lg));
    auto* strip = new CalendarWeekStripView(holder);
    strip->render(weekLooks(day, inputs));
    column->addWidget(strip);
    auto* band = new CalendarNowBandView(holder);
    band->render(CalendarNowBand::make(day, now, galleryCalendar()));
    column->addWidget(band);
    auto* timeline = new CalendarTimelineView(holder);
    // Decides which blocks can be dragged by returning the schedule behind an item, or nothing.
    // Only a schedule that is still upcoming and starts after now qualifies. The captures are
    // copies because the timeline keeps the callback after this function has returned.
    timeline->setDraggable([day, now, inputs](const CalendarItem& item) -> std::optional<SessionSchedule> {
        if (item.kind != CalendarItem::Kind::schedule || item.status != CalendarItem::Status::upcoming
            || item.start <= now || !item.scheduleId)
            return std::nullopt;
        for (const SessionSchedule& schedule : inputs.schedules) {
            if (schedule.id == *item.scheduleId)
                return schedule;
        }
        return std::nullopt;
    });
    timeline->render(day, now, CalendarEventsRow { CalendarEventsRow::Kind::connected });
    column->addWidget(timeline);
    // The emptiness check guards last(), which must not be called on an empty list. For day 4 the
    // last schedule is the 19:00 one, so the preview shows it at 19:40.
    if (dragPreview && !day.schedules.isEmpty()) {
        // The evening block moved by 40 minutes, and a range being drawn in the afternoon.
        timeline->canvas()->showDragPreview(
            CalendarTimeline::BlockDrag { day.schedules.last().id, CalendarTimeline::DragMode::move, 40 },
            std::make_pair(15 * 60, 16 * 60 + 30));
    }
    auto* agenda = new CalendarAgendaView(holder);
    agenda->render(day, now);
    column->addWidget(agenda);
    column->addStretch();
    return holder;
}

// Several of these states share one reader access value and differ in what the reader holds or
// refuses; pagePicture does the mapping.
enum class PageAccess
{
    connected,
    notConnected,
    unreachable,
    noCalendars,
    calendarFailing, // connected, one calendar cannot be read
    storeFailing, // connected, the store does not answer
};

// The registrations fill this by position, as in { week, connected, true } for a crowded week. A
// new field therefore belongs at the end; in the middle it would silently shift the values that
// follow.
struct PageSample
{
    CalendarMode mode = CalendarMode::day;
    PageAccess access = PageAccess::connected;
    bool crowded = false;
    bool empty = false; // no groups, schedules or sessions
    std::optional<std::pair<int, std::pair<double, double>>> drawing;
    bool late = false;
};

// What a page picture runs on: a sample world, a calendar store in memory and the real view model.
struct PageRig : QObject
{
    explicit PageRig(const gallery::WorldData& data, QObject* parent)
        : QObject(parent)
        , world(gallery::world(data, this))
    { }
    fakes::SampleWorld* world;
    platform::testing::FakeCalendarReader reader;
    std::unique_ptr<CalendarEventService> events;
    fakes::FakeCalendarNavigator navigator;
    std::unique_ptr<CalendarViewModel> model;
};

// Sets up everything the model reads, then builds the service, the model and the page in that
// order, and reloads at the end. The running session in the inputs is not copied into the world,
// so page pictures get only the groups, schedules and finished sessions.
QWidget* pagePicture(const PageSample& sample)
{
    const CalendarDay::Inputs inputs = sampleInputs(sample.crowded, sample.late);
    gallery::WorldData data;
    if (!sample.empty) {
        data.groups = inputs.groups;
        data.schedules = inputs.schedules;
        data.sessions = inputs.sessions;
    }
    auto* holder = new QWidget;
    auto* rig = new PageRig(data, holder);
    using platform::CalendarAccess;
    switch (sample.access) {
    case PageAccess::connected:
    case PageAccess::calendarFailing:
    case PageAccess::storeFailing:
        rig->reader.access = CalendarAccess::granted;
        rig->reader.storedCalendars
            = { { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("Local") },
                  { QStringLiteral("family"), QStringLiteral("Family and friends, birthdays and holidays"),
                      QStringLiteral("Local") } };
        // These events all lie on the "work" calendar, so the "family" calendar is listed but
        // holds none.
        rig->reader.storedEvents = sample.empty ? QList<platform::CalendarEvent>() : inputs.events;
        if (sample.crowded) {
            // Adds six calls on each of the seven days, 42 in all. The first three last from 08:00
            // to 08:45, 10:30 to 11:45 and 12:00 to 13:45, so calls never overlap one another,
            // only the other items. Titles repeat daily, but the different starts keep the ids
            // distinct.
            for (int day = 1; day <= 7; ++day) {
                for (int i = 0; i < 6; ++i)
                    rig->reader.storedEvents.append(sampleEvent(QStringLiteral("Call %1").arg(i + 1),
                        onDay(day, 8 + i * 2, (i % 2) * 30), 45 + (i % 3) * 30));
            }
        }
        // Only "family" fails here, so the calendar that holds the sample events can still be
        // read.
        if (sample.access == PageAccess::calendarFailing)
            rig->reader.failingCalendarIds = { QStringLiteral("family") };
        rig->reader.storeFails = sample.access == PageAccess::storeFailing;
        break;
    case PageAccess::notConnected:
        rig->reader.access = CalendarAccess::notAsked;
        break;
    case PageAccess::unreachable:
        rig->reader.access = CalendarAccess::denied;
        break;
    case PageAccess::noCalendars:
        // Access is granted but no calendars are put into the reader, which sets this apart from
        // the connected case.
        rig->reader.access = CalendarAccess::granted;
        break;
    }
    fakes::SampleWorld& world = *rig->world;
    // The mode is stored before the model is built, so the model finds it in the settings from the
    // start.
    world.settings.set(CalendarSettings::mode, toString(sample.mode));
    rig->events = std::make_unique<CalendarEventService>(rig->reader, world.hub, world.settings);
    rig->model = std::make_unique<CalendarViewModel>(
        CalendarViewModel::Collaborators { world.schedules, world.sessions, world.sessionStore,
            world.appGroups, *rig->events, rig->navigator, world.settings, world.clock, world.ticks },
        galleryCalendar);
    auto* page = new CalendarPageView(*rig->model, holder);
    // Loads for the sample world's own time and not the system's, so the same week appears
    // whenever the gallery runs.
    rig->model->reload(world.clock.now());
    // The first number and the pair go to the grid unchanged. Without a value no drawing preview
    // is shown.
    if (sample.drawing)
        page->weekView()->grid()->showDrawing(
            sample.drawing->first, sample.drawing->second.first, sample.drawing->second.second);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(page);
    return holder;
}

} // namespace

void registerCalendarGallery(GalleryRegistry& registry)
{
    const QSize pageSize { 1040, 1000 };
    // Empty braces take every default: day mode, connected, neither crowded nor empty.
    gallery::addWithSpanish(registry, QStringLiteral("calendar-page-day"), { 1040, 1500 },
        [](const GalleryContext&) { return pagePicture({}); });
    gallery::addWithSpanish(registry, QStringLiteral("calendar-page-week"), pageSize,
        [](const GalleryContext&) { return pagePicture({ CalendarMode::week }); });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-week-crowded"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::week, PageAccess::connected, true });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-week-empty"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::week, PageAccess::connected, false, true });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-week-drawing"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::week, PageAccess::connected, false, false,
                std::make_pair(4, std::make_pair(140.0, 205.0)) });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-not-connected"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::week, PageAccess::notConnected });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-unreachable"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::week, PageAccess::unreachable });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-no-calendars"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::week, PageAccess::noCalendars });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-calendar-failing"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::week, PageAccess::calendarFailing });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-store-failing"), pageSize, [](const GalleryContext&) {
            return pagePicture({ CalendarMode::day, PageAccess::storeFailing });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("calendar-page-week-late"), pageSize, [](const GalleryContext&) {
            // Setting the field by name avoids spelling out the four fields that stand between the
            // mode and it.
            PageSample sample { CalendarMode::week };
            sample.late = true;
            return pagePicture(sample);
        });
    // The page as the smallest window leaves it beside the sidebar.
    gallery::addWithSpanish(registry, QStringLiteral("calendar-page-week-late-smallest"), { 480, 900 },
        [](const GalleryContext&) {
            PageSample sample { CalendarMode::week };
            sample.late = true;
            return pagePicture(sample);
        });
    // The same sample as calendar-page-week; only the picture size differs.
    gallery::addWithSpanish(registry, QStringLiteral("calendar-page-narrow"), { 620, 900 },
        [](const GalleryContext&) { return pagePicture({ CalendarMode::week }); });

    const QSize size { 980, 1180 };
    gallery::addWithSpanish(registry, QStringLiteral("calendar-day-late"), size,
        [](const GalleryContext&) { return dayPicture(3, false, false, true); });
    // Day 1 is the Monday before the running session's Wednesday, day 3 that Wednesday and day 4
    // the Thursday after, so these entries cover a past, a current and a coming day.
    gallery::addWithSpanish(registry, QStringLiteral("calendar-day-past"), size,
        [](const GalleryContext&) { return dayPicture(1, false, false); });
    gallery::addWithSpanish(registry, QStringLiteral("calendar-day-today"), size,
        [](const GalleryContext&) { return dayPicture(3, false, false); });
    gallery::addWithSpanish(registry, QStringLiteral("calendar-day-tomorrow"), size,
        [](const GalleryContext&) { return dayPicture(4, false, false); });
    gallery::addWithSpanish(registry, QStringLiteral("calendar-day-crowded"), { 980, 1500 },
        [](const GalleryContext&) { return dayPicture(3, true, false); });
    gallery::addWithSpanish(registry, QStringLiteral("calendar-drag-preview"), size,
        [](const GalleryContext&) { return dayPicture(4, false, true); });
}

} // namespace tarnwick
