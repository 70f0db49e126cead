#pragma once

#include "Tarnwick_Mac/Shell/ActiveSessionSource.h"

namespace tarnwick {

class SessionService;

// The running session of the session service.
class SessionServiceActiveSession final : public ActiveSessionSource
{
    Q_OBJECT

public:
    explicit SessionServiceActiveSession(SessionService& sessions, QObject* parent = nullptr);

    std::optional<LockSession> activeSession() const override;

private:
    SessionService& m_sessions;
};

} // namespace tarnwick
