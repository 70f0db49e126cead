/*
 * Runs repeating timers against the manual clock in a fixed order. A timer registers with its
 * factory when built and leaves when destroyed; advance keeps picking the earliest due timer, sets
 * the clock to its due time and calls it, until none is due by the target. Factory and timers may
 * be destroyed in either order, but a timer must not be started once its factory is gone.
 */
#include "TarnwickApp/testing/SteppedTimerFactory.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>

namespace tarnwick::fakes {

class SteppedTimer final : public RepeatingTimer
{
public:
    explicit SteppedTimer(SteppedTimerFactory* factory)
        : factory(factory)
    {
        factory->m_timers.push_back(this);
    }
    ~SteppedTimer() override
    {
        if (factory)
            std::erase(factory->m_timers, this);
    }
    void start(int intervalMs, std::function<void()> onTimeout) override
    {
        interval = intervalMs;
        callback = std::move(onTimeout);
        due = factory->m_clock.now().addMSecs(intervalMs);
        // Breaks ties between equal due times: the timer started first fires first, and a restart
        // moves a timer behind the others.
        order = ++factory->m_order;
        active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    SteppedTimerFactory* factory;
    int interval = 0;
    std::function<void()> callback;
    QDateTime due;
    quint64 order = 0;
    bool active = false;
};

SteppedTimerFactory::~SteppedTimerFactory()
{
    for (SteppedTimer* timer : m_timers)
        timer->factory = nullptr;
}

std::unique_ptr<RepeatingTimer> SteppedTimerFactory::makeTimer()
{
    return std::make_unique<SteppedTimer>(this);
}

void SteppedTimerFactory::advance(double seconds)
{
    const QDateTime target = m_clock.now().addMSecs(qint64(seconds * 1000.0));
    // The cap ends the loop even when a callback keeps restarting a timer at 0 ms.
    for (int guard = 0; guard < 100000; ++guard) {
        QCoreApplication::processEvents();
        SteppedTimer* next = nullptr;
        for (SteppedTimer* timer : m_timers) {
            if (!timer->active || timer->due > target)
                continue;
            if (!next || timer->due < next->due || (timer->due == next->due && timer->order < next->order))
                next = timer;
        }
        if (!next)
            break;
        m_clock.set(next->due);
        // Counted from the old due time, so a 1000 ms timer started at 0 fires at 1000, 2000 and
        // 3000 during advance(3.5). The minimum of 1 ms lets a zero interval move past the target.
        // Done before the callback, so a restart inside it is not overwritten.
        next->due = next->due.addMSecs(std::max(next->interval, 1));
        // A copy, because the callback may restart or delete its own timer and so destroy the
        // function that is running.
        const std::function<void()> callback = next->callback;
        callback();
    }
    m_clock.set(target);
    QCoreApplication::processEvents();
}

int SteppedTimerFactory::activeCount() const
{
    return int(
        std::count_if(m_timers.cbegin(), m_timers.cend(), [](const SteppedTimer* t) { return t->active; }));
}

} // namespace tarnwick::fakes
