/*
 * Presents the session service to the shell as an ActiveSessionSource, forwarding its change
 * signal and building a fresh RunningSession on each read instead of caching one.
 */
#include "TarnwickApp/Sessions/SessionServiceActiveSession.h"

#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickCore/PresetAppGroup.h"

namespace tarnwick {

RunningSession runningSessionOf(const LockSession& session)
{
    // Start time and goal are handed over rather than the time left, so the value does not go
    // stale as the clock moves.
    return { session.startTime, session.goalMinutes,
        PresetAppGroup::displayName(session.groupId, session.groupName) };
}

SessionServiceActiveSession::SessionServiceActiveSession(SessionService& sessions, QObject* parent)
    : ActiveSessionSource(parent)
    , m_sessions(sessions)
{
    // One signal is connected straight to the other, so no slot is needed.
    connect(
        &m_sessions, &SessionService::activeSessionChanged, this, &ActiveSessionSource::activeSessionChanged);
}

std::optional<RunningSession> SessionServiceActiveSession::activeSession() const
{
    const std::optional<LockSession> session = m_sessions.activeSession();
    if (!session)
        return std::nullopt;
    return runningSessionOf(*session);
}

AppPage SessionServiceActiveSession::sessionPage() const
{
    return sessionsPageId;
}

AppPopup SessionServiceActiveSession::startSessionPopup() const
{
    return SessionsPopups::startSession();
}

} // namespace tarnwick
