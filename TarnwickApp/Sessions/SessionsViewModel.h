#pragma once

#include "TarnwickApp/Sessions/BlockedTotals.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/TickSource.h"

#include <QCoroTask>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class InstalledApps;
class SessionService;
class ViewManager;

// The model of the sessions page, its most-blocked card and the tray window: the running session with
// its running time (read on the shared tick while a view shows it), the recent sessions, the most-blocked
// range and list (reloaded while the card is shown), and the popups that start or end a session. Main
// thread.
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

    // One row of the recent sessions, worded when the list last changed.
    struct RecentRow
    {
        LockSession session;
        QString title;
        // When it started and how long it ran.
        QString subtitle;
        bool showsDivider = false;
        bool operator==(const RecentRow&) const = default;
    };

    struct State
    {
        std::optional<LockSession> activeSession;
        SessionKind sessionKind = SessionKind::none;
        // The moment running times are read at: the last tick while one is shown, else the last
        // refresh.
        QDateTime runningNow;
        QList<LockSession> recentSessions;
        QList<RecentRow> recentRows;
        LeaderboardRange leaderboardRange = LeaderboardRange::week;
        QList<BlockedTotal> topBlocked;
        bool operator==(const State&) const = default;
    };

    // `analytics` receives the tray window's screen views (none without it); `installedApps` gives app
    // icons; `calendar` defaults to the user's current calendar.
    SessionsViewModel(SessionService& sessionService, ViewManager& viewManager, TickSource& ticks,
        InstalledApps* installedApps = nullptr, AnalyticsHub* analytics = nullptr,
        std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~SessionsViewModel() override;

    const State& state() const { return m_state; }
    static SessionKind kindOf(const std::optional<LockSession>& session);

    // What the most-blocked list depends on: the range, the newest recent session and their count.
    QString topBlockedKey() const;

    // The recent sessions that began on the calendar day of `date`, newest first.
    QList<LockSession> sessionsOnDay(const QDateTime& date) const;
    // Their whole minutes added up; a session shorter than a minute adds nothing.
    int focusedMinutesOnDay(const QDateTime& date) const;

    QIcon appIcon(const QString& bundleID) const;

public Q_SLOTS:
    void setLeaderboardRange(tarnwick::LeaderboardRange range);
    // A view that shows the running time came on or off screen; the time is read on the shared tick
    // only while it is shown and a session runs.
    void setRunningTimeShown(bool shown);
    // The most-blocked card came on or off screen: it is reloaded on showing, and while shown whenever
    // what it depends on changes.
    void setMostBlockedShown(bool shown);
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
    void reportTrayShown();

Q_SIGNALS:
    void stateChanged(const tarnwick::SessionsViewModel::State& state);

private:
    void presentActiveSessionPopup(bool emergency);
    // Reads the services and the time again into the state.
    void refresh();
    void update(State state);
    void reloadTopBlockedIfNeeded();
    QCoro::Task<> loadTopBlocked(quint64 epoch);

    SessionService& m_sessionService;
    ViewManager& m_viewManager;
    TickSource& m_ticks;
    std::unique_ptr<TickSource::Subscription> m_runningTime;
    InstalledApps* m_installedApps;
    AnalyticsHub* m_analytics;
    std::function<UserCalendar()> m_calendar;
    bool m_runningTimeShown = false;
    // The recent rows are worded again at the next refresh (a new language).
    bool m_rowsStale = true;
    bool m_mostBlockedShown = false;
    QString m_loadedKey;
    quint64 m_topBlockedEpoch = 0; // the reload whose answer is awaited
    State m_state;
};

} // namespace tarnwick
