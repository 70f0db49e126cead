/*
 * Keeps the last idle flag and start time heard from logind and measures them against the clock
 * when asked.
 */
#include "Platform/DesktopState/LogindIdleHint.h"

#include "TarnwickCore/Clock.h"

namespace tarnwick::platform {

LogindIdleHint::LogindIdleHint(const Clock& clock)
    : m_clock(clock)
{ }

void LogindIdleHint::take(const SessionPropertyChange& change)
{
    // A change may carry one field alone; the other keeps its earlier value.
    if (change.idle)
        m_idle = change.idle;
    // Microseconds since the epoch; 0 when the session never was idle.
    if (change.idleSinceUsec) {
        m_since = *change.idleSinceUsec == 0
            ? QDateTime()
            : QDateTime::fromMSecsSinceEpoch(qint64(*change.idleSinceUsec / 1000), Qt::UTC);
    }
}

std::optional<double> LogindIdleHint::seconds()
{
    if (!m_idle)
        return std::nullopt;
    if (!*m_idle || !m_since.isValid())
        return 0.0;
    // A start 12500 ms ago gives 12.5; one ahead of the clock gives 0.
    return std::max(0.0, double(m_since.msecsTo(m_clock.now())) / 1000.0);
}

} // namespace tarnwick::platform
