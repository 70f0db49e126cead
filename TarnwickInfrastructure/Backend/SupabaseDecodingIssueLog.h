#pragma once

#include "TarnwickCore/CoreErrors.h"

#include <QSet>
#include <QString>
#include <exception>
#include <functional>

namespace tarnwick {

// Passes each distinct decoding problem (by its details text) to the error sink once per run, so a bad
// value repeated in every refresh does not flood the log. Confined to the main thread.
class SupabaseDecodingIssueLog
{
public:
    using ErrorSink = std::function<void(std::exception_ptr)>;

    explicit SupabaseDecodingIssueLog(ErrorSink logError);

    void report(const AppDecodingError& error);

private:
    ErrorSink m_logError;
    QSet<QString> m_reported;
};

} // namespace tarnwick
