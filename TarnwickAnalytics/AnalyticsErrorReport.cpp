/*
 * Turns an exception into flat parameters, passing its details through a chain of pattern
 * replacements first.
 */
#include "TarnwickAnalytics/AnalyticsErrorReport.h"

#include "TarnwickCore/DetailedError.h"

#include <QRegularExpression>

namespace tarnwick {

// The replacements run in order on the same string, so each sees the placeholders left by those
// before it. The patterns are static and compiled once.
QString scrubbedForAnalytics(const QString& text)
{
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
    static const QRegularExpression bearer(QStringLiteral("(?i)\\bbearer\\s+\\S+"));
    static const QRegularExpression jwt(
        QStringLiteral("\\beyJ[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]*(\\.[A-Za-z0-9_-]*)?"));
    // An underscore is a word character, so \b does not let plain "token" match inside
    // "access_token"; prefixed names must be listed themselves.
    static const QRegularExpression secretItem(
        QStringLiteral("(?i)\\b(access_token|refresh_token|id_token|token|auth_code|code_verifier|password|"
                       "apikey)([\"']?\\s*[=:]\\s*[\"']?)[^\\s&\"',}]+"));
    static const QRegularExpression opaque(QStringLiteral("[A-Za-z0-9_-]{40,}"));
    QString scrubbed = text;
    scrubbed.replace(email, QStringLiteral("<email>"));
    // Must come before secretItem, whose value stops at a space. "token: Bearer abc" becomes
    // "token: Bearer <token>" here and "token: <redacted> <token>" later; in the other order "abc"
    // would remain.
    scrubbed.replace(bearer, QStringLiteral("Bearer <token>"));
    scrubbed.replace(jwt, QStringLiteral("<token>"));
    // Puts back the key and separator, so "password=abc&x=1" becomes "password=<redacted>&x=1".
    scrubbed.replace(secretItem, QStringLiteral("\\1\\2<redacted>"));
    scrubbed.replace(opaque, QStringLiteral("<token>"));
    return scrubbed;
}

AnalyticsErrorReport AnalyticsErrorReport::fromError(const std::exception_ptr& error)
{
    // The result is dereferenced without a check, so this relies on asAppDetailedError giving a
    // non-null pointer.
    const DetailedErrorPtr detailed = asAppDetailedError(error);
    AnalyticsErrorReport report;
    report.domain = detailed->domain();
    report.parameters = {
        { QStringLiteral("error_type"), detailed->typeName() },
        { QStringLiteral("error_id"), detailed->id() },
        { QStringLiteral("domain"), detailed->domain() },
        { QStringLiteral("details"), scrubbedForAnalytics(detailed->details()) },
        { QStringLiteral("user_message"), detailed->message() },
        { QStringLiteral("is_fatal"), detailed->isFatal() },
    };
    return report;
}

} // namespace tarnwick
