#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Frontmost/FrontmostThing.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickApp/TimeLimits/TimeLimitsState.h"
#include "TarnwickCore/Clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class EmergencyExitCounting;
class FrontmostReading;
class SessionService;
class TimeLimitRepository;

// The one owner of the daily time limits: holds the whole document, applies every change through the
// day and change rules, stores the document after each change, and counts use once a second while a
// limit exists. Counted seconds are held in memory and written at the latest after 15 s of counted
// use, at every heads-up, time-up, day change and edit, and by flush(), which runs when the
// application is about to quit. Main thread.
class TimeLimitService final : public QObject
{
    Q_OBJECT

public:
    static constexpr int tickIntervalMs = 1000;
    static constexpr double firstTickSeconds = 1.0;
    // A longer gap (sleep, a stalled main thread) counts as this much.
    static constexpr double longestTickSeconds = 2.0;
    static constexpr double flushAfterSeconds = 15.0;
    static constexpr qint64 timeUpRepeatMs = 8000;

    using Mutation = std::function<void(TimeLimitsState&)>;
    using FlagMutation = std::function<bool(TimeLimitsState&)>;

    TimeLimitService(TimeLimitRepository& repository, const AppGroupService& appGroups,
        const SessionService& sessions, FrontmostReading& reader, EmergencyExitCounting& emergencyExits,
        AnalyticsHub& analytics, const Clock& clock, TimerFactory& timers,
        std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~TimeLimitService() override;

    const TimeLimitsState& state() const { return m_state; }
    // The limits, oldest first; equal creation times keep their stored order.
    QList<TimeLimit> sortedLimits() const;
    // Browsers whose front tab could not be read because the user refused it.
    const QSet<QString>& unreadableBrowsers() const { return m_unreadableBrowsers; }
    // Where a stored document that could not be read was kept, when the last load found one.
    const std::optional<QString>& setAsideDocument() const { return m_setAsideDocument; }

    // The clock, calendar and exit counter the service decides with, for the screens that show its state.
    const Clock& clock() const { return m_clock; }
    UserCalendar userCalendar() const { return m_calendar(); }
    EmergencyExitCounting& emergencyExits() const { return m_emergencyExits; }

    std::optional<AppGroup> appGroupForLimit(const TimeLimit& limit) const;
    std::optional<TimeLimit> limitForGroup(const QUuid& groupId) const;
    // Seconds counted on the day of `date`: stored plus not yet written.
    double usedSeconds(const TimeLimit& limit, const QDateTime& date) const;
    bool isSpent(const TimeLimit& limit, const QDateTime& date) const;
    // Seconds counted for the limit and not yet written.
    double pendingSeconds(const QUuid& limitId) const { return m_pendingSeconds.value(limitId, 0.0); }

    // Reads the stored document, rolls the day over and starts or stops the ticker. Never throws: a
    // document that cannot be read is kept aside (see setAsideDocument) and the service starts empty.
    void load();

    // Creates or edits a limit. Returns true when part of the edit waits for tomorrow. Throws
    // TimeLimitError (invalid, groupTaken) with nothing changed.
    bool save(const TimeLimit& limit);
    // Switches a limit on or off, starting from its waiting version when it has one. Throws
    // TimeLimitError (notFound, or as save does).
    bool setActive(bool active, const QUuid& limitId);
    // Deletes a limit, at once or from tomorrow (true).
    bool deleteLimit(const QUuid& limitId);
    // Keeps the limit as it holds today, dropping its waiting change.
    void cancelPendingChange(const QUuid& limitId);
    // Five more minutes for a spent soft limit; false when not granted.
    bool addFiveMinutes(const QUuid& limitId);
    // Deletes the limits of an app group that is being deleted.
    void deleteLimitsOfGroup(const QUuid& groupId);
    // Spends an emergency exit to lift a limit for the rest of today; returns the exits left. Throws
    // TimeLimitError::notFound before spending anything, or the emergency exits' failure unchanged.
    QCoro::Task<int> useEmergencyExit(QUuid limitId);

    // Writes the counted seconds into the records of `now`'s day.
    void flushPendingSeconds(const QDateTime& now);
    // The same at the present moment; connected to the application's aboutToQuit.
    void flush();
    bool isTickerRunning() const { return m_ticker != nullptr; }
    // Whether the running session already blocks what is in front.
    bool isBlockedBySession(const FrontmostThing& thing) const;

Q_SIGNALS:
    void stateChanged();
    // A limit in force today was added or changed; after stateChanged.
    void limitSaved(const tarnwick::TimeLimit& limit);
    // The limit with this id is no longer in force; after stateChanged.
    void limitRemoved(const QUuid& limitId);
    void unreadableBrowsersChanged();
    void setAsideDocumentChanged();
    // Seconds were counted: usedSeconds and isSpent may answer differently.
    void usageChanged();
    // `minutesLeft` (5 or 1) or less are left of the limit's day.
    void headsUp(const tarnwick::TimeLimit& limit, int minutesLeft);
    // The limit's time is up while something it covers is in front; repeated at most every 8 s.
    void timeUp(const tarnwick::TimeLimit& limit, const tarnwick::FrontmostThing& thing);

private:
    // Runs the change on a copy; publishes and stores the copy only when it differs.
    void mutateState(const Mutation& body);
    bool mutateStateReturningFlag(const FlagMutation& body);
    // Starts the ticker while a limit is on or a change waits for its day; stops it (after writing the
    // counted seconds) otherwise.
    void updateTicker();
    bool needsTicker() const;
    // One tick of the usage counter.
    void tick(const QDateTime& now);
    void setState(TimeLimitsState state);
    void store();
    void report(const std::exception_ptr& error);
    UserCalendar calendar() const { return m_calendar(); }

    TimeLimitRepository& m_repository;
    const AppGroupService& m_appGroups;
    const SessionService& m_sessions;
    FrontmostReading& m_reader;
    EmergencyExitCounting& m_emergencyExits;
    AnalyticsHub& m_analytics;
    const Clock& m_clock;
    TimerFactory& m_timers;
    std::function<UserCalendar()> m_calendar;

    TimeLimitsState m_state;
    QSet<QString> m_unreadableBrowsers;
    std::optional<QString> m_setAsideDocument;
    // Set when an unreadable document could not be kept aside: nothing is written over it until a
    // later load succeeds.
    bool m_writesHeld = false;

    std::unique_ptr<RepeatingTimer> m_ticker;
    std::optional<QDateTime> m_lastTick;
    QHash<QUuid, double> m_pendingSeconds;
    double m_sinceSave = 0;
    QHash<QUuid, QDateTime> m_lastTimeUp;
    QString m_checkedDay;
};

} // namespace tarnwick
