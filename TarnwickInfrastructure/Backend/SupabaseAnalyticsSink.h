#pragma once

#include "BackendClient/BackendClient.h"
#include "TarnwickAnalytics/AnalyticsBackend.h"
#include "TarnwickAnalytics/BatchedAnalyticsSink.h"

#include <memory>

namespace tarnwick {

// Uploads analytics through "log_analytics_events" and deletes an install's data through
// "delete_analytics_install". Failures reach the sink unchanged.
class SupabaseAnalyticsBackend final : public AnalyticsBackend
{
public:
    explicit SupabaseAnalyticsBackend(std::shared_ptr<backend::BackendClient> supabase);

    QCoro::Task<> uploadBatch(QList<AnalyticsEventRecord> records) override;
    QCoro::Task<> deleteInstallData(QString installId) override;
    // Any URL-loading error, or the backend's error reply with the code "analytics_rate_limited".
    bool isOfflineError(const std::exception_ptr& error) const override;

private:
    // Shared: the batched sink may still be awaiting an upload when the composition root lets go.
    std::shared_ptr<backend::BackendClient> m_supabase;
};

// Ties the batched sink to the backend with its batch settings: 50 records a batch, a flush at 20
// queued records and every 30 seconds.
struct SupabaseAnalyticsSink
{
    static constexpr int batchSize = 50;
    static constexpr int flushThreshold = 20;
    static constexpr int flushIntervalMs = 30000;

    static std::shared_ptr<BatchedAnalyticsSink> makeBatchedSink(
        std::shared_ptr<backend::BackendClient> supabase, bool isInternal,
        std::unique_ptr<AnalyticsEventQueue> queue, std::unique_ptr<PendingInstallDeletions> deletions,
        TimerFactory& timers);
};

} // namespace tarnwick
