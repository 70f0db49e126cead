/*
 * Presents the session service through the narrower source interface, keeping no session of its
 * own. The service is held by reference and has to outlive this object.
 */
#include "Tarnwick_Mac/Shell/SessionServiceActiveSession.h"

#include "Tarnwick_Mac/Sessions/SessionService.h"

namespace tarnwick {

SessionServiceActiveSession::SessionServiceActiveSession(SessionService& sessions, QObject* parent)
    : ActiveSessionSource(parent)
    , m_sessions(sessions)
{
    // Signal to signal: a listener that then calls activeSession() gets the service's value of
    // that moment.
    connect(
        &m_sessions, &SessionService::activeSessionChanged, this, &ActiveSessionSource::activeSessionChanged);
}

std::optional<LockSession> SessionServiceActiveSession::activeSession() const
{
    return m_sessions.activeSession();
}

} // namespace tarnwick
