/*
 * Connects the batched analytics sink to two backend procedures, one taking event batches and one
 * deleting an install's data. makeBatchedSink() wraps the client in a SupabaseAnalyticsBackend and
 * hands it to the sink with the queue, the pending deletions and the batch settings. The backend
 * catches nothing during a call; isOfflineError() sorts a failure afterwards.
 */
#include "TarnwickInfrastructure/Backend/SupabaseAnalyticsSink.h"

#include <QJsonDocument>

namespace tarnwick {

SupabaseAnalyticsBackend::SupabaseAnalyticsBackend(std::shared_ptr<backend::BackendClient> supabase)
    : m_supabase(std::move(supabase))
{ }

QCoro::Task<> SupabaseAnalyticsBackend::uploadBatch(QList<AnalyticsEventRecord> records)
{
    // The records' own JSON text goes in unchanged, so integer and double values keep their kinds.
    QByteArray params = "{\"events\":" + analyticsRecordsJson(records) + '}';
    // This copy lives in the coroutine's frame, so the client survives the await even if this
    // object is destroyed meanwhile.
    const auto supabase = m_supabase;
    const auto call = supabase->rpcWithJsonText(QStringLiteral("log_analytics_events"), std::move(params));
    co_await call.execute();
}

QCoro::Task<> SupabaseAnalyticsBackend::deleteInstallData(QString installId)
{
    const auto supabase = m_supabase;
    const QJsonObject params { { QStringLiteral("p_install_id"), installId } };
    const auto call = supabase->rpc(QStringLiteral("delete_analytics_install"), params);
    co_await call.execute();
}

bool SupabaseAnalyticsBackend::isOfflineError(const std::exception_ptr& error) const
{
    // Rethrowing a null exception_ptr is undefined behaviour, so it is answered first.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const UrlLoadingError&) {
        return true;
    } catch (const backend::PostgrestError& restError) {
        // Being rate limited counts as offline; an error reply with another code does not.
        return restError.code() == u"analytics_rate_limited";
    } catch (...) {
        return false;
    }
}

std::shared_ptr<BatchedAnalyticsSink> SupabaseAnalyticsSink::makeBatchedSink(
    std::shared_ptr<backend::BackendClient> supabase, bool isInternal,
    std::unique_ptr<AnalyticsEventQueue> queue, std::unique_ptr<PendingInstallDeletions> deletions,
    TimerFactory& timers)
{
    BatchedAnalyticsSinkOptions options;
    options.batchSize = batchSize;
    options.flushThreshold = flushThreshold;
    options.flushIntervalMs = flushIntervalMs;
    // `isInternal` is captured by value, so the sink gets the same answer throughout its life.
    return BatchedAnalyticsSink::create(
        std::move(queue), std::make_shared<SupabaseAnalyticsBackend>(std::move(supabase)),
        [isInternal] { return isInternal; }, std::move(deletions), timers, options);
}

} // namespace tarnwick
