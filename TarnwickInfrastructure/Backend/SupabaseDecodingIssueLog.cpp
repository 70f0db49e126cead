/*
 * Filters repeated decoding errors by remembering the details texts already seen.
 */
#include "TarnwickInfrastructure/Backend/SupabaseDecodingIssueLog.h"

namespace tarnwick {

SupabaseDecodingIssueLog::SupabaseDecodingIssueLog(ErrorSink logError)
    : m_logError(std::move(logError))
{ }

void SupabaseDecodingIssueLog::report(const AppDecodingError& error)
{
    const QString key = error.details();
    if (m_reported.contains(key))
        return;
    // Recorded before the sink runs, so a sink that throws does not get the same text again.
    m_reported.insert(key);
    if (m_logError)
        m_logError(std::make_exception_ptr(error));
}

} // namespace tarnwick
