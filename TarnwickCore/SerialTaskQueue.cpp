/*
 * Runs queued coroutine jobs from a single loop and numbers them with rising tickets. enqueue()
 * starts the loop if it is not running; after each job the loop records the ticket, wakes the
 * waiters it covers and emits the signal. Since jobs finish in ticket order, the last finished
 * ticket alone tells whether an earlier job is done.
 */
#include "TarnwickCore/SerialTaskQueue.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

namespace tarnwick {

class SerialTaskQueue::Waiter final : public QObject
{
    Q_OBJECT
public:
    void wake() { Q_EMIT woken(); }
Q_SIGNALS:
    void woken();
};

SerialTaskQueue::~SerialTaskQueue()
{
    releaseWaiters(true);
}

void SerialTaskQueue::releaseWaiters(bool all)
{
    // Due waiters are moved out before any is woken, since woken code may call waitUntilDone() and
    // change m_waiters. With m_lastFinished at 2, tickets 1 and 2 are released and 3 stays.
    std::vector<std::shared_ptr<Waiter>> ready;
    std::erase_if(m_waiters, [&](const auto& entry) {
        if (!all && entry.first > m_lastFinished)
            return false;
        ready.push_back(entry.second);
        return true;
    });
    for (const auto& waiter : ready)
        waiter->wake();
}

quint64 SerialTaskQueue::enqueue(Job job)
{
    const quint64 ticket = m_nextTicket++;
    m_jobs.emplace_back(ticket, std::move(job));
    if (!m_running) {
        // Set now, not when the timer fires, so that further calls in the same turn do not start a
        // second loop.
        m_running = true;
        QTimer::singleShot(0, this, [this] { drain(); });
    }
    return ticket;
}

QCoro::Task<> SerialTaskQueue::waitUntilDone(quint64 ticket)
{
    if (ticket <= m_lastFinished)
        co_return;
    const auto waiter = std::make_shared<Waiter>();
    m_waiters.emplace_back(ticket, waiter);
    co_await qCoro(waiter.get(), &Waiter::woken);
}

QCoro::Task<> SerialTaskQueue::drain()
{
    // The queue may be destroyed while a job is suspended, so this guard is tested after the await
    // before members are touched.
    QPointer<SerialTaskQueue> self(this);
    while (self && !self->m_jobs.empty()) {
        // Taken out of the queue before it runs: the job may enqueue more, and its captures must
        // live until the await ends.
        auto [ticket, job] = std::move(self->m_jobs.front());
        self->m_jobs.pop_front();
        try {
            co_await job();
        } catch (...) {
            // Each job reports its own failures; the chain goes on.
        }
        if (!self)
            co_return;
        m_lastFinished = ticket;
        releaseWaiters(false);
        Q_EMIT jobFinished(ticket);
    }
    if (self)
        m_running = false;
}

} // namespace tarnwick

#include "SerialTaskQueue.moc"
