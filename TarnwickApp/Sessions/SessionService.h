#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Sessions/BlockedTotals.h"
#include "TarnwickApp/Sessions/EmergencyExitCounting.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/SessionCompletionNotifying.h"
#include "TarnwickApp/Sessions/SessionEnforcing.h"
#include "TarnwickApp/Sessions/SessionHistorySyncing.h"
#include "TarnwickApp/Sessions/SessionRepository.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Clock.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUuid>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;

// The owner of focus sessions: every start, tick, end and refusal goes through it. It keeps the one
// running session and the recent ended ones, and reaches its store, blocking, history sync, emergency
// exits and completion notification only through their seams. Main thread.
class SessionService final : public QObject
{
    Q_OBJECT

public:
    static constexpr int recentSessionsLimit = 20;
    // A timed session is checked once at its goal's end, but never further ahead than this: the
    // timer counts time awake, so a wall clock set forward or a sleep the desktop did not report
    // still ends the session within a minute.
    static constexpr int goalCheckMaxMs = 60000;
    // How soon a finish the store refused is tried again.
    static constexpr int finishRetryMs = 1000;

    // `calendar` defaults to the user's current calendar.
    SessionService(SessionRepository& repository, AnalyticsHub& analytics, SessionEnforcing& blocking,
        SessionHistorySyncing& historySync, EmergencyExitCounting& emergencyExits,
        SessionCompletionNotifying& notifier, const Clock& clock, TimerFactory& timers,
        std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~SessionService() override;

    const std::optional<LockSession>& activeSession() const { return m_activeSession; }
    // Ended, non-discarded sessions, newest first.
    const QList<LockSession>& recentSessions() const { return m_recentSessions; }
    // The failure of the last load; null after a successful one.
    std::exception_ptr loadingError() const { return m_loadingError; }

    // Locks `group`, leaving `alwaysAllowed` open. Throws SessionError before anything changes, or the
    // store's error.
    void start(const AppGroup& group, const AppGroup& alwaysAllowed, std::optional<int> goalMinutes,
        bool strict, std::optional<QUuid> scheduleId);
    // Restores the running session, completes an overdue one and reads the recent ones. Never throws.
    void load();
    // Ends an open-ended session. Throws SessionError::cantEndYet or the store's error.
    void unlock();
    // Ends a timed, non-strict session before its goal. Throws SessionError::cantEndYet or the store's error.
    void endEarly();
    // Spends an emergency exit to end any running session.
    QCoro::Task<> emergencyExit();
    // The counter emergency exits are spent from (it outlives the service).
    EmergencyExitCounting& emergencyExits() const { return m_emergencyExits; }
    // Blocked-time rows of the period containing now; empty when the store fails. Read off the main
    // thread where the store allows it.
    QCoro::Task<QList<BlockedTotal>> leaderboard(LeaderboardRange range) const;
    // Ends the running session when its goal has passed, and sets the next check. Called by the goal's
    // timer, and when the machine wakes (time asleep is not counted by timers).
    void checkGoal();

Q_SIGNALS:
    void activeSessionChanged();
    void recentSessionsChanged();
    void loadingErrorChanged();
    // A session was started and its blocking applied.
    void started(const tarnwick::LockSession& session);
    // A session ended by the ticker, unlock, end early or an emergency exit.
    void ended(const tarnwick::LockSession& session);
    // Every end, the completion of an overdue session at load included; before `ended`.
    void finished(const tarnwick::LockSession& session);
    // A blocked attempt was counted against the running session (`session` holds the new count).
    void knocked(const tarnwick::LockSession& session, const tarnwick::SessionKnock& knock);

private:
    // Counts a blocked attempt against the running session.
    void handleKnock(const SessionKnock& knock);
    // The backend holds the session's current record. Throws the store's error.
    void markHistorySynced(const LockSession& session);
    void setActiveSession(std::optional<LockSession> session);
    void setRecentSessions(QList<LockSession> sessions);
    void finish(
        const LockSession& session, LockSession::Outcome outcome, const QDateTime& endTime, bool callOnEnded);
    // Sets the goal's timer for the running session; none for an open-ended one.
    void startTicker();
    void stopTicker();
    void setLoadingError(std::exception_ptr error);
    QDateTime now() const;

    SessionRepository& m_repository;
    AnalyticsHub& m_analytics;
    SessionEnforcing& m_blocking;
    SessionHistorySyncing& m_historySync;
    EmergencyExitCounting& m_emergencyExits;
    SessionCompletionNotifying& m_notifier;
    const Clock& m_clock;
    TimerFactory& m_timers;
    std::function<UserCalendar()> m_calendar;

    std::optional<LockSession> m_activeSession;
    QList<LockSession> m_recentSessions;
    std::exception_ptr m_loadingError;

    std::unique_ptr<RepeatingTimer> m_ticker;
};

} // namespace tarnwick
