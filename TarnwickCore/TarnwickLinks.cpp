/*
 * Builds the web links of the app, all https on the host set at build time. Fixed pages come
 * straight from siteUrl, and invite links add their code through withCode.
 */
#include "TarnwickCore/TarnwickLinks.h"

namespace tarnwick::TarnwickLinks {
namespace {

// The path must begin with a slash, since QUrl treats a relative path after a host as invalid.
QUrl siteUrl(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(webHost());
    url.setPath(path);
    return url;
}

// A code of "a&b" becomes the query "code=a%26b"; StrictMode makes QUrl take the escaped text as
// it is.
QUrl withCode(const QString& path, const QString& code)
{
    QUrl url = siteUrl(path);
    // Everything but the unreserved characters is escaped, so "&", "=", "+", "#" and "%" in a code
    // cannot change the query's structure or meaning.
    url.setQuery(
        QStringLiteral("code=") + QString::fromLatin1(QUrl::toPercentEncoding(code)), QUrl::StrictMode);
    return url;
}

} // namespace

QString webHost()
{
    return QStringLiteral(TARNWICK_WEB_HOST);
}

QUrl support()
{
    // Built on the first call and copied out afterwards.
    static const QUrl url = siteUrl(QStringLiteral("/support"));
    return url;
}

QUrl privacy()
{
    static const QUrl url = siteUrl(QStringLiteral("/privacy"));
    return url;
}

QUrl terms()
{
    static const QUrl url = siteUrl(QStringLiteral("/terms"));
    return url;
}

QUrl friendInvite(const QString& code)
{
    return withCode(QStringLiteral("/friend-invite"), code);
}

QUrl lockerInvite(const QString& code)
{
    return withCode(QStringLiteral("/locker-invite"), code);
}

} // namespace tarnwick::TarnwickLinks
