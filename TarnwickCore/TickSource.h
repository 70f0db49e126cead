#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace tarnwick {

class Clock;
class RepeatingTimer;
class TimerFactory;

// The one once-a-second beat behind every running time on screen (a session's elapsed or remaining
// time, its progress). It ticks only while at least one subscriber is shown, so nothing ticks while
// every screen that reads it is hidden. Main thread.
class TickSource final : public QObject
{
    Q_OBJECT

public:
    static constexpr int intervalMs = 1000;

    // What a reader holds: it says whether it is on screen; the source ticks while any is. Ending it
    // takes its share away, also after the source is gone.
    class Subscription final
    {
    public:
        ~Subscription();
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

        void setShown(bool shown);
        bool isShown() const { return m_shown; }

    private:
        friend class TickSource;
        explicit Subscription(TickSource& source);

        QPointer<TickSource> m_source;
        bool m_shown = false;
    };

    TickSource(const Clock& clock, TimerFactory& timers, QObject* parent = nullptr);
    ~TickSource() override;

    QDateTime now() const;
    // Whole seconds from `start` to now; never negative.
    qint64 elapsedSeconds(const QDateTime& start) const;
    // The share of a goal reached at `now`, 0 to 1; none without a goal of at least a minute.
    static std::optional<double> progress(
        const QDateTime& start, std::optional<int> goalMinutes, const QDateTime& now);
    std::optional<double> progress(const QDateTime& start, std::optional<int> goalMinutes) const;

    // A new reader, not shown yet.
    std::unique_ptr<Subscription> subscribe();
    bool isTicking() const;
    int shownSubscribers() const { return m_shown; }

Q_SIGNALS:
    // Once a second while a subscriber is shown.
    void ticked(const QDateTime& now);

private:
    void changeShown(int delta);

    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_timer;
    int m_shown = 0;
};

} // namespace tarnwick
