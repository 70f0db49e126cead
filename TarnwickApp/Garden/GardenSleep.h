#pragma once

#include "TarnwickCore/Clock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <coroutine>
#include <memory>

namespace tarnwick {

// Awaits `seconds` on a timer of the factory, so tests drive the garden's waits by hand. The timer is
// released after the event loop turns, never inside its own callback.
class GardenSleep
{
public:
    GardenSleep(TimerFactory& timers, double seconds)
        : m_timer(timers.makeTimer())
        , m_ms(int(std::lround(std::max(seconds, 0.0) * 1000.0)))
    { }
    GardenSleep(GardenSleep&&) = default;
    ~GardenSleep()
    {
        if (RepeatingTimer* timer = m_timer.release()) {
            timer->stop();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [timer] { delete timer; }, Qt::QueuedConnection);
        }
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        RepeatingTimer* timer = m_timer.get();
        timer->start(m_ms, [timer, handle] {
            timer->stop();
            handle.resume();
        });
    }
    void await_resume() const noexcept { }

private:
    std::unique_ptr<RepeatingTimer> m_timer;
    int m_ms;
};

} // namespace tarnwick
