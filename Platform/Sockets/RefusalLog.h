#pragma once

#include "TarnwickCore/Clock.h"

#include <QDateTime>

namespace tarnwick::platform {

// Paces the log lines about refused connections: the first is told at once, later ones at most once
// per interval with how many there were, so a flood of connections cannot flood the log.
class RefusalLog
{
public:
    static constexpr int intervalMs = 60000;

    explicit RefusalLog(const Clock& clock)
        : m_clock(&clock)
    { }
    void setClock(const Clock& clock) { m_clock = &clock; }

    // Counts one refusal. Returns how many refusals the line written now tells of (this one and those
    // held back since the last line), or 0 when no line is due.
    int note();

private:
    const Clock* m_clock;
    QDateTime m_lastLine;
    int m_heldBack = 0;
};

} // namespace tarnwick::platform
