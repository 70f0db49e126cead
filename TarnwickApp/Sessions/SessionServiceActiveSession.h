#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Shell/ActiveSessionSource.h"

namespace tarnwick {

class SessionService;

// What the pill shows of a session.
RunningSession runningSessionOf(const LockSession& session);

// The running session of the session service.
class SessionServiceActiveSession final : public ActiveSessionSource
{
    Q_OBJECT

public:
    explicit SessionServiceActiveSession(SessionService& sessions, QObject* parent = nullptr);

    std::optional<RunningSession> activeSession() const override;
    AppPage sessionPage() const override;
    AppPopup startSessionPopup() const override;

private:
    SessionService& m_sessions;
};

} // namespace tarnwick
