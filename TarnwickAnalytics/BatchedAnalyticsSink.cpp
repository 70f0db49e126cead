#include "TarnwickAnalytics/BatchedAnalyticsSink.h"

#include <QPointer>
#include <QSet>

#include "TarnwickAnalytics/AnalyticsLog.h"
#include "TarnwickAnalytics/StandardAnalyticsEvent.h"

namespace tarnwick {
namespace {

constexpr int maxConsecutiveRejections = 5;

QSet<QUuid> idsOf(const QList<AnalyticsEventRecord>& records)
{
    QSet<QUuid> ids;
    for (const auto& record : records)
        ids.insert(record.eventId);
    return ids;
}

} // namespace

std::shared_ptr<BatchedAnalyticsSink> BatchedAnalyticsSink::create(std::unique_ptr<AnalyticsEventQueue> queue,
                                                                   std::shared_ptr<AnalyticsBackend> backend,
                                                                   std::function<bool()> isInternal,
                                                                   std::unique_ptr<PendingInstallDeletions> deletions,
                                                                   std::shared_ptr<TimerFactory> timers,
                                                                   BatchedAnalyticsSinkOptions options)
{
    return std::shared_ptr<BatchedAnalyticsSink>(new BatchedAnalyticsSink(std::move(queue), std::move(backend),
                                                                          std::move(isInternal), std::move(deletions),
                                                                          std::move(timers), options));
}

BatchedAnalyticsSink::BatchedAnalyticsSink(std::unique_ptr<AnalyticsEventQueue> queue, std::shared_ptr<AnalyticsBackend> backend,
                                           std::function<bool()> isInternal,
                                           std::unique_ptr<PendingInstallDeletions> deletions,
                                           std::shared_ptr<TimerFactory> timers, BatchedAnalyticsSinkOptions options)
    : m_queue(std::move(queue))
    , m_backend(std::move(backend))
    , m_isInternal(isInternal ? std::move(isInternal) : [] { return false; })
    , m_deletions(deletions ? std::move(deletions) : std::make_unique<PendingInstallDeletions>(std::nullopt))
    , m_timers(std::move(timers))
    , m_options(options)
    , m_context(std::make_unique<QObject>())
{
}

BatchedAnalyticsSink::~BatchedAnalyticsSink() = default;

bool BatchedAnalyticsSink::isBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_queueWorkScheduled || !m_jobs.empty() || m_gate.isFlushing();
}

void BatchedAnalyticsSink::enqueueLocked(Job job)
{
    m_jobs.push_back(std::move(job));
    if (m_queueWorkScheduled)
        return;
    m_queueWorkScheduled = true;
    QMetaObject::invokeMethod(
        m_context.get(), [self = shared_from_this()] { self->runQueueWork(); }, Qt::QueuedConnection);
}

QCoro::Task<> BatchedAnalyticsSink::runQueueWork()
{
    const auto self = shared_from_this();
    for (;;) {
        Job job;
        {
            std::lock_guard lock(m_mutex);
            if (m_jobs.empty()) {
                m_queueWorkScheduled = false;
                co_return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        co_await job();
    }
}

void BatchedAnalyticsSink::syncTimer()
{
    bool wanted = false;
    {
        std::lock_guard lock(m_mutex);
        wanted = m_timerWanted;
    }
    if (!wanted) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer)
        m_timer = m_timers->makeTimer();
    if (m_timer->isActive())
        return;
    m_timer->start(m_options.flushIntervalMs, [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->startFlush();
    });
}

void BatchedAnalyticsSink::startFlush()
{
    // Runs on by itself; the coroutine keeps the sink alive until it ends.
    flush();
}

void BatchedAnalyticsSink::track(const AnalyticsEnvelope& envelope)
{
    bool startTimer = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_enabled)
            return;
        m_lastInstallId = envelope.anonymousId;
        AnalyticsEventRecord record = AnalyticsEventRecord::fromEnvelope(envelope, m_traits, m_isInternal());
        if (envelope.name == QString::fromUtf16(analyticsOptedOutEventName)) {
            m_pendingOptOuts.append(record.withoutTraits());
            return;
        }
        enqueueLocked([this, record = std::move(record)]() -> QCoro::Task<> {
            const int count = m_queue->append(record);
            if (count >= m_options.flushThreshold)
                startFlush();
            co_return;
        });
        if (!m_timerWanted) {
            m_timerWanted = true;
            startTimer = true;
        }
    }
    if (startTimer)
        QMetaObject::invokeMethod(m_context.get(), [self = shared_from_this()] { self->syncTimer(); }, Qt::AutoConnection);
}

void BatchedAnalyticsSink::setTrait(const QString& name, const std::optional<AnalyticsValue>& value)
{
    std::lock_guard lock(m_mutex);
    if (value)
        m_traits.insert(name, *value);
    else
        m_traits.remove(name);
}

void BatchedAnalyticsSink::setEnabled(bool enabled)
{
    bool stopTimer = false;
    {
        std::lock_guard lock(m_mutex);
        const bool wasEnabled = m_enabled;
        m_enabled = enabled;
        const bool firstCall = !m_startRetryQueued;
        m_startRetryQueued = true;
        if (enabled) {
            // A deletion left over from an earlier run is retried once at start.
            if (firstCall)
                enqueueLocked([this]() -> QCoro::Task<> { co_await retryPendingDeletions(); });
            return;
        }
        stopTimer = m_timerWanted;
        m_timerWanted = false;
        std::optional<QString> installId = wasEnabled ? m_lastInstallId : std::nullopt;
        m_lastInstallId.reset();
        QList<AnalyticsEventRecord> optOuts;
        optOuts.swap(m_pendingOptOuts);
        enqueueLocked([this, installId, optOuts]() -> QCoro::Task<> {
            co_await m_gate.waitUntilIdle();
            m_queue->clear();
            if (installId)
                m_deletions->add(*installId);
            co_await retryPendingDeletions();
            if (!optOuts.isEmpty()) {
                try {
                    co_await m_backend->uploadBatch(optOuts);
                } catch (...) {
                    qCInfo(lcAnalytics) << "the opt-out event could not be sent";
                }
            }
        });
    }
    if (stopTimer)
        QMetaObject::invokeMethod(m_context.get(), [self = shared_from_this()] { self->syncTimer(); }, Qt::AutoConnection);
}

QCoro::Task<> BatchedAnalyticsSink::retryPendingDeletions()
{
    if (m_retryingDeletions)
        co_return;
    m_retryingDeletions = true;
    for (const QString& installId : m_deletions->ids()) {
        bool accepted = false;
        try {
            co_await m_backend->deleteInstallData(installId);
            accepted = true;
        } catch (...) {
            qCInfo(lcAnalytics) << "an analytics deletion request failed; it will be retried";
        }
        if (accepted)
            m_deletions->remove(installId);
    }
    m_retryingDeletions = false;
}

QCoro::Task<> BatchedAnalyticsSink::flush()
{
    const auto self = shared_from_this();
    if (!m_gate.begin())
        co_return;
    co_await retryPendingDeletions();
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_enabled)
                break;
        }
        const QList<AnalyticsEventRecord> batch = m_queue->peek(m_options.batchSize);
        if (batch.isEmpty())
            break;
        std::exception_ptr error;
        try {
            co_await m_backend->uploadBatch(batch);
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            m_queue->remove(idsOf(batch));
            m_gate.resetRejections();
            continue;
        }
        if (m_backend->isOfflineError(error))
            break;
        if (m_gate.recordRejection() < maxConsecutiveRejections)
            break;
        m_queue->remove(idsOf(batch));
        m_gate.resetRejections();
    }
    m_gate.end();
}

void BatchedAnalyticsSink::trackError(const AnalyticsErrorReport&)
{
}

} // namespace tarnwick
