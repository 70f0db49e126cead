/*
 * Makes a single shot out of a repeating timer by stopping it at its first tick.
 */
#include "TarnwickApp/Presenters/DelayedTask.h"

namespace tarnwick {

DelayedTask::DelayedTask(TimerFactory& timers, int delayMs, std::function<void()> action)
    : m_timer(timers.makeTimer())
    , m_action(std::move(action))
{
    m_timer->start(delayMs, [this] {
        // Stopped before the action, which would otherwise run again after another delay.
        m_timer->stop();
        if (m_action)
            m_action();
    });
}

DelayedTask::~DelayedTask()
{
    if (m_timer)
        m_timer->stop();
}

} // namespace tarnwick
