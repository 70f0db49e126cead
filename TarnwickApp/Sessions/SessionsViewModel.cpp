/*
 * Keeps one State value in step with the session service, the clock and the language, and
 * announces it through stateChanged. Service signals, ticks and view calls lead to refresh(),
 * which edits a copy of the state and passes it to update(), where an unchanged copy is dropped.
 * The most-blocked list takes a separate path: it is awaited from the service, guarded by a key
 * that avoids needless reloads and an epoch that discards outdated answers. User actions end in a
 * popup or page request to the view manager.
 */
#include "TarnwickApp/Sessions/SessionsViewModel.h"

#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AppAnalyticsScreen.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickCore/Localization.h"

#include <QPointer>

namespace tarnwick {

SessionsViewModel::SessionsViewModel(SessionService& sessionService, ViewManager& viewManager,
    TickSource& ticks, InstalledApps* installedApps, AnalyticsHub* analytics,
    std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_sessionService(sessionService)
    , m_viewManager(viewManager)
    , m_ticks(ticks)
    , m_runningTime(ticks.subscribe())
    , m_installedApps(installedApps)
    , m_analytics(analytics)
    , m_calendar(calendar ? std::move(calendar) : std::function<UserCalendar()>(&UserCalendar::current))
{
    connect(&m_sessionService, &SessionService::activeSessionChanged, this, &SessionsViewModel::refresh);
    // The recent list feeds both the rows and the key of the most-blocked list, so a change to it
    // has to reach both.
    connect(&m_sessionService, &SessionService::recentSessionsChanged, this, [this] {
        refresh();
        reloadTopBlockedIfNeeded();
    });
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        // The rows hold finished strings, and the session list is the same after a language
        // change. Without this flag refresh() would see no difference and keep the old wording.
        m_rowsStale = true;
        refresh();
    });
    connect(&m_ticks, &TickSource::ticked, this, [this] {
        if (m_runningTime->isShown())
            refresh();
    });
    // Fills the state before the constructor returns, so a view can read state() at once without
    // waiting for a first signal.
    refresh();
}

SessionsViewModel::~SessionsViewModel() = default;

SessionsViewModel::SessionKind SessionsViewModel::kindOf(const std::optional<LockSession>& session)
{
    if (!session)
        return SessionKind::none;
    // The goal is tested before strictness, so a session marked strict but without a goal counts
    // as open-ended and can be unlocked by hand.
    if (!session->goalMinutes)
        return SessionKind::openEnded;
    return session->isStrict ? SessionKind::strict : SessionKind::timed;
}

void SessionsViewModel::update(State state)
{
    // Stops views from redrawing for nothing. The comparison includes runningNow, so a refresh at
    // a later time still emits even when the sessions are the same.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
}

void SessionsViewModel::refresh()
{
    State state = m_state;
    const QDateTime now = m_ticks.now();
    state.activeSession = m_sessionService.activeSession();
    state.sessionKind = kindOf(state.activeSession);
    state.runningNow = now;
    // Rows are rebuilt when the list differs or the wording is stale, not on each tick.
    // m_rowsStale starts true, so the first refresh passes here as well.
    if (state.recentSessions != m_sessionService.recentSessions() || m_rowsStale) {
        m_rowsStale = false;
        state.recentSessions = m_sessionService.recentSessions();
        state.recentRows.clear();
        for (const LockSession& session : state.recentSessions) {
            state.recentRows.append(
                { session, SessionTexts::groupName(session), SessionTexts::recentSubtitle(session, true, now),
                    session.id != state.recentSessions.back().id });
        }
    }
    // Running time counts as shown when a view displays it and a session is active. Both can
    // change on their own, so this is worked out again at each refresh, and the tick handler reads
    // the result.
    m_runningTime->setShown(m_runningTimeShown && state.activeSession.has_value());
    update(std::move(state));
}

void SessionsViewModel::setLeaderboardRange(LeaderboardRange range)
{
    if (range == m_state.leaderboardRange)
        return;
    State state = m_state;
    state.leaderboardRange = range;
    // The state has to change before the reload, because both the key and the query read the range
    // from m_state. The old list stays in place until the new answer arrives.
    update(std::move(state));
    reloadTopBlockedIfNeeded();
}

void SessionsViewModel::setRunningTimeShown(bool shown)
{
    m_runningTimeShown = shown;
    refresh();
}

void SessionsViewModel::setMostBlockedShown(bool shown)
{
    m_mostBlockedShown = shown;
    if (!shown)
        return;
    // Showing the card reloads it even if the key is unchanged. Recording the key here keeps the
    // next recent-sessions signal from loading the same list twice.
    m_loadedKey = topBlockedKey();
    reloadTopBlocked();
}

void SessionsViewModel::reloadTopBlockedIfNeeded()
{
    // While hidden the next showing reloads anyway.
    if (!m_mostBlockedShown)
        return;
    const QString key = topBlockedKey();
    if (key == m_loadedKey)
        return;
    m_loadedKey = key;
    reloadTopBlocked();
}

// Joins range, newest id and count. Going from 4 to 5 sessions changes the key, and so does a new
// front session while the count stays at 5. An empty list gives an empty id and a count of 0.
QString SessionsViewModel::topBlockedKey() const
{
    const QList<LockSession>& recent = m_sessionService.recentSessions();
    const QString newest
        = recent.isEmpty() ? QString() : recent.front().id.toString(QUuid::WithoutBraces).toUpper();
    return QStringLiteral("%1-%2-%3")
        .arg(toString(m_state.leaderboardRange), newest, QString::number(recent.size()));
}

QList<LockSession> SessionsViewModel::sessionsOnDay(const QDateTime& date) const
{
    // The calendar is fetched once so that the given date and every session are judged by the same
    // one. A session that runs into the next day belongs to the day it started.
    const UserCalendar calendar = m_calendar();
    const QDate day = calendar.dateOf(date);
    QList<LockSession> sessions;
    for (const LockSession& session : m_sessionService.recentSessions()) {
        if (calendar.dateOf(session.startTime) == day)
            sessions.append(session);
    }
    return sessions;
}

int SessionsViewModel::focusedMinutesOnDay(const QDateTime& date) const
{
    // One `now` serves the whole sum. Minutes are added per session, so 10 min 50 s and 5 min 40 s
    // make 15, although together they last over 16 minutes.
    const QDateTime now = m_ticks.now();
    int total = 0;
    for (const LockSession& session : sessionsOnDay(date))
        total += session.elapsedMinutes(now);
    return total;
}

QIcon SessionsViewModel::appIcon(const QString& bundleID) const
{
    if (m_installedApps)
        return m_installedApps->icon(bundleID);
    return platform::ApplicationIcons::genericIcon();
}

void SessionsViewModel::confirmEndSession()
{
    presentActiveSessionPopup(false);
}

void SessionsViewModel::openEmergencyExit()
{
    presentActiveSessionPopup(true);
}

void SessionsViewModel::endActiveSession()
{
    switch (kindOf(m_sessionService.activeSession())) {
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
    // Raising the epoch marks any answer still on its way as outdated, so the most recent request
    // wins whatever order the answers come in.
    loadTopBlocked(++m_topBlockedEpoch);
}

QCoro::Task<> SessionsViewModel::loadTopBlocked(quint64 epoch)
{
    // Taken before the wait because the view model may be destroyed during it. Afterwards `self`
    // must be tested before any member is touched, which the order of the check below ensures: if
    // the range changes while epoch 1 waits, epoch 2 starts and the answer to 1 is dropped.
    QPointer<SessionsViewModel> self(this);
    QList<BlockedTotal> totals = co_await m_sessionService.leaderboard(m_state.leaderboardRange);
    // A later reload (another range, a new session) has the say; a closed screen takes nothing.
    if (!self || epoch != m_topBlockedEpoch)
        co_return;
    // Cuts 14 entries to 10, say. The size test matters, since resize() on a shorter list would
    // pad it with empty entries.
    if (totals.size() > topBlockedLimit)
        totals.resize(topBlockedLimit);
    // Copied after the wait, not before, so that refreshes made in the meantime are not
    // overwritten.
    State state = m_state;
    state.topBlocked = std::move(totals);
    update(std::move(state));
}

void SessionsViewModel::presentStartSession()
{
    m_viewManager.present(SessionsPopups::startSession(), true);
}

void SessionsViewModel::showSessionsPage()
{
    m_viewManager.showPage(sessionsPageId);
}

void SessionsViewModel::showTimeLimitsPage()
{
    m_viewManager.showPage(timeLimitsPageId);
}

void SessionsViewModel::reportTrayShown()
{
    if (m_analytics)
        m_analytics->trackScreenView(AppAnalyticsScreen(QStringLiteral("menu_bar")), std::nullopt,
            AnalyticsScreenViewSource::menuBar());
}

void SessionsViewModel::presentActiveSessionPopup(bool emergency)
{
    // The popup is made from a copy of the session as it is now, so its contents do not follow
    // later changes. With no active session nothing opens, which matters when a session ends just
    // before the click.
    const std::optional<LockSession>& session = m_sessionService.activeSession();
    if (!session)
        return;
    m_viewManager.present(
        emergency ? SessionsPopups::emergencyExit(*session) : SessionsPopups::endSessionConfirm(*session),
        true);
}

} // namespace tarnwick
