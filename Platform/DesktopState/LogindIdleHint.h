#pragma once

#include "Platform/DesktopState/IdleSource.h"
#include "Platform/DesktopState/LogindSignals.h"

#include <QDateTime>

namespace tarnwick {
class Clock;
}

namespace tarnwick::platform {

// logind's idle hint for the session (IdleHint, IdleSinceHint), which the desktop's own idle manager
// sets: the last resort where nothing better tells the idle time.
class LogindIdleHint final : public IdleSource
{
public:
    explicit LogindIdleHint(const Clock& clock);
    void take(const SessionPropertyChange& change);
    // Nothing until the hint is known; 0 while the session is not idle.
    std::optional<double> seconds() override;

private:
    const Clock& m_clock;
    std::optional<bool> m_idle;
    QDateTime m_since;
};

} // namespace tarnwick::platform
