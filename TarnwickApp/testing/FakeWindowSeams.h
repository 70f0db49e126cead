/*
 * Stands in for the window's gate and its running session with values that a test changes through
 * setters. Each setter stores its value before it emits, so a slot that reads back through the
 * getter sees the new state. The gate starts unresolved with onboarding finished and emits only on
 * a real change, while the session emits on every set, even when the same session is given again.
 */
#pragma once

#include "TarnwickApp/Sessions/SessionServiceActiveSession.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/ActiveSessionSource.h"
#include "TarnwickApp/Shell/WindowGateState.h"

namespace tarnwick {

// A window gate whose two flags the test sets.
class FakeWindowGateState final : public WindowGateState
{
    Q_OBJECT

public:
    bool hasResolvedInitialAuthState() const override { return m_resolved; }
    bool isOnboardingFinished() const override { return m_finished; }

    void setResolved(bool resolved)
    {
        if (m_resolved == resolved)
            return;
        m_resolved = resolved;
        Q_EMIT hasResolvedInitialAuthStateChanged(resolved);
    }
    void setOnboardingFinished(bool finished)
    {
        if (m_finished == finished)
            return;
        m_finished = finished;
        Q_EMIT isOnboardingFinishedChanged(finished);
    }

private:
    bool m_resolved = false;
    bool m_finished = true;
};

// A running session the test sets.
class FakeActiveSession final : public ActiveSessionSource
{
    Q_OBJECT

public:
    std::optional<RunningSession> activeSession() const override
    {
        // The conversion runs on each read, from the stored LockSession; without one the answer is
        // nullopt.
        return m_session ? std::optional(runningSessionOf(*m_session)) : std::nullopt;
    }
    AppPage sessionPage() const override { return sessionsPageId; }
    AppPopup startSessionPopup() const override { return SessionsPopups::startSession(); }
    void set(std::optional<LockSession> session)
    {
        m_session = std::move(session);
        Q_EMIT activeSessionChanged();
    }

private:
    std::optional<LockSession> m_session;
};

} // namespace tarnwick
