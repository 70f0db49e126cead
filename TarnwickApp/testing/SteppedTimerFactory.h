#pragma once

#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <vector>

namespace tarnwick::fakes {

// Timers that fire when a test moves the manual clock past their due time, in due order, the clock
// standing at each one's due time while it fires.
class SteppedTimerFactory final : public TimerFactory
{
public:
    explicit SteppedTimerFactory(ManualClock& clock)
        : m_clock(clock)
    { }
    ~SteppedTimerFactory() override;

    std::unique_ptr<RepeatingTimer> makeTimer() override;
    // Moves the clock on by `seconds`, firing every timer that falls due on the way.
    void advance(double seconds);
    // Timers started and not stopped.
    int activeCount() const;

private:
    friend class SteppedTimer;
    ManualClock& m_clock;
    std::vector<class SteppedTimer*> m_timers;
    quint64 m_order = 0;
};

} // namespace tarnwick::fakes
