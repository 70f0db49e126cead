/*
 * Normalises each site once on construction, so a match costs one text comparison per site, ends
 * at the first hit and is false for an empty list.
 */
#include "TarnwickApp/TimeLimits/SiteList.h"

#include <algorithm>

namespace tarnwick {

SiteList::SiteList(const QStringList& sites, SitePath path)
{
    m_sites.reserve(sites.size());
    for (const QString& site : sites) {
        QString normalized = normalizedSite(site, path);
        if (!normalized.isEmpty())
            m_sites << std::move(normalized);
    }
}

bool SiteList::matches(const QString& host) const
{
    return std::any_of(m_sites.cbegin(), m_sites.cend(),
        [&host](const QString& site) { return hostMatchesNormalizedSite(host, site); });
}

} // namespace tarnwick
