#pragma once

#include "TarnwickApp/Schedules/ScheduleRepository.h"
#include "TarnwickApp/Schedules/ScheduleWaking.h"
#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class SessionService;
class Settings;

namespace platform {
class DesktopState;
}

// Owns the user's schedules while the program runs: loads and keeps them in the store's order, checks
// each change against the rules, remembers skipped occurrences, keeps the waker up to date, and starts
// the session of a switched-on schedule whose occurrence is under way (at the next start itself, every
// 15 s, on wake, after a load and after every stored change). Main thread.
class ScheduleService final : public QObject
{
    Q_OBJECT

public:
    using ErrorLogger = std::function<void(const std::exception_ptr&)>;
    using SkippedMap = QHash<QUuid, QSet<QDateTime>>;

    static constexpr int checkIntervalMs = 15000;
    // The start timer is aimed again at least this often, so a changed clock or time zone is caught up.
    static constexpr qint64 longestAimMs = 3600 * 1000;
    // Skips older than this are forgotten when loading.
    static constexpr qint64 skipRetentionSeconds = 15 * 24 * 3600;

    struct Collaborators
    {
        ScheduleRepository& repository;
        SessionService& sessionService;
        AppGroupService& appGroupService;
        ScheduleWaking& waker;
        AnalyticsHub& analytics;
        Settings& settings;
        // Its end of sleep triggers a check.
        platform::DesktopState& desktop;
        const Clock& clock;
        TimerFactory& timers;
    };

    ScheduleService(Collaborators collaborators, ErrorLogger logError,
        std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~ScheduleService() override;

    // Oldest first as stored, new ones appended.
    const QList<SessionSchedule>& schedules() const { return m_schedules; }
    // The failure of the last load; null after a successful one.
    std::exception_ptr loadingError() const { return m_loadingError; }
    const SkippedMap& skipped() const { return m_skipped; }
    // The clock and calendar the service decides with, so screens word times the same way.
    const Clock& clock() const { return m_clock; }
    UserCalendar userCalendar() const { return m_calendar(); }

    // Reads the skips and the schedules, updates the waker, starts watching and checks once. Never
    // throws; a failed read goes to loadingError.
    void load();
    // Stores a new or changed schedule. Throws ScheduleError or the store's error with nothing changed.
    void save(const SessionSchedule& schedule);
    // Switches one schedule on or off through the same rules; an unknown id does nothing.
    void setActive(bool isActive, const QUuid& id);
    // Deletes one schedule and its skips. Throws the store's error with nothing changed.
    void remove(const QUuid& id);
    // Deletes every schedule of the group. Never throws.
    void removeSchedulesOfGroup(const QUuid& groupId);

    // Occurrences are named by their exact start, as SessionSchedule::window forms it.
    bool isSkipped(const QUuid& scheduleId, const QDateTime& start) const;
    void skip(const QUuid& scheduleId, const QDateTime& start);
    void unskip(const QUuid& scheduleId, const QDateTime& start);

    // Starts the session of the first switched-on schedule whose occurrence contains `now` and has not
    // had one, unless a session runs. Never throws; failures go to the error logger.
    void checkDue(const QDateTime& now);
    // The switched-on schedule whose next start that is not skipped comes first after `after`.
    std::optional<std::pair<SessionSchedule, QDateTime>> nextRun(const QDateTime& after) const;
    std::optional<QDateTime> nextUnskippedStart(
        const SessionSchedule& schedule, const QDateTime& after) const;

    // The skips stored under the settings key, without those older than 15 days before `now`; an
    // unreadable value is no skip at all.
    static SkippedMap loadSkipped(const QDateTime& now, const Settings& settings);
    static void persistSkipped(const SkippedMap& skipped, Settings& settings);

Q_SIGNALS:
    void schedulesChanged();
    // A schedule was stored: saved, switched on or off, or stamped with a started occurrence; after
    // schedulesChanged.
    void scheduleSaved(const tarnwick::SessionSchedule& schedule, bool isNew);
    // The schedule with this id was deleted; after schedulesChanged.
    void scheduleRemoved(const QUuid& scheduleId);
    // On every assignment, as each failed load is news.
    void loadingErrorChanged();
    void skippedChanged();

private:
    void store(const SessionSchedule& candidate);
    void startWatching();
    // The periodic check runs while no session does.
    void updateCheckTimer();
    // Aims the start timer at the next start that is not skipped; at rest while a session runs.
    void aimAtNextStart();
    void updateWaker();
    void reportError(const std::exception_ptr& error);
    QDateTime now() const;

    ScheduleRepository& m_repository;
    SessionService& m_sessionService;
    AppGroupService& m_appGroupService;
    ScheduleWaking& m_waker;
    AnalyticsHub& m_analytics;
    Settings& m_settings;
    platform::DesktopState& m_desktop;
    const Clock& m_clock;
    TimerFactory& m_timers;
    ErrorLogger m_logError;
    std::function<UserCalendar()> m_calendar;

    QList<SessionSchedule> m_schedules;
    std::exception_ptr m_loadingError;
    SkippedMap m_skipped;
    std::unique_ptr<RepeatingTimer> m_timer;
    std::unique_ptr<RepeatingTimer> m_startTimer;
    // Until a load has succeeded the list is not the store's, and must not replace what the waker has:
    // its schedules are only added to the waker.
    bool m_hasLoaded = false;
    // Occurrences started whose stamp the store refused: schedule id → occurrence start.
    QHash<QUuid, QDateTime> m_unsavedStarts;
    // The occurrence whose refused start was last reported, per schedule.
    QHash<QUuid, QDateTime> m_reportedRefusals;
};

} // namespace tarnwick
