#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "TarnwickAnalytics/AnalyticsBackend.h"
#include "TarnwickAnalytics/AnalyticsEventQueue.h"
#include "TarnwickAnalytics/AnalyticsSink.h"
#include "TarnwickAnalytics/FlushGate.h"
#include "TarnwickAnalytics/PendingInstallDeletions.h"
#include "TarnwickCore/Clock.h"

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
// The sink lives on the thread that creates it (the main thread); queue, gate, timer and file work
// run there, in the order of the calls that caused them. track, setTrait and setEnabled may come from
// any thread and only hold the mutex for in-memory work; flush is awaited on the sink's thread.
class BatchedAnalyticsSink final : public AnalyticsSink, public std::enable_shared_from_this<BatchedAnalyticsSink>
{
public:
    static std::shared_ptr<BatchedAnalyticsSink> create(std::unique_ptr<AnalyticsEventQueue> queue,
                                                        std::shared_ptr<AnalyticsBackend> backend,
                                                        std::function<bool()> isInternal,
                                                        std::unique_ptr<PendingInstallDeletions> deletions,
                                                        std::shared_ptr<TimerFactory> timers,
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

    BatchedAnalyticsSink(std::unique_ptr<AnalyticsEventQueue> queue, std::shared_ptr<AnalyticsBackend> backend,
                         std::function<bool()> isInternal, std::unique_ptr<PendingInstallDeletions> deletions,
                         std::shared_ptr<TimerFactory> timers, BatchedAnalyticsSinkOptions options);

    void enqueueLocked(Job job);
    QCoro::Task<> runQueueWork();
    void syncTimer();
    QCoro::Task<> retryPendingDeletions();
    void startFlush();

    // Confined to the sink's thread.
    const std::unique_ptr<AnalyticsEventQueue> m_queue;
    const std::shared_ptr<AnalyticsBackend> m_backend;
    const std::function<bool()> m_isInternal;
    const std::unique_ptr<PendingInstallDeletions> m_deletions;
    const std::shared_ptr<TimerFactory> m_timers;
    const BatchedAnalyticsSinkOptions m_options;
    std::unique_ptr<QObject> m_context; // the sink's thread, for posting work to it
    std::unique_ptr<RepeatingTimer> m_timer;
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
};

} // namespace tarnwick
