#include "TarnwickAnalytics/AnalyticsErrorReport.h"

#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

AnalyticsErrorReport AnalyticsErrorReport::fromError(const std::exception_ptr& error)
{
    const DetailedErrorPtr detailed = asAppDetailedError(error);
    AnalyticsErrorReport report;
    report.domain = detailed->domain();
    report.parameters = {
        { QStringLiteral("error_type"), detailed->typeName() },
        { QStringLiteral("error_id"), detailed->id() },
        { QStringLiteral("domain"), detailed->domain() },
        { QStringLiteral("details"), detailed->details() },
        { QStringLiteral("user_message"), detailed->message() },
        { QStringLiteral("is_fatal"), detailed->isFatal() },
    };
    return report;
}

} // namespace tarnwick
