#pragma once

#include "Platform/Calendar/CalendarEvent.h"
#include "Platform/Calendar/EventCalendar.h"
#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarItem.h"
#include "TarnwickApp/Calendar/CalendarMode.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/TickSource.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AppGroupService;
class CalendarNavigator;
class ScheduleService;
class SessionRepository;
class SessionService;
class Settings;

// A proposed schedule move waiting for the user's yes.
struct CalendarPendingMove
{
    QUuid id;
    SessionSchedule schedule; // as stored
    SessionSchedule moved;
    bool startsNow = false; // the moved schedule's window contains the moment of the proposal
    std::optional<QString> groupName; // the schedule's group as named when the move was proposed

    bool operator==(const CalendarPendingMove&) const = default;
};

// One entry of an item's context menu.
struct CalendarAction
{
    QString id;
    QString title;
    QString symbol;
    std::function<void()> perform;
};

// What the timeline's row of calendar events says.
struct CalendarEventsRow
{
    enum class Kind
    {
        connected,
        hidden,
        notConnected,
        denied,
    };
    Kind kind = Kind::hidden;
    bool noneChosen = false; // connected only: no calendar is shown
    CalendarReadFailure readFailure; // connected only: what the newest read of events missed

    bool operator==(const CalendarEventsRow&) const = default;
};

// The calendar's state and loader: the shown day and week, the sessions and events around that week,
// the day models the views draw, the events row, the calendars menu, and the actions on schedules. It
// renders at one current minute, read from the clock when the page shows and moved on by the shared
// tick while it is shown. Main thread.
class CalendarViewModel final : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maximumOffset = 14;

    struct State
    {
        qint64 dayOffset = 0;
        std::optional<CalendarPendingMove> pendingMove;
        QList<LockSession> sessions;
        // The running session's id (null when none): the views draw a session as soon as it starts.
        // Only its id, so a knock on it does not lay the calendar out again.
        QUuid activeSessionId;
        QList<platform::CalendarEvent> events;
        bool showsEvents = true;
        CalendarEventsRow eventsRow;

        // The minute the calendar is drawn at.
        QDateTime now;
        CalendarMode mode = CalendarMode::day;
        // Laid out at `now` from the fields above and the services.
        CalendarDay day; // the shown day
        QList<CalendarDay> week; // the shown day's week, first day of the week first
        QList<int> weekScheduleCounts; // per day of `week`: the active schedules not skipped on it
        QList<SessionSchedule> schedules;
        bool hasGroups = false;
        // The calendars menu.
        platform::CalendarAccess access = platform::CalendarAccess::notAsked;
        QList<platform::EventCalendar> calendars;
        QSet<QString> hiddenCalendarIds;

        bool operator==(const State&) const = default;
    };

    struct Collaborators
    {
        ScheduleService& schedules;
        SessionService& sessions;
        // The session store, for the finished sessions of the shown weeks.
        SessionRepository& sessionStore;
        AppGroupService& appGroups;
        CalendarEventService& events;
        CalendarNavigator& navigator;
        Settings& settings;
        const Clock& clock;
        TickSource& ticks;
    };

    explicit CalendarViewModel(
        Collaborators collaborators, std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~CalendarViewModel() override;

    const State& state() const { return m_state; }
    // The time zone and first weekday the calendar's days are counted in.
    UserCalendar calendar() const;

    QDateTime shownDate(const QDateTime& now) const;
    QList<QDateTime> weekDays(const QDateTime& now) const;
    static std::optional<qint64> offsetOfDay(
        const QDateTime& date, const QDateTime& now, const UserCalendar& calendar);
    QString reloadKey(const QDateTime& now) const;
    CalendarDay day(const QDateTime& date, const QDateTime& now) const;
    QList<SessionSchedule> activeSchedules(const QDateTime& date) const;
    QList<CalendarAction> actions(const CalendarItem& item, const QDateTime& now);
    // The schedule a drag on `item` of the shown day would move; none for what cannot move.
    std::optional<SessionSchedule> draggableSchedule(const CalendarItem& item) const;

public Q_SLOTS:
    // The page is on screen (it reads the time again and loads) or went away (the minute stops).
    void setShown(bool shown);
    void setMode(CalendarMode mode);
    void shiftDay(qint64 delta);
    // A day or a week back or on, as the mode steps.
    void showPrevious();
    void showNext();
    void setDayOffset(qint64 offset);
    // A day of the week grid in day mode; a day more than two weeks away keeps the shown day.
    void openDay(const QDateTime& dayStart);
    // Opens the calendar page in day mode on `date` (today when it is more than two weeks away).
    void showDay(const QDateTime& date);
    void setShowsEvents(bool shows);
    void setCalendarShown(const QString& calendarId, bool shown);
    // Loads again when the reload key at the clock's time differs from the one last loaded.
    void refresh();
    QCoro::Task<> reload(QDateTime now);
    // Reloads the event service when the store's access moved.
    void syncCalendarAccess();
    void connectCalendar();
    QCoro::Task<> requestCalendarAccess();
    // Reads the events again after a read that failed, the failed calendars included.
    void retryEvents();

    void newSchedule(const QDateTime& day, int startMinute, int endMinute);
    // A new schedule on the shown day, at the first free hour from now.
    void newScheduleOnShownDay();
    void skipOccurrence(const CalendarItem& item);
    void moveSchedule(const SessionSchedule& stored, const SessionSchedule& moved, const QDateTime& now);
    void confirmMove(const CalendarPendingMove& move);
    void cancelMove();
    void editSchedule(const QUuid& scheduleId);

Q_SIGNALS:
    void stateChanged(const tarnwick::CalendarViewModel::State& state);

private:
    // Applies `change` and lays the days out again when it moved anything; `relayout` when what moved
    // is in the services.
    template <typename Change> void update(Change change, bool relayout = false);
    // Lays out again what the state derives from the services, the language included.
    void rederive();
    void derive(State& state) const;
    QDateTime shownDateIn(const State& state, const QDateTime& now) const;
    QList<QDateTime> weekDaysIn(const State& state, const QDateTime& now) const;
    CalendarDay dayIn(const State& state, const QDateTime& date, const QDateTime& now) const;
    void advanceTo(const QDateTime& now);
    CalendarEventsRow computeEventsRow(bool showsEvents) const;
    std::optional<QString> groupName(const SessionSchedule& schedule) const;
    void saveMoved(const SessionSchedule& moved);

    ScheduleService& m_schedules;
    SessionService& m_sessions;
    SessionRepository& m_sessionStore;
    AppGroupService& m_appGroups;
    CalendarEventService& m_events;
    CalendarNavigator& m_navigator;
    Settings& m_settings;
    const Clock& m_clock;
    TickSource& m_ticks;
    std::function<UserCalendar()> m_calendar;
    std::unique_ptr<TickSource::Subscription> m_tick;

    State m_state;
    QString m_loadedKey;
    // Bumped by every reload, so an answer overtaken by a later reload is dropped.
    quint64 m_reloadEpoch = 0;
};

} // namespace tarnwick
