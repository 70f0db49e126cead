/*
 * Keeps one State value with everything the calendar draws. After construction it changes through
 * update, which edits a copy, lays out the days from that copy and the services, and emits
 * stateChanged only if the result differs. Service signals either ask for a new layout or call
 * refresh, which compares a key of the load's inputs with the last loaded one and starts reload
 * when they differ. The first load comes from setShown(true), and until then refresh does nothing.
 * Most user actions write to a service or a setting, and the state follows through the resulting
 * signal.
 */
#include "TarnwickApp/Calendar/CalendarViewModel.h"

#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Calendar/CalendarMode.h"
#include "TarnwickApp/Calendar/CalendarNavigator.h"
#include "TarnwickApp/Calendar/CalendarPage.h"
#include "TarnwickApp/Calendar/CalendarSettings.h"
#include "TarnwickApp/Calendar/CalendarTimeline.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Sessions/SessionRepository.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/Uuid.h"

#include <QPointer>

namespace tarnwick {

namespace {

QUuid activeSessionIdOf(const SessionService& sessions)
{
    return sessions.activeSession() ? sessions.activeSession()->id : QUuid();
}

// Cuts the seconds and milliseconds off and keeps the time zone: 10:15:42.300 becomes
// 10:15:00.000. Two times in the same minute then compare equal, which is what lets advanceTo
// ignore most ticks.
QDateTime minuteOf(const QDateTime& time)
{
    const qint64 ms = time.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms - ms % 60000, time.timeZone());
}

} // namespace

// m_tick is initialised from m_ticks, so m_ticks has to stay declared before it in the class.
CalendarViewModel::CalendarViewModel(
    Collaborators collaborators, std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_schedules(collaborators.schedules)
    , m_sessions(collaborators.sessions)
    , m_sessionStore(collaborators.sessionStore)
    , m_appGroups(collaborators.appGroups)
    , m_events(collaborators.events)
    , m_navigator(collaborators.navigator)
    , m_settings(collaborators.settings)
    , m_clock(collaborators.clock)
    , m_ticks(collaborators.ticks)
    , m_calendar(std::move(calendar))
    , m_tick(m_ticks.subscribe())
{
    // The order matters: computeEventsRow takes showsEvents, and derive lays the days out at `now`
    // for the offset in the state. Sessions and events are still empty here and arrive with the
    // first reload. No signal is emitted.
    m_state.showsEvents = m_events.showsEvents();
    m_state.activeSessionId = activeSessionIdOf(m_sessions);
    m_state.eventsRow = computeEventsRow(m_state.showsEvents);
    m_state.now = minuteOf(m_clock.now());
    m_state.mode = CalendarPage::modeOf(m_settings.get(CalendarSettings::mode));
    derive(m_state);

    // The calendars menu reads the service's calendars, access and hidden ones too.
    const auto rowChanged
        = [this] { update([this](State& s) { s.eventsRow = computeEventsRow(s.showsEvents); }, true); };
    // These four force a layout because the row alone may not show the change. Hiding one of two
    // shown calendars leaves noneChosen false and the row equal, so a plain update would return
    // early and the menu would keep the old hidden ids.
    connect(&m_events, &CalendarEventService::accessChanged, this, rowChanged);
    connect(&m_events, &CalendarEventService::calendarsChanged, this, rowChanged);
    connect(&m_events, &CalendarEventService::hiddenCalendarIdsChanged, this, rowChanged);
    connect(&m_events, &CalendarEventService::readFailureChanged, this, rowChanged);
    // The revision is part of the reload key, so a new revision makes refresh load again.
    connect(&m_events, &CalendarEventService::revisionChanged, this, &CalendarViewModel::refresh);
    // The settings switch the same choice.
    connect(&m_events, &CalendarEventService::showsEventsChanged, this, [this](bool shows) {
        // The state has to change before refresh runs, because reloadKey reads showsEvents from
        // it. In the other order the key would still match and nothing would load.
        update([&](State& s) {
            s.showsEvents = shows;
            s.eventsRow = computeEventsRow(shows);
        });
        refresh();
    });
    connect(&m_sessions, &SessionService::activeSessionChanged, this, [this] {
        // The new id makes the state differ, so update lays the days out again, and dayIn then
        // reads the whole session from the service.
        update([this](State& s) { s.activeSessionId = activeSessionIdOf(m_sessions); });
        refresh();
    });
    connect(&m_sessions, &SessionService::recentSessionsChanged, this, &CalendarViewModel::refresh);
    // What the days are laid out from besides the state's own fields.
    connect(&m_schedules, &ScheduleService::schedulesChanged, this, &CalendarViewModel::rederive);
    connect(&m_schedules, &ScheduleService::skippedChanged, this, &CalendarViewModel::rederive);
    connect(&m_appGroups, &AppGroupService::allGroupsChanged, this, &CalendarViewModel::rederive);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &CalendarViewModel::rederive);
    connect(&m_settings, &Settings::valueChanged, this, [this](const QString& key) {
        if (key != QString::fromUtf8(CalendarSettings::mode.name))
            return;
        const CalendarMode mode = CalendarPage::modeOf(m_settings.get(CalendarSettings::mode));
        update([mode](State& s) { s.mode = mode; });
    });
    // The minute stands still while the subscription is hidden; setShown catches up from the clock
    // when the page returns.
    connect(&m_ticks, &TickSource::ticked, this, [this](const QDateTime& now) {
        if (m_tick->isShown())
            advanceTo(now);
    });
}

CalendarViewModel::~CalendarViewModel() = default;

// The function is asked on every call and nothing is kept, so a changed time zone or first weekday
// counts from the next layout on. An empty function, the constructor's default, means the user's
// current calendar.
UserCalendar CalendarViewModel::calendar() const
{
    return m_calendar ? m_calendar() : UserCalendar::current();
}

// The change and the layout both work on a copy, so listeners never see a half-changed state. The
// first comparison saves the layout when no input moved; the second drops a forced layout that
// came out the same. m_state is replaced before the signal, so a listener that calls back reads
// the new values.
template <typename Change> void CalendarViewModel::update(Change change, bool relayout)
{
    State next = m_state;
    change(next);
    // Laid out only when an input moved: a knock changes the running session but none of its fields here.
    if (!relayout && next == m_state)
        return;
    derive(next);
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

void CalendarViewModel::rederive()
{
    update([](State&) {}, true);
}

// Reads dayOffset, now, sessions, events and showsEvents from `s`, not from m_state, which still
// holds the old values while update runs. The helpers ending in In take a state for this reason.
// week and weekScheduleCounts are filled in one loop so that the same index means the same day in
// both.
void CalendarViewModel::derive(State& s) const
{
    s.day = dayIn(s, shownDateIn(s, s.now), s.now);
    s.week.clear();
    s.weekScheduleCounts.clear();
    for (const QDateTime& start : weekDaysIn(s, s.now)) {
        s.week.append(dayIn(s, start, s.now));
        s.weekScheduleCounts.append(int(activeSchedules(start).size()));
    }
    s.schedules = m_schedules.schedules();
    s.hasGroups = !m_appGroups.groups().isEmpty();
    s.access = m_events.access();
    s.calendars = m_events.calendars();
    s.hiddenCalendarIds = m_events.hiddenCalendarIds();
}

void CalendarViewModel::setShown(bool shown)
{
    m_tick->setShown(shown);
    if (!shown)
        return;
    // The cut time is good enough for reload, which uses only its date. The key therefore matches
    // the one refresh later builds from the uncut clock time.
    const QDateTime now = minuteOf(m_clock.now());
    update([&](State& s) { s.now = now; });
    // Each showing loads again, as the calendar's data may have moved while it was away.
    reload(now);
}

// Ticks at 10:15:20 and 10:15:50 give the same minute, so the second one costs no layout.
void CalendarViewModel::advanceTo(const QDateTime& now)
{
    const QDateTime minute = minuteOf(now);
    if (minute == m_state.now)
        return;
    update([&](State& s) { s.now = minute; });
    // A new minute loads again only when it moved the key (a new week, say).
    refresh();
}

void CalendarViewModel::setMode(CalendarMode mode)
{
    // The state follows the stored choice.
    m_settings.set(CalendarSettings::mode, toString(mode));
}

QDateTime CalendarViewModel::shownDate(const QDateTime& now) const
{
    return shownDateIn(m_state, now);
}

// The offset counts calendar dates, not blocks of 24 hours, so a clock change in between does not
// shift the shown day. A date without a valid start falls back to today.
QDateTime CalendarViewModel::shownDateIn(const State& state, const QDateTime& now) const
{
    const UserCalendar cal = calendar();
    const QDate today = cal.dateOf(now);
    const QDateTime shown = cal.startOfDay(today.addDays(state.dayOffset));
    return shown.isValid() ? shown : cal.startOfDay(today);
}

QList<QDateTime> CalendarViewModel::weekDays(const QDateTime& now) const
{
    return weekDaysIn(m_state, now);
}

QList<QDateTime> CalendarViewModel::weekDaysIn(const State& state, const QDateTime& now) const
{
    const UserCalendar cal = calendar();
    const QDate shown = cal.dateOf(shownDateIn(state, now));
    // Days to go back to the week's first day; adding 7 keeps the difference from going negative.
    // With a first weekday numbered 7 and a Wednesday (3) shown, (3 - 7 + 7) % 7 = 3 days back.
    const int back = (shown.dayOfWeek() - int(cal.firstDayOfWeek) + 7) % 7;
    const QDate first = shown.addDays(-back);
    QList<QDateTime> days;
    for (int i = 0; i < 7; ++i) {
        // A day without a valid start is left out, so the list can hold fewer than seven days;
        // callers check for an empty one.
        const QDateTime day = cal.startOfDay(first.addDays(i));
        if (day.isValid())
            days.append(day);
    }
    return days;
}

// Counts by date, so from 23:59 today to 00:01 tomorrow is 1. Fourteen days either way still give
// an offset and fifteen give none; openDay then keeps the shown day, while showDay goes to today.
std::optional<qint64> CalendarViewModel::offsetOfDay(
    const QDateTime& date, const QDateTime& now, const UserCalendar& calendar)
{
    const qint64 days = calendar.dateOf(now).daysTo(calendar.dateOf(date));
    if (std::llabs(days) > maximumOffset)
        return std::nullopt;
    return days;
}

void CalendarViewModel::shiftDay(qint64 delta)
{
    setDayOffset(m_state.dayOffset + delta);
}

void CalendarViewModel::showPrevious()
{
    shiftDay(-CalendarPage::step(m_state.mode));
}

void CalendarViewModel::showNext()
{
    shiftDay(CalendarPage::step(m_state.mode));
}

void CalendarViewModel::openDay(const QDateTime& dayStart)
{
    // Measured from the drawn minute, because the clicked day comes from a week laid out at that
    // minute.
    if (const auto offset = offsetOfDay(dayStart, m_state.now, calendar()))
        setDayOffset(*offset);
    setMode(CalendarMode::day);
}

void CalendarViewModel::setDayOffset(qint64 offset)
{
    // Stepping past the limit stops at it: offset 10 plus 7 gives 14, not 17.
    const qint64 clamped = std::clamp(offset, -maximumOffset, maximumOffset);
    update([&](State& s) { s.dayOffset = clamped; });
    // Moving within a week leaves the key as it was, since a load covers the whole week; only a
    // move to another week loads.
    refresh();
}

void CalendarViewModel::showDay(const QDateTime& date)
{
    // Measured from the clock, as m_state.now may be old while the page is hidden. Offset and mode
    // are set before the page opens.
    setDayOffset(offsetOfDay(date, m_clock.now(), calendar()).value_or(0));
    m_settings.set(CalendarSettings::mode, toString(CalendarMode::day));
    m_navigator.showCalendarPage();
}

// The state is left alone here; showsEventsChanged brings the choice back and starts the load.
void CalendarViewModel::setShowsEvents(bool shows)
{
    m_events.setShowsEvents(shows);
}

void CalendarViewModel::setCalendarShown(const QString& calendarId, bool shown)
{
    m_events.setCalendarShown(shown, calendarId);
}

// Joins what a load depends on: the week's first day, the first recent session and their count,
// the running session, the event revision and the events switch. With no sessions and revision 3
// it ends in "--0--3-true". The separators keep it from ever being empty, so an empty m_loadedKey
// can stand for "not loaded yet".
QString CalendarViewModel::reloadKey(const QDateTime& now) const
{
    const QList<QDateTime> week = weekDays(now);
    const QDateTime first = week.isEmpty() ? shownDate(now) : week.first();
    const QList<LockSession>& recent = m_sessions.recentSessions();
    const auto& active = m_sessions.activeSession();
    const QStringList parts { QString::number(first.toMSecsSinceEpoch() / 1000),
        recent.isEmpty() ? QString() : uuidString(recent.first().id), QString::number(recent.size()),
        active ? uuidString(active->id) : QString(), QString::number(m_events.revision()),
        m_state.showsEvents ? QStringLiteral("true") : QStringLiteral("false") };
    return parts.join(QLatin1Char('-'));
}

void CalendarViewModel::refresh()
{
    // Nothing loads before the calendar is first shown.
    if (m_loadedKey.isEmpty())
        return;
    const QDateTime now = m_clock.now();
    if (reloadKey(now) != m_loadedKey)
        reload(now);
}

// Takes `now` by value, since a reference could dangle once the coroutine suspends. It runs at
// once up to the co_await, so the key is already stored when the caller goes on, and a refresh
// during the wait does not start the same load twice.
QCoro::Task<> CalendarViewModel::reload(QDateTime now)
{
    m_loadedKey = reloadKey(now);
    const quint64 epoch = ++m_reloadEpoch;
    const UserCalendar cal = calendar();
    const QList<QDateTime> week = weekDays(now);
    const QDate first = cal.dateOf(week.isEmpty() ? shownDate(now) : week.first());
    const QDateTime firstStart = cal.startOfDay(first);
    // The range is the week with one more day on each side: for a week starting on the 10th, from
    // the start of the 9th to the start of the 18th.
    QDateTime rangeStart = cal.startOfDay(first.addDays(-1));
    QDateTime rangeEnd = cal.startOfDay(first.addDays(8));
    if (!rangeStart.isValid())
        rangeStart = firstStart;
    if (!rangeEnd.isValid())
        rangeEnd = firstStart;

    QList<LockSession> sessions;
    // setShown and refresh drop the returned task, so an exception leaving here would reach nobody
    // and the events would not load. A failed read shows no finished sessions and carries on.
    try {
        sessions = m_sessionStore.endedSince(rangeStart);
    } catch (...) {
        qCWarning(lcApp) << "Calendar: the session store could not be read; showing no finished sessions";
    }
    // Published before the wait, so the sessions do not depend on how long the events take.
    update([&](State& s) { s.sessions = sessions; });

    QList<platform::CalendarEvent> events;
    if (m_state.showsEvents) {
        QPointer<CalendarViewModel> self(this);
        events = co_await m_events.events(rangeStart, rangeEnd);
        // The model may be gone after the wait, so `self` is tested before the member
        // m_reloadEpoch is touched. A different epoch means a later reload has started, and its
        // answer is the one to keep.
        if (!self || epoch != m_reloadEpoch)
            co_return;
    }
    // With events switched off the list is still empty here, which clears the ones loaded earlier.
    update([&](State& s) { s.events = events; });
}

CalendarDay CalendarViewModel::day(const QDateTime& date, const QDateTime& now) const
{
    return dayIn(m_state, date, now);
}

CalendarDay CalendarViewModel::dayIn(const State& state, const QDateTime& date, const QDateTime& now) const
{
    CalendarDay::Inputs inputs;
    inputs.schedules = m_schedules.schedules();
    inputs.groups = m_appGroups.groups();
    inputs.sessions = state.sessions;
    inputs.activeSession = m_sessions.activeSession();
    inputs.skipped = m_schedules.skipped();
    // Leaving the events out here makes the switch work at once, before a reload has emptied the
    // list.
    if (state.showsEvents)
        inputs.events = state.events;
    return CalendarDay::make(date, now, inputs, calendar());
}

// A schedule counts for the weekday it starts on, so one running from Monday 22:00 past midnight
// is counted for Monday only. A skip is matched by the exact start of the occurrence, so that
// start has to be computed the same way as the one stored with the skip.
QList<SessionSchedule> CalendarViewModel::activeSchedules(const QDateTime& date) const
{
    const UserCalendar cal = calendar();
    const QDate day = cal.dateOf(date);
    QList<SessionSchedule> running;
    for (const SessionSchedule& schedule : m_schedules.schedules()) {
        if (!schedule.isActive || !schedule.weekdays.contains(SessionSchedule::weekdayOf(day)))
            continue;
        const QDateTime start = SessionSchedule::occurrenceStartOn(day, schedule.startMinute, cal);
        if (m_schedules.skipped().value(schedule.id).contains(start))
            continue;
        running.append(schedule);
    }
    return running;
}

void CalendarViewModel::syncCalendarAccess()
{
    if (m_events.currentAccess() != m_events.access())
        m_events.reload();
}

// Takes showsEvents as an argument because callers run it while m_state still holds the old value.
// Being switched off wins over any access state.
CalendarEventsRow CalendarViewModel::computeEventsRow(bool showsEvents) const
{
    using Kind = CalendarEventsRow::Kind;
    if (!showsEvents)
        return { Kind::hidden, false };
    switch (m_events.access()) {
    case platform::CalendarAccess::notAsked:
        return { Kind::notConnected, false };
    case platform::CalendarAccess::denied:
        return { Kind::denied, false };
    case platform::CalendarAccess::granted:
        break;
    }
    const auto& hidden = m_events.hiddenCalendarIds();
    // An empty calendar list gives false as well, so granted access without a single calendar also
    // reads as none chosen.
    const bool anyShown = std::any_of(m_events.calendars().cbegin(), m_events.calendars().cend(),
        [&](const platform::EventCalendar& c) { return !hidden.contains(c.id); });
    return { Kind::connected, !anyShown, m_events.readFailure() };
}

void CalendarViewModel::connectCalendar()
{
    if (m_events.access() == platform::CalendarAccess::denied) {
        m_navigator.openCalendarSettings();
        return;
    }
    requestCalendarAccess();
}

// Nothing touches the model after the wait, so no guard is needed as in reload. The outcome
// reaches the state through accessChanged.
QCoro::Task<> CalendarViewModel::requestCalendarAccess()
{
    co_await m_events.requestAccess();
}

void CalendarViewModel::retryEvents()
{
    m_events.retryRead();
}

// Only opens an editor with a draft; nothing is saved here. A schedule needs a group, so without
// one the group editor opens instead and the chosen times are dropped.
void CalendarViewModel::newSchedule(const QDateTime& day, int startMinute, int endMinute)
{
    const QList<AppGroup> groups = m_appGroups.groups();
    if (groups.isEmpty()) {
        m_navigator.showNewAppGroupEditor(QUuid::createUuid());
        return;
    }
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = groups.first().id;
    schedule.weekdays = { SessionSchedule::weekdayOf(calendar().dateOf(day)) };
    schedule.startMinute = startMinute;
    // At least a quarter of an hour: 600 to 605 gives 15 minutes, and so does a range whose end
    // lies before its start.
    schedule.durationMinutes = std::max(15, endMinute - startMinute);
    schedule.isActive = true;
    schedule.createdAt = m_clock.now();
    m_navigator.presentScheduleEditor(schedule);
}

void CalendarViewModel::moveSchedule(
    const SessionSchedule& stored, const SessionSchedule& moved, const QDateTime& now)
{
    if (moved == stored)
        return;
    const bool startsNow = moved.window(now, calendar()).has_value();
    // Saved straight away only when the schedule has a single weekday and would not be running at
    // once. Otherwise the user is asked, because the move changes every weekday of the schedule or
    // starts it on the spot: at 14:20, a move to 14:00–15:00 today has to be confirmed.
    if (stored.weekdays.size() > 1 || startsNow) {
        update([&](State& s) {
            s.pendingMove
                = CalendarPendingMove { QUuid::createUuid(), stored, moved, startsNow, groupName(stored) };
        });
        return;
    }
    saveMoved(moved);
}

void CalendarViewModel::confirmMove(const CalendarPendingMove& move)
{
    update([](State& s) { s.pendingMove.reset(); });
    saveMoved(move.moved);
}

// The stored schedule was not touched while the question was open, so dropping the proposal is
// enough.
void CalendarViewModel::cancelMove()
{
    update([](State& s) { s.pendingMove.reset(); });
}

// The state is not written here; a saved move reaches the days through schedulesChanged. An error
// is handed to the navigator because these slots have no caller to catch it.
void CalendarViewModel::saveMoved(const SessionSchedule& moved)
{
    try {
        m_schedules.save(moved);
    } catch (...) {
        m_navigator.presentError(std::current_exception());
    }
}

void CalendarViewModel::newScheduleOnShownDay()
{
    // Day and slot are both taken at the drawn minute, so they agree with what is on screen.
    const QDateTime day = shownDate(m_state.now);
    const auto [start, end] = suggestedScheduleSlot(day, m_state.now, m_schedules.schedules(), calendar());
    newSchedule(day, start, end);
}

void CalendarViewModel::skipOccurrence(const CalendarItem& item)
{
    if (item.scheduleId)
        m_schedules.skip(*item.scheduleId, item.start);
}

std::optional<SessionSchedule> CalendarViewModel::draggableSchedule(const CalendarItem& item) const
{
    // Day, minute and schedules come from the same layout, so the drag is judged against what the
    // user sees.
    return CalendarTimeline::draggableSchedule(item, m_state.day, m_state.now, m_state.schedules);
}

// Looks the schedule up by id at the time of the call, so a menu opened earlier edits the current
// version, and nothing happens if the schedule is gone.
void CalendarViewModel::editSchedule(const QUuid& scheduleId)
{
    for (const SessionSchedule& schedule : m_schedules.schedules()) {
        if (schedule.id == scheduleId) {
            m_navigator.presentScheduleEditor(schedule);
            return;
        }
    }
}

std::optional<QString> CalendarViewModel::groupName(const SessionSchedule& schedule) const
{
    for (const AppGroup& group : m_appGroups.groups()) {
        if (group.id == schedule.groupId)
            return PresetAppGroup::displayName(group.id, group.name);
    }
    return std::nullopt;
}

// Builds the menu for one item; a session gets no entries. The entries hold a guarded pointer and
// copies of the id and times, so they do nothing if triggered after the model is gone. `now`
// decides only which entries appear and is not checked again when one is chosen.
QList<CalendarAction> CalendarViewModel::actions(const CalendarItem& item, const QDateTime& now)
{
    using Status = CalendarItem::Status;
    QList<CalendarAction> list;
    QPointer<CalendarViewModel> self(this);
    switch (item.kind) {
    case CalendarItem::Kind::session:
        return list;
    case CalendarItem::Kind::schedule: {
        if (!item.scheduleId)
            return list;
        const QUuid id = *item.scheduleId;
        const QDateTime start = item.start;
        list.append({ QStringLiteral("edit"), localized("Mac", "calendar.menu.edit", "Edit Schedule…"),
            QStringLiteral("pencil"), [self, id] {
                if (self)
                    self->editSchedule(id);
            } });
        // An occurrence can be skipped until it ends, but a skip can be taken back only before the
        // start. At 14:10 a skipped 14:00–15:00 occurrence offers just the edit entry.
        if ((item.status == Status::upcoming || item.status == Status::notStarted) && item.end > now) {
            list.append({ QStringLiteral("skip"), CalendarItemText::skipLabel(item, now, calendar()),
                QStringLiteral("forward.end"), [self, id, start] {
                    if (self)
                        self->m_schedules.skip(id, start);
                } });
        } else if (item.status == Status::skipped && item.start > now) {
            list.append({ QStringLiteral("unskip"), localized("Mac", "calendar.menu.unskip", "Don't Skip It"),
                QStringLiteral("arrow.uturn.backward"), [self, id, start] {
                    if (self)
                        self->m_schedules.unskip(id, start);
                } });
        }
        return list;
    }
    case CalendarItem::Kind::event:
        break;
    }

    // Whole days offer no time to schedule at, also on a day that is shorter than 24 hours.
    if (!item.isAllDay && item.end > now && item.start.secsTo(item.end) < 86400) {
        const UserCalendar cal = calendar();
        const QDate dayDate = cal.dateOf(item.start);
        const QDateTime day = cal.startOfDay(dayDate);
        const qint64 s = day.msecsTo(item.start) / 60000;
        const qint64 d = item.start.msecsTo(item.end) / 60000;
        // A schedule's range ends with its day, so an event from 23:30 to 00:30 gives 1410 to
        // 1440, not 1470.
        const qint64 e = std::min<qint64>(s + d, 1440);
        const int a = snapMinutes(int(std::min(s, e)));
        const int b = snapMinutes(int(std::max(s, e)));
        int start = a;
        int end = b;
        // Widens a short event to 15 minutes without passing midnight: 600 to 605 becomes 600 to
        // 615, while 1435 to 1440 becomes 1425 to 1440.
        if (b - a <= 14) {
            end = std::min(a + 15, 1440);
            start = std::min(end - 15, a);
        }
        list.append({ QStringLiteral("schedule"),
            localized("Mac", "calendar.menu.scheduleAtThisTime", "New Schedule at This Time…"),
            QStringLiteral("calendar.badge.plus"), [self, day, start, end] {
                if (self)
                    self->newSchedule(day, start, end);
            } });
    }
    // Added for every event, so it is the only entry for one that is over or lasts the whole day.
    list.append({ QStringLiteral("calendar"), localized("Mac", "calendar.menu.openCalendar", "Open Calendar"),
        QStringLiteral("calendar"), [self] {
            if (self)
                self->m_navigator.openCalendarApplication();
        } });
    return list;
}

} // namespace tarnwick
