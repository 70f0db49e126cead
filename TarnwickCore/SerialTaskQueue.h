#pragma once

#include <QCoroTask>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tarnwick {

// Runs asynchronous jobs one after the other in the order they were queued, never two at once.
// A job starts on a later turn of the event loop, never inside enqueue(); a job that throws does not
// break the chain. Main thread.
class SerialTaskQueue final : public QObject
{
    Q_OBJECT

public:
    using Job = std::function<QCoro::Task<>()>;

    using QObject::QObject;
    // Waiters still waiting are let go.
    ~SerialTaskQueue() override;

    // Queues the job; the returned ticket identifies it for waitUntilDone.
    quint64 enqueue(Job job);
    // Returns once the job with this ticket (and so every job before it) has finished.
    QCoro::Task<> waitUntilDone(quint64 ticket);
    bool isIdle() const { return !m_running && m_jobs.empty(); }

Q_SIGNALS:
    void jobFinished(quint64 ticket);

private:
    class Waiter;

    QCoro::Task<> drain();
    void releaseWaiters(bool all);

    std::deque<std::pair<quint64, Job>> m_jobs;
    bool m_running = false;
    quint64 m_nextTicket = 1;
    quint64 m_lastFinished = 0;
    // Each waiter is woken once by its own object: a signal awaited again and again could deliver a
    // queued wake-up to a coroutine that has already gone.
    std::vector<std::pair<quint64, std::shared_ptr<Waiter>>> m_waiters;
};

} // namespace tarnwick
