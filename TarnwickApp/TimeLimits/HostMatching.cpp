/*
 * Brings page addresses and typed sites to one spelling of a domain, then compares them as text.
 * canonicalHost is the shared last step for both webPageHost and normalizedSite, so the two sides
 * of a comparison are spelled alike. hostMatchesSite prepares both sides itself, while
 * hostMatchesNormalizedSite expects them prepared.
 */
#include "TarnwickApp/TimeLimits/HostMatching.h"

#include <QUrl>
#include <algorithm>

namespace tarnwick {

namespace {

const QString kWww = QStringLiteral("www.");

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Drops ":digits" at the end of a site's domain; hosts taken from addresses never carry a port.
void dropPort(QString& domain)
{
    const qsizetype colon = domain.lastIndexOf(u':');
    if (colon < 0)
        return;
    const QStringView digits = QStringView(domain).mid(colon + 1);
    // A lone colon at the end goes too, because all_of holds for no digits.
    if (std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        domain.truncate(colon);
}

} // namespace

QString canonicalHost(const QString& host)
{
    QString lowered = host.toLower();
    if (lowered.endsWith(u'.'))
        lowered.chop(1);
    if (lowered.isEmpty() || isAscii(lowered))
        return lowered;
    const QString ace = QString::fromLatin1(QUrl::toAce(lowered));
    // toAce returns nothing for a name it cannot encode; the lowered text is kept then, so the
    // name does not turn into an empty one.
    return ace.isEmpty() ? lowered : ace;
}

std::optional<QString> webPageHost(const QString& address, WwwPrefix www)
{
    const QUrl url(address);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        return std::nullopt;
    // QUrl::host() would decode punycode into Unicode for some top-level domains only.
    QString host = url.host(QUrl::EncodeUnicode).toLower();
    if (www == WwwPrefix::drop && host.startsWith(kWww))
        host.remove(0, kWww.size());
    host = canonicalHost(host);
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

QString normalizedSite(const QString& site, SitePath path)
{
    QString normalized = site.toLower();
    normalized.remove(QStringLiteral("https://"));
    normalized.remove(QStringLiteral("http://"));
    const auto trimmed = [](QChar c) { return c == u'/' || c == u' '; };
    qsizetype first = 0;
    qsizetype last = normalized.size();
    while (first < last && trimmed(normalized.at(first)))
        ++first;
    while (last > first && trimmed(normalized.at(last - 1)))
        --last;
    normalized = normalized.mid(first, last - first);
    const qsizetype slash = normalized.indexOf(u'/');
    QString rest;
    if (slash >= 0) {
        if (path == SitePath::keep)
            rest = normalized.mid(slash);
        // The path has to go before dropPort, which would see "8080/news" after the colon and
        // leave the port in place.
        normalized.truncate(slash);
    }
    if (normalized.startsWith(kWww))
        normalized.remove(0, kWww.size());
    dropPort(normalized);
    normalized = canonicalHost(normalized);
    // A site that keeps a path still matches nothing, but an empty domain must stay empty.
    return normalized.isEmpty() ? normalized : normalized + rest;
}

bool hostMatchesNormalizedSite(const QString& host, const QString& normalizedSite)
{
    if (normalizedSite.isEmpty() || host.size() < normalizedSite.size())
        return false;
    if (host.size() == normalizedSite.size())
        return host == normalizedSite;
    // The host is longer here, so the index is at least 0. For "example.com", "m.example.com" has
    // a dot at index 1 and matches, while "badexample.com" has a "d" at index 2 and does not.
    return host.endsWith(normalizedSite) && host.at(host.size() - normalizedSite.size() - 1) == u'.';
}

bool hostMatchesSite(const QString& host, const QString& site)
{
    return hostMatchesNormalizedSite(canonicalHost(host), normalizedSite(site, SitePath::cut));
}

} // namespace tarnwick
