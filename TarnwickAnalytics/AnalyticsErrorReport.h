#pragma once

#include "TarnwickAnalytics/AnalyticsValue.h"

#include <QString>
#include <exception>
#include <optional>

namespace tarnwick {

// A flat description of any error: its domain and the keys error_type, error_id, domain, details,
// user_message and is_fatal. The details are scrubbed of addresses and tokens.
struct AnalyticsErrorReport
{
    std::optional<QString> domain;
    AnalyticsParameters parameters;

    static AnalyticsErrorReport fromError(const std::exception_ptr& error);
    bool operator==(const AnalyticsErrorReport&) const = default;
};

// The text with e-mail addresses, bearer and web tokens, sign-in codes and long opaque keys replaced
// by placeholders, for error details that leave the machine.
QString scrubbedForAnalytics(const QString& text);

} // namespace tarnwick
