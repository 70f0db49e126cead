#include "TarnwickAnalytics/BatchedAnalyticsSink.h"

#include "TarnwickAnalytics/AnalyticsLog.h"
#include "TarnwickAnalytics/StandardAnalyticsEvent.h"

#include <QCoreApplication>
#include <QSet>
#include <coroutine>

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

// Resumes a suspended coroutine on `context`'s thread. An ordinary function on purpose: closures built
// inside a coroutine have lost their captures with this compiler.
void resumeOn(QObject* context, std::coroutine_handle<> handle)
{
    QMetaObject::invokeMethod(
        context, [handle] { handle.resume(); }, Qt::QueuedConnection);
}

// Runs `work` to its end where it was started, keeps its error and resumes `waiter` on `back`'s thread.
QCoro::Task<> runThenResume(std::function<QCoro::Task<>()> work, QObject* back,
    std::coroutine_handle<> waiter, std::exception_ptr* error)
{
    try {
        co_await work();
    } catch (...) {
        *error = std::current_exception();
    }
    resumeOn(back, waiter);
}

// Awaiting it runs `work` on `target`'s thread; the awaiting coroutine goes on on `back`'s thread, with
// the error of `work` rethrown there.
class Hop
{
public:
    Hop(QObject* target, QObject* back, std::function<QCoro::Task<>()> work)
        : m_target(target)
        , m_back(back)
        , m_work(std::move(work))
    { }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        QMetaObject::invokeMethod(
            m_target, [this, waiter] { runThenResume(std::move(m_work), m_back, waiter, &m_error); },
            Qt::QueuedConnection);
    }
    void await_resume() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    QObject* m_target;
    QObject* m_back;
    std::function<QCoro::Task<>()> m_work;
    std::exception_ptr m_error;
};

} // namespace

std::shared_ptr<BatchedAnalyticsSink> BatchedAnalyticsSink::create(std::unique_ptr<AnalyticsEventQueue> queue,
    std::shared_ptr<AnalyticsBackend> backend, std::function<bool()> isInternal,
    std::unique_ptr<PendingInstallDeletions> deletions, TimerFactory& timers,
    BatchedAnalyticsSinkOptions options)
{
    auto* sink = new BatchedAnalyticsSink(
        std::move(queue), std::move(backend), std::move(isInternal), std::move(deletions), timers, options);
    return std::shared_ptr<BatchedAnalyticsSink>(sink, [](BatchedAnalyticsSink* sink) {
        if (QThread::currentThread() != &sink->m_thread) {
            delete sink;
            return;
        }
        // The last holder was a task on the worker, which cannot stop its own thread: the sink goes on
        // the main thread, where it was built.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [sink] { delete sink; }, Qt::QueuedConnection);
    });
}

BatchedAnalyticsSink::BatchedAnalyticsSink(std::unique_ptr<AnalyticsEventQueue> queue,
    std::shared_ptr<AnalyticsBackend> backend, std::function<bool()> isInternal,
    std::unique_ptr<PendingInstallDeletions> deletions, TimerFactory& timers,
    BatchedAnalyticsSinkOptions options)
    : m_backend(std::move(backend))
    , m_isInternal(isInternal ? std::move(isInternal) : [] { return false; })
    , m_options(options)
    , m_home(std::make_unique<QObject>())
    , m_timer(timers.makeTimer())
    , m_worker(std::make_unique<QObject>())
    , m_queue(std::move(queue))
    , m_deletions(deletions ? std::move(deletions) : std::make_unique<PendingInstallDeletions>(std::nullopt))
{
    m_thread.setObjectName(QStringLiteral("AnalyticsSink"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

BatchedAnalyticsSink::~BatchedAnalyticsSink()
{
    // Every task on the worker holds the sink, so none is running here; only its event loop is.
    m_timer.reset();
    m_thread.quit();
    m_thread.wait();
    m_worker.reset();
}

bool BatchedAnalyticsSink::isBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_queueWorkScheduled || !m_jobs.empty() || m_workInFlight > 0;
}

void BatchedAnalyticsSink::spawnOnWorker(Job work)
{
    std::lock_guard lock(m_mutex);
    spawnOnWorkerLocked(std::move(work));
}

void BatchedAnalyticsSink::spawnOnWorkerLocked(Job work)
{
    ++m_workInFlight;
    QMetaObject::invokeMethod(
        m_worker.get(),
        [self = shared_from_this(), work = std::move(work)]() mutable {
            BatchedAnalyticsSink& sink = *self;
            sink.keepAliveWhile(std::move(self), std::move(work));
        },
        Qt::QueuedConnection);
}

// The frame holds `self` (every parameter is copied into it) until the task ends.
QCoro::Task<> BatchedAnalyticsSink::keepAliveWhile(Self /*self*/, Job work)
{
    co_await work();
    std::lock_guard lock(m_mutex);
    --m_workInFlight;
}

void BatchedAnalyticsSink::enqueueLocked(Job job)
{
    m_jobs.push_back(std::move(job));
    if (m_queueWorkScheduled)
        return;
    m_queueWorkScheduled = true;
    spawnOnWorkerLocked([this] { return runQueueWork(); });
}

QCoro::Task<> BatchedAnalyticsSink::runQueueWork()
{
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
        m_timer->stop();
        return;
    }
    if (m_timer->isActive())
        return;
    m_timer->start(m_options.flushIntervalMs, [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->startFlush();
    });
}

void BatchedAnalyticsSink::startFlush()
{
    spawnOnWorker([this] { return flushOnWorker(); });
}

void BatchedAnalyticsSink::track(const AnalyticsEnvelope& envelope)
{
    // Asked outside the lock: it is the caller's code.
    const bool internal = m_isInternal();
    bool startTimer = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_enabled)
            return;
        m_lastInstallId = envelope.anonymousId;
        AnalyticsEventRecord record = AnalyticsEventRecord::fromEnvelope(envelope, m_traits, internal);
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
        QMetaObject::invokeMethod(
            m_home.get(), [self = shared_from_this()] { self->syncTimer(); }, Qt::AutoConnection);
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
                    co_await uploadOnHome(optOuts);
                } catch (...) {
                    qCInfo(lcAnalytics) << "the opt-out event could not be sent";
                }
            }
        });
    }
    if (stopTimer)
        QMetaObject::invokeMethod(
            m_home.get(), [self = shared_from_this()] { self->syncTimer(); }, Qt::AutoConnection);
}

QCoro::Task<> BatchedAnalyticsSink::retryPendingDeletions()
{
    if (m_retryingDeletions)
        co_return;
    m_retryingDeletions = true;
    for (const QString& installId : m_deletions->ids()) {
        bool accepted = false;
        try {
            co_await deleteOnHome(installId);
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
    return hop(shared_from_this(), m_worker.get(), m_home.get(), [this] { return flushOnWorker(); });
}

QCoro::Task<> BatchedAnalyticsSink::hop(Self, QObject* target, QObject* back, Job work)
{
    co_await Hop(target, back, std::move(work));
}

QCoro::Task<> BatchedAnalyticsSink::uploadOnHome(QList<AnalyticsEventRecord> records)
{
    return hop(nullptr, m_home.get(), m_worker.get(),
        [backend = m_backend, records] { return backend->uploadBatch(records); });
}

QCoro::Task<> BatchedAnalyticsSink::deleteOnHome(QString installId)
{
    return hop(nullptr, m_home.get(), m_worker.get(),
        [backend = m_backend, installId] { return backend->deleteInstallData(installId); });
}

QCoro::Task<> BatchedAnalyticsSink::flushOnWorker()
{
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
            co_await uploadOnHome(batch);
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

void BatchedAnalyticsSink::trackError(const AnalyticsErrorReport&) { }

} // namespace tarnwick
