#pragma once

#include "Platform/Calendar/CalendarEvent.h"
#include "TarnwickCore/Clock.h"
#include "Tarnwick_Mac/Calendar/CalendarDay.h"
#include "Tarnwick_Mac/Calendar/CalendarEventService.h"
#include "Tarnwick_Mac/Calendar/CalendarItem.h"
#include "Tarnwick_Mac/Schedules/SessionSchedule.h"
#include "Tarnwick_Mac/Sessions/LockSession.h"
#include "Tarnwick_Mac/Sessions/UserCalendar.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUuid>
#include <functional>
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
// the day models the views draw, the events row, and the actions on schedules. Main thread.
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
    };

    explicit CalendarViewModel(
        Collaborators collaborators, std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~CalendarViewModel() override;

    const State& state() const { return m_state; }

    QDateTime shownDate(const QDateTime& now) const;
    QList<QDateTime> weekDays(const QDateTime& now) const;
    static std::optional<qint64> offsetOfDay(
        const QDateTime& date, const QDateTime& now, const UserCalendar& calendar);
    QString reloadKey(const QDateTime& now) const;
    CalendarDay day(const QDateTime& date, const QDateTime& now) const;
    QList<SessionSchedule> activeSchedules(const QDateTime& date) const;
    QList<CalendarAction> actions(const CalendarItem& item, const QDateTime& now);
    std::optional<QString> groupName(const SessionSchedule& schedule) const;

public Q_SLOTS:
    void shiftDay(qint64 delta);
    void setDayOffset(qint64 offset);
    // Opens the calendar page in day mode on `date` (today when it is more than two weeks away).
    void showDay(const QDateTime& date);
    void setShowsEvents(bool shows);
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
    void moveSchedule(const SessionSchedule& stored, const SessionSchedule& moved, const QDateTime& now);
    void confirmMove(const CalendarPendingMove& move);
    void cancelMove();
    void editSchedule(const QUuid& scheduleId);

Q_SIGNALS:
    void stateChanged(const tarnwick::CalendarViewModel::State& state);

private:
    template <typename Change> void update(Change change);
    CalendarEventsRow computeEventsRow(bool showsEvents) const;
    void saveMoved(const SessionSchedule& moved);
    UserCalendar calendar() const;

    ScheduleService& m_schedules;
    SessionService& m_sessions;
    SessionRepository& m_sessionStore;
    AppGroupService& m_appGroups;
    CalendarEventService& m_events;
    CalendarNavigator& m_navigator;
    Settings& m_settings;
    const Clock& m_clock;
    std::function<UserCalendar()> m_calendar;

    State m_state;
    QString m_loadedKey;
    // Bumped by every reload, so an answer overtaken by a later reload is dropped.
    quint64 m_reloadEpoch = 0;
};

} // namespace tarnwick
