#pragma once

#include "TarnwickAnalytics/AnalyticsEnvelope.h"
#include "TarnwickAnalytics/AnalyticsErrorReport.h"
#include "TarnwickAnalytics/AnalyticsValue.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace tarnwick {

// A destination of analytics. Never fails towards the hub. track, setTrait and setEnabled may be
// called from any thread; flush is awaited on the thread the sink lives on; trackError comes on the
// main thread.
class AnalyticsSink
{
public:
    virtual ~AnalyticsSink() = default;
    virtual void track(const AnalyticsEnvelope& envelope) = 0;
    virtual void setTrait(const QString& name, const std::optional<AnalyticsValue>& value) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual QCoro::Task<> flush() = 0;
    virtual void trackError(const AnalyticsErrorReport& report) = 0;
};

} // namespace tarnwick
