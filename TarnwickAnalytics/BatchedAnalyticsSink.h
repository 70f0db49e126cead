#pragma once

#include "TarnwickAnalytics/AnalyticsBackend.h"
#include "TarnwickAnalytics/AnalyticsEventQueue.h"
#include "TarnwickAnalytics/AnalyticsSink.h"
#include "TarnwickAnalytics/FlushGate.h"
#include "TarnwickAnalytics/PendingInstallDeletions.h"
#include "TarnwickCore/Clock.h"

#include <QObject>
#include <QThread>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tarnwick {

struct BatchedAnalyticsSinkOptions
{
    int batchSize = 50;
    int flushThreshold = 20;
    int flushIntervalMs = 30000;
};

// Queues every envelope as a record in the file-backed queue and uploads the queue in batches: when
// it reaches the threshold, on a repeating timer and when asked. Opting out empties the queue, asks
// the backend to delete the install's data (kept on disk and retried until accepted) and then sends
// the held-back opt-out event alone.
//
// The sink is built on the main thread (its home: the timer and the backend's calls run there) and
// owns a worker thread where the queue, the gate, the pending deletions and all their file work run,
// in the order of the calls that caused them; the backend is called on the home thread and answers
// back to the worker by queued call. track, setTrait and setEnabled may come from any thread and only
// hold the mutex for in-memory work; flush is awaited on the home thread. Built on the main thread;
// when a task on the worker lets go of the last reference, the sink is destroyed on the main thread.
class BatchedAnalyticsSink final : public AnalyticsSink,
                                   public std::enable_shared_from_this<BatchedAnalyticsSink>
{
public:
    static std::shared_ptr<BatchedAnalyticsSink> create(std::unique_ptr<AnalyticsEventQueue> queue,
        std::shared_ptr<AnalyticsBackend> backend, std::function<bool()> isInternal,
        std::unique_ptr<PendingInstallDeletions> deletions, TimerFactory& timers,
        BatchedAnalyticsSinkOptions options = {});
    ~BatchedAnalyticsSink() override;

    void track(const AnalyticsEnvelope& envelope) override;
    void setTrait(const QString& name, const std::optional<AnalyticsValue>& value) override;
    void setEnabled(bool enabled) override;
    QCoro::Task<> flush() override;
    void trackError(const AnalyticsErrorReport& report) override;

    // True while queue work is waiting or running, or a flush is in progress.
    bool isBusy() const;

private:
    using Job = std::function<QCoro::Task<>()>;
    using Self = std::shared_ptr<BatchedAnalyticsSink>;

    BatchedAnalyticsSink(std::unique_ptr<AnalyticsEventQueue> queue,
        std::shared_ptr<AnalyticsBackend> backend, std::function<bool()> isInternal,
        std::unique_ptr<PendingInstallDeletions> deletions, TimerFactory& timers,
        BatchedAnalyticsSinkOptions options);

    void enqueueLocked(Job job);
    // Starts `work` on the worker, keeping the sink alive until it ends; from any thread.
    void spawnOnWorker(Job work);
    void spawnOnWorkerLocked(Job work);
    QCoro::Task<> keepAliveWhile(Self self, Job work);
    QCoro::Task<> runQueueWork();
    QCoro::Task<> flushOnWorker();
    QCoro::Task<> retryPendingDeletions();
    // Runs `work` on `target`'s thread and goes on on `back`'s, rethrowing its error; `self` (when
    // given) keeps the sink alive meanwhile.
    static QCoro::Task<> hop(Self self, QObject* target, QObject* back, Job work);
    // On the worker: the backend's calls, run on the home thread.
    QCoro::Task<> uploadOnHome(QList<AnalyticsEventRecord> records);
    QCoro::Task<> deleteOnHome(QString installId);
    void syncTimer();
    void startFlush();

    // Shared: an upload or deletion running on the home thread keeps the backend until it settles.
    const std::shared_ptr<AnalyticsBackend> m_backend;
    const std::function<bool()> m_isInternal;
    const BatchedAnalyticsSinkOptions m_options;

    // Home thread. The timer is made up front: work on the worker keeps the sink alive, possibly
    // past the timer factory.
    std::unique_ptr<QObject> m_home;
    std::unique_ptr<RepeatingTimer> m_timer;

    // Worker thread.
    QThread m_thread;
    std::unique_ptr<QObject> m_worker; // lives on m_thread; work is queued to it
    const std::unique_ptr<AnalyticsEventQueue> m_queue;
    const std::unique_ptr<PendingInstallDeletions> m_deletions;
    FlushGate m_gate;
    bool m_retryingDeletions = false;

    // Guarded by m_mutex.
    mutable std::mutex m_mutex;
    bool m_enabled = true;
    AnalyticsParameters m_traits;
    std::optional<QString> m_lastInstallId;
    QList<AnalyticsEventRecord> m_pendingOptOuts;
    bool m_timerWanted = false;
    bool m_startRetryQueued = false;
    std::deque<Job> m_jobs;
    bool m_queueWorkScheduled = false;
    int m_workInFlight = 0; // worker tasks started and not yet ended
};

} // namespace tarnwick
