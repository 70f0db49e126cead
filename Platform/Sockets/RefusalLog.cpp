/*
 * Adds up refusals and hands over the sum when the next line is due.
 */
#include "Platform/Sockets/RefusalLog.h"

namespace tarnwick::platform {

int RefusalLog::note()
{
    ++m_heldBack;
    const QDateTime now = m_clock->now();
    // A clock set back leaves the last line in the future, which counts as due.
    if (m_lastLine.isValid() && m_lastLine.msecsTo(now) < intervalMs && m_lastLine <= now)
        return 0;
    m_lastLine = now;
    const int told = m_heldBack;
    m_heldBack = 0;
    return told;
}

} // namespace tarnwick::platform
