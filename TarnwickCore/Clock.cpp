/*
 * Supplies repeating timers of two kinds: ones driven by a QTimer and manual ones fired on
 * request. The manual factory and its timers share a list of raw pointers, which a timer joins on
 * construction and leaves on destruction, and fireAll works from that list.
 */
#include "TarnwickCore/Clock.h"

#include <QTimer>
#include <algorithm>

namespace tarnwick {
namespace {

class QtRepeatingTimer final : public RepeatingTimer
{
public:
    QtRepeatingTimer() { m_timer.setTimerType(Qt::PreciseTimer); }
    void start(int intervalMs, std::function<void()> onTimeout) override
    {
        // Without this, a second start would leave the earlier callback connected and both would
        // run on each timeout.
        m_timer.disconnect();
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
        m_timer.start(intervalMs);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<RepeatingTimer> QtTimerFactory::makeTimer()
{
    return std::make_unique<QtRepeatingTimer>();
}

class TrackedManualTimer final : public RepeatingTimer
{
public:
    explicit TrackedManualTimer(ManualTimerFactory* factory)
        : m_list(factory->m_timers)
    {
        factory->m_timers->push_back(&m_inner);
    }
    ~TrackedManualTimer() override
    {
        // The lock yields null once the factory and its list are gone, and then there is no entry
        // to erase.
        if (const auto list = m_list.lock())
            list->erase(std::remove(list->begin(), list->end(), &m_inner), list->end());
    }
    void start(int intervalMs, std::function<void()> onTimeout) override
    {
        m_inner.start(intervalMs, std::move(onTimeout));
    }
    void stop() override { m_inner.stop(); }
    bool isActive() const override { return m_inner.isActive(); }

private:
    std::weak_ptr<std::vector<ManualRepeatingTimer*>> m_list;
    ManualRepeatingTimer m_inner;
};

std::unique_ptr<RepeatingTimer> ManualTimerFactory::makeTimer()
{
    return std::make_unique<TrackedManualTimer>(this);
}

void ManualTimerFactory::fireAll()
{
    // A callback may create or destroy timers and so change the list. Looping over a copy keeps
    // the iterators valid, and the lookup before each firing skips a timer that an earlier
    // callback destroyed.
    const auto snapshot = *m_timers;
    for (auto* timer : snapshot) {
        if (std::find(m_timers->begin(), m_timers->end(), timer) != m_timers->end())
            timer->fire();
    }
}

std::vector<ManualRepeatingTimer*> ManualTimerFactory::timers() const
{
    return *m_timers;
}

} // namespace tarnwick
