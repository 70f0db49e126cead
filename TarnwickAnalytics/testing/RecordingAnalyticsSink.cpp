#include "TarnwickAnalytics/testing/RecordingAnalyticsSink.h"

namespace tarnwick::fakes {

void RecordingAnalyticsSink::track(const AnalyticsEnvelope& envelope)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(QStringLiteral("event:") + envelope.name);
    m_envelopes.push_back(envelope);
}

void RecordingAnalyticsSink::setTrait(const QString& name, const std::optional<AnalyticsValue>& value)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(QStringLiteral("trait:") + name + u'=' + (value ? value->text() : QStringLiteral("nil")));
}

void RecordingAnalyticsSink::setEnabled(bool enabled)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(enabled ? QStringLiteral("enabled:true") : QStringLiteral("enabled:false"));
}

QCoro::Task<> RecordingAnalyticsSink::flush()
{
    {
        std::lock_guard lock(m_mutex);
        m_calls.append(QStringLiteral("flush"));
    }
    co_return;
}

void RecordingAnalyticsSink::trackError(const AnalyticsErrorReport& report)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(QStringLiteral("error:") + report.parameters.value(QStringLiteral("error_id")).text());
    m_errors.push_back(report);
}

QStringList RecordingAnalyticsSink::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<AnalyticsEnvelope> RecordingAnalyticsSink::envelopes() const
{
    std::lock_guard lock(m_mutex);
    return m_envelopes;
}

std::vector<AnalyticsErrorReport> RecordingAnalyticsSink::errorReports() const
{
    std::lock_guard lock(m_mutex);
    return m_errors;
}

} // namespace tarnwick::fakes
