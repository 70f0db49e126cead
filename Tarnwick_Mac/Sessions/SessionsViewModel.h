#pragma once

#include "Tarnwick_Mac/Sessions/BlockedTotals.h"
#include "Tarnwick_Mac/Sessions/LockSession.h"
#include "Tarnwick_Mac/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class Clock;
class InstalledApps;
class SessionService;
class TimerFactory;
class ViewManager;

// The model of the sessions page, its most-blocked card and the tray window: it reads the running and
// recent sessions straight from the session service, keeps the most-blocked range and list, and opens
// the popups that start or end a session. Main thread.
class SessionsViewModel final : public QObject
{
    Q_OBJECT

public:
    // What the running session allows: how it may end and how its timer reads.
    enum class SessionKind
    {
        none,
        openEnded, // no goal: unlocked by hand
        timed, // a goal, may end early
        strict, // a goal, only an emergency exit ends it early
    };

    static constexpr int topBlockedLimit = 10;

    // `analytics` receives the tray window's screen views (none without it); `installedApps` gives app
    // icons; `calendar` defaults to the user's current calendar.
    SessionsViewModel(SessionService& sessionService, ViewManager& viewManager, const Clock& clock,
        TimerFactory& timers, InstalledApps* installedApps = nullptr, AnalyticsHub* analytics = nullptr,
        std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);

    SessionService& sessionService() const { return m_sessionService; }
    ViewManager& viewManager() const { return m_viewManager; }
    const Clock& clock() const { return m_clock; }
    TimerFactory& timers() const { return m_timers; }

    const std::optional<LockSession>& activeSession() const;
    const QList<LockSession>& recentSessions() const;
    static SessionKind kindOf(const std::optional<LockSession>& session);
    SessionKind sessionKind() const { return kindOf(activeSession()); }

    LeaderboardRange leaderboardRange() const { return m_leaderboardRange; }
    void setLeaderboardRange(LeaderboardRange range);
    const QList<BlockedTotal>& topBlocked() const { return m_topBlocked; }
    // What the most-blocked list depends on: the range, the newest recent session and their count.
    QString topBlockedKey() const;

    // The recent sessions that began on the calendar day of `date`, newest first.
    QList<LockSession> sessionsOnDay(const QDateTime& date) const;
    // Their whole minutes added up; a session shorter than a minute adds nothing.
    int focusedMinutesOnDay(const QDateTime& date) const;

    QIcon appIcon(const QString& bundleID) const;

public Q_SLOTS:
    // Opens the unlock or end-early confirmation for the running session; nothing without one.
    void confirmEndSession();
    // Opens the emergency-exit popup for the running session; nothing without one.
    void openEmergencyExit();
    // The one way the running session may end by hand: the emergency exit for a strict session, the
    // confirmation otherwise.
    void endActiveSession();
    void reloadTopBlocked();
    // Opens the start-session popup in place of any popup on screen.
    void presentStartSession();
    void showSessionsPage();
    void showTimeLimitsPage();
    // The tray window came on screen.
    void reportMenuBarShown();

Q_SIGNALS:
    void activeSessionChanged();
    void recentSessionsChanged();
    void leaderboardRangeChanged(tarnwick::LeaderboardRange range);
    void topBlockedChanged();

private:
    void presentActiveSessionPopup(bool emergency);

    SessionService& m_sessionService;
    ViewManager& m_viewManager;
    const Clock& m_clock;
    TimerFactory& m_timers;
    InstalledApps* m_installedApps;
    AnalyticsHub* m_analytics;
    std::function<UserCalendar()> m_calendar;

    LeaderboardRange m_leaderboardRange = LeaderboardRange::week;
    QList<BlockedTotal> m_topBlocked;
};

} // namespace tarnwick
