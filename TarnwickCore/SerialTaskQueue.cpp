#include "TarnwickCore/SerialTaskQueue.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

namespace tarnwick {

quint64 SerialTaskQueue::enqueue(Job job)
{
    const quint64 ticket = m_nextTicket++;
    m_jobs.emplace_back(ticket, std::move(job));
    if (!m_running) {
        m_running = true;
        QTimer::singleShot(0, this, [this] { drain(); });
    }
    return ticket;
}

QCoro::Task<> SerialTaskQueue::waitUntilDone(quint64 ticket)
{
    QPointer<SerialTaskQueue> self(this);
    while (self && ticket > self->m_lastFinished)
        co_await qCoro(self.data(), &SerialTaskQueue::jobFinished);
}

QCoro::Task<> SerialTaskQueue::drain()
{
    QPointer<SerialTaskQueue> self(this);
    while (self && !self->m_jobs.empty()) {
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
        Q_EMIT jobFinished(ticket);
    }
    if (self)
        m_running = false;
}

} // namespace tarnwick
