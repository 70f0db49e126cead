#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <memory>

namespace tarnwick {

// Where all code reads the time from, so tests can set it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC))
        : m_now(std::move(start))
    { }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& time) { m_now = time.toUTC(); }
    void advance(double seconds) { m_now = m_now.addMSecs(qint64(seconds * 1000.0)); }

private:
    QDateTime m_now;
};

// A repeating timer seam: production code uses QtRepeatingTimer, tests fire ManualRepeatingTimer by hand.
class RepeatingTimer
{
public:
    virtual ~RepeatingTimer() = default;
    virtual void start(int intervalMs, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class TimerFactory
{
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<RepeatingTimer> makeTimer() = 0;
};

class QtTimerFactory final : public TimerFactory
{
public:
    std::unique_ptr<RepeatingTimer> makeTimer() override;
};

class ManualRepeatingTimer final : public RepeatingTimer
{
public:
    void start(int intervalMs, std::function<void()> onTimeout) override
    {
        m_interval = intervalMs;
        m_callback = std::move(onTimeout);
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const { return m_interval; }
    // Fires once, as the event loop would when the interval has passed.
    void fire()
    {
        if (m_active && m_callback)
            m_callback();
    }

private:
    int m_interval = 0;
    bool m_active = false;
    std::function<void()> m_callback;
};

// Hands out manual timers and keeps track of them so a test can fire them.
class ManualTimerFactory final : public TimerFactory
{
public:
    std::unique_ptr<RepeatingTimer> makeTimer() override;
    // Fires every active timer once.
    void fireAll();
    // The timers made so far that are still alive, oldest first.
    std::vector<ManualRepeatingTimer*> timers() const;

private:
    friend class TrackedManualTimer;
    // Shared with the timers, so a timer that outlives the factory (an object deleted later from the
    // event loop) leaves nothing behind to touch.
    std::shared_ptr<std::vector<ManualRepeatingTimer*>> m_timers
        = std::make_shared<std::vector<ManualRepeatingTimer*>>();
};

} // namespace tarnwick
