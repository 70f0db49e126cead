#pragma once

#include "Platform/DesktopState/DesktopState.h"

namespace tarnwick::platform {

// A desktop whose idle time a test sets and whose events a test sends.
class FakeDesktopState final : public DesktopState
{
    Q_OBJECT

public:
    enum class Event
    {
        willSleep,
        didWake,
        screenSaverStarted,
        screenSaverStopped,
        screenLocked,
        screenUnlocked,
        sessionResignedActive,
        sessionBecameActive,
    };

    using DesktopState::DesktopState;

    double idleSeconds() const override { return m_idleSeconds; }
    void setIdleSeconds(double seconds) { m_idleSeconds = seconds; }

    // Emits the signal of the event.
    void send(Event event);

private:
    double m_idleSeconds = 0.0;
};

} // namespace tarnwick::platform
