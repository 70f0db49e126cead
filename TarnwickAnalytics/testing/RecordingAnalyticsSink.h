#pragma once

#include "TarnwickAnalytics/AnalyticsSink.h"

#include <QStringList>
#include <mutex>
#include <vector>

namespace tarnwick::fakes {

// Remembers every call the hub makes, in order.
class RecordingAnalyticsSink final : public AnalyticsSink
{
public:
    void track(const AnalyticsEnvelope& envelope) override;
    void setTrait(const QString& name, const std::optional<AnalyticsValue>& value) override;
    void setEnabled(bool enabled) override;
    QCoro::Task<> flush() override;
    void trackError(const AnalyticsErrorReport& report) override;

    // "enabled:true", "trait:name=value", "event:name", "flush", "error:<error_id>"
    QStringList calls() const;
    std::vector<AnalyticsEnvelope> envelopes() const;
    std::vector<AnalyticsErrorReport> errorReports() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_calls;
    std::vector<AnalyticsEnvelope> m_envelopes;
    std::vector<AnalyticsErrorReport> m_errors;
};

} // namespace tarnwick::fakes
