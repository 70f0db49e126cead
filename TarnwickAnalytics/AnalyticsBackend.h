#pragma once

#include "TarnwickAnalytics/AnalyticsEventRecord.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <exception>

namespace tarnwick {

// What the batched sink needs of the backend. Both operations throw the backend's or the
// transport's error unchanged; they are awaited on the sink's thread.
class AnalyticsBackend
{
public:
    virtual ~AnalyticsBackend() = default;
    // One call of "log_analytics_events" with the records under "events".
    virtual QCoro::Task<> uploadBatch(QList<AnalyticsEventRecord> records) = 0;
    // One call of "delete_analytics_install" with "p_install_id".
    virtual QCoro::Task<> deleteInstallData(QString installId) = 0;
    // True for an error after which the same upload should simply be tried again later (no
    // connection, rate limited).
    virtual bool isOfflineError(const std::exception_ptr& error) const = 0;
};

} // namespace tarnwick
