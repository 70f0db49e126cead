/*
 * Drives one shared timer from the number of subscriptions on screen, and offers time calculations
 * based on the same clock. A subscription reports each change of visibility to changeShown, which
 * starts the timer with the first shown reader and stops it with the last.
 */
#include "TarnwickCore/TickSource.h"

#include "TarnwickCore/Clock.h"

#include <algorithm>

namespace tarnwick {

TickSource::Subscription::Subscription(TickSource& source)
    : m_source(&source)
{ }

TickSource::Subscription::~Subscription()
{
    // Gives back the share of a reader destroyed while still shown; for a hidden one this does
    // nothing.
    setShown(false);
}

void TickSource::Subscription::setShown(bool shown)
{
    // Repeated calls with the same value must not count twice, or the source's total would drift.
    if (shown == m_shown)
        return;
    m_shown = shown;
    // The QPointer becomes null once the source is destroyed.
    if (m_source)
        m_source->changeShown(shown ? 1 : -1);
}

TickSource::TickSource(const Clock& clock, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_timer(timers.makeTimer())
{ }

// Defined here because the header only forward-declares RepeatingTimer, and unique_ptr needs the
// full type to delete it.
TickSource::~TickSource() = default;

QDateTime TickSource::now() const
{
    return m_clock.now();
}

qint64 TickSource::elapsedSeconds(const QDateTime& start) const
{
    return std::max<qint64>(0, start.secsTo(m_clock.now()));
}

std::optional<double> TickSource::progress(
    const QDateTime& start, std::optional<int> goalMinutes, const QDateTime& now)
{
    if (!goalMinutes || *goalMinutes < 1)
        return std::nullopt;
    const double seconds = double(start.msecsTo(now)) / 1000.0;
    // Ten minutes into a 25-minute goal gives 600 / 1500 = 0.4; a start in the future gives 0.
    return std::clamp(seconds / (double(*goalMinutes) * 60.0), 0.0, 1.0);
}

std::optional<double> TickSource::progress(const QDateTime& start, std::optional<int> goalMinutes) const
{
    return progress(start, goalMinutes, m_clock.now());
}

std::unique_ptr<TickSource::Subscription> TickSource::subscribe()
{
    return std::unique_ptr<Subscription>(new Subscription(*this));
}

bool TickSource::isTicking() const
{
    return m_timer->isActive();
}

void TickSource::changeShown(int delta)
{
    m_shown = std::max(0, m_shown + delta);
    // A further reader leaves a running timer alone, so the beat is not restarted.
    if (m_shown > 0 && !m_timer->isActive())
        m_timer->start(intervalMs, [this] { Q_EMIT ticked(m_clock.now()); });
    else if (m_shown == 0)
        m_timer->stop();
}

} // namespace tarnwick
