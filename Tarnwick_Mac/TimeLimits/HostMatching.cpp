/*
 * Reduces user-listed sites to bare domains and compares page hosts with them.
 */
#include "Tarnwick_Mac/TimeLimits/HostMatching.h"

namespace tarnwick {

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
    // Done after trimming, since a leading slash would otherwise cut away the whole site.
    if (path == SitePath::cut) {
        if (const qsizetype slash = normalized.indexOf(u'/'); slash >= 0)
            normalized.truncate(slash);
    }
    if (normalized.startsWith(QStringLiteral("www.")))
        normalized.remove(0, 4);
    return normalized;
}

bool hostMatchesSite(const QString& host, const QString& site)
{
    const QString normalized = normalizedSite(site, SitePath::cut);
    if (normalized.isEmpty())
        return false;
    const QString lowered = host.toLower();
    // The added dot lets "m.example.com" match "example.com" but keeps "myexample.com" out.
    return lowered == normalized || lowered.endsWith(u'.' + normalized);
}

} // namespace tarnwick
