#pragma once

#include "TarnwickCore/Clock.h"

#include <functional>
#include <memory>

namespace tarnwick {

// Runs an action once after a delay on the main thread. Destroying the task cancels it, so a panel that
// replaces or drops its task never sees the old action run. The action must not destroy its own task.
class DelayedTask final
{
public:
    DelayedTask(TimerFactory& timers, int delayMs, std::function<void()> action);
    ~DelayedTask();
    DelayedTask(const DelayedTask&) = delete;
    DelayedTask& operator=(const DelayedTask&) = delete;

    bool isPending() const { return m_timer && m_timer->isActive(); }

private:
    std::unique_ptr<RepeatingTimer> m_timer;
    std::function<void()> m_action;
};

} // namespace tarnwick
