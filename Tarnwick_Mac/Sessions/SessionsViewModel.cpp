/*
 * Gives the screens one place to read sessions from and to act on them. The sessions themselves
 * stay in SessionService, whose change signals are passed on; the view model keeps just the
 * leaderboard range and the last top-blocked list. Its actions open popups or pages through
 * ViewManager, and ending a session starts with a popup that depends on the session's kind. The
 * per-day figures are worked out on each call from the recent sessions.
 */
#include "Tarnwick_Mac/Sessions/SessionsViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/Clock.h"
#include "Tarnwick_Mac/AppGroups/InstalledApps.h"
#include "Tarnwick_Mac/Sessions/SessionService.h"
#include "Tarnwick_Mac/Sessions/SessionsPopups.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"
#include "Tarnwick_Mac/Shell/MacAnalyticsScreen.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

SessionsViewModel::SessionsViewModel(SessionService& sessionService, ViewManager& viewManager,
    const Clock& clock, TimerFactory& timers, InstalledApps* installedApps, AnalyticsHub* analytics,
    std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_sessionService(sessionService)
    , m_viewManager(viewManager)
    , m_clock(clock)
    , m_timers(timers)
    , m_installedApps(installedApps)
    , m_analytics(analytics)
    , m_calendar(calendar ? std::move(calendar) : std::function<UserCalendar()>(&UserCalendar::current))
{
    connect(&m_sessionService, &SessionService::activeSessionChanged, this,
        &SessionsViewModel::activeSessionChanged);
    connect(&m_sessionService, &SessionService::recentSessionsChanged, this,
        &SessionsViewModel::recentSessionsChanged);
}

const std::optional<LockSession>& SessionsViewModel::activeSession() const
{
    return m_sessionService.activeSession();
}

const QList<LockSession>& SessionsViewModel::recentSessions() const
{
    return m_sessionService.recentSessions();
}

// The goal is checked before strictness, so a session marked strict but without goal minutes
// counts as openEnded, and endActiveSession then offers the plain confirmation.
SessionsViewModel::SessionKind SessionsViewModel::kindOf(const std::optional<LockSession>& session)
{
    if (!session)
        return SessionKind::none;
    if (!session->goalMinutes)
        return SessionKind::openEnded;
    return session->isStrict ? SessionKind::strict : SessionKind::timed;
}

// Setting the same range again emits nothing. The top-blocked list is not reloaded here; that
// takes a call to reloadTopBlocked.
void SessionsViewModel::setLeaderboardRange(LeaderboardRange range)
{
    if (range == m_leaderboardRange)
        return;
    m_leaderboardRange = range;
    Q_EMIT leaderboardRangeChanged(range);
}

// A key that changes when the range, the first recent session or the number of recent sessions
// does, so a view can tell when its top-blocked list is out of date. With no sessions it is the
// range, two hyphens and 0. It expects the newest session at the front.
QString SessionsViewModel::topBlockedKey() const
{
    const QList<LockSession>& recent = recentSessions();
    const QString newest
        = recent.isEmpty() ? QString() : recent.front().id.toString(QUuid::WithoutBraces).toUpper();
    return QStringLiteral("%1-%2-%3")
        .arg(toString(m_leaderboardRange), newest, QString::number(recent.size()));
}

// A session belongs to the day it started on: one from 23:50 to 00:20 is listed under the first
// day and not the second.
QList<LockSession> SessionsViewModel::sessionsOnDay(const QDateTime& date) const
{
    const UserCalendar calendar = m_calendar();
    const QDate day = calendar.dateOf(date);
    QList<LockSession> sessions;
    for (const LockSession& session : recentSessions()) {
        if (calendar.dateOf(session.startTime) == day)
            sessions.append(session);
    }
    return sessions;
}

int SessionsViewModel::focusedMinutesOnDay(const QDateTime& date) const
{
    // Read once, so every session is measured against the same moment. A session's minutes all go
    // to its starting day, even those after midnight.
    const QDateTime now = m_clock.now();
    int total = 0;
    for (const LockSession& session : sessionsOnDay(date))
        total += session.elapsedMinutes(now);
    return total;
}

QIcon SessionsViewModel::appIcon(const QString& bundleID) const
{
    if (m_installedApps)
        return m_installedApps->icon(bundleID);
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

void SessionsViewModel::confirmEndSession()
{
    presentActiveSessionPopup(false);
}

void SessionsViewModel::openEmergencyExit()
{
    presentActiveSessionPopup(true);
}

// Opens a popup and leaves the session running. A strict session gets the emergency exit instead
// of the plain confirmation. The switch has no default, so the compiler can warn when a new kind
// is not handled.
void SessionsViewModel::endActiveSession()
{
    switch (sessionKind()) {
    case SessionKind::none:
        return;
    case SessionKind::strict:
        openEmergencyExit();
        return;
    case SessionKind::openEnded:
    case SessionKind::timed:
        confirmEndSession();
        return;
    }
}

void SessionsViewModel::reloadTopBlocked()
{
    QList<BlockedTotal> totals = m_sessionService.leaderboard(m_leaderboardRange);
    // Cut before the comparison, so a change further down the leaderboard than the limit does not
    // emit topBlockedChanged.
    if (totals.size() > topBlockedLimit)
        totals.resize(topBlockedLimit);
    if (totals == m_topBlocked)
        return;
    m_topBlocked = std::move(totals);
    Q_EMIT topBlockedChanged();
}

void SessionsViewModel::presentStartSession()
{
    m_viewManager.present(SessionsPopups::startSession(), true);
}

void SessionsViewModel::showSessionsPage()
{
    m_viewManager.showPage(AppPage::sessions);
}

void SessionsViewModel::showTimeLimitsPage()
{
    m_viewManager.showPage(AppPage::timeLimits);
}

void SessionsViewModel::reportMenuBarShown()
{
    if (m_analytics)
        m_analytics->trackScreenView(MacAnalyticsScreen(QStringLiteral("menu_bar")), std::nullopt,
            AnalyticsScreenViewSource::menuBar());
}

void SessionsViewModel::presentActiveSessionPopup(bool emergency)
{
    const std::optional<LockSession>& session = activeSession();
    // The session may have ended since the button was drawn; then there is nothing to confirm and
    // no popup opens.
    if (!session)
        return;
    m_viewManager.present(
        emergency ? SessionsPopups::emergencyExit(*session) : SessionsPopups::endSessionConfirm(*session),
        true);
}

} // namespace tarnwick
