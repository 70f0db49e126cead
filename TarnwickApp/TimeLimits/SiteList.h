#pragma once

#include "TarnwickApp/TimeLimits/HostMatching.h"

#include <QString>
#include <QStringList>

namespace tarnwick {

// Listed sites normalised once, for callers that test many hosts against the same list (a tab poll
// checks every open tab against every site of the session).
class SiteList
{
public:
    SiteList() = default;
    SiteList(const QStringList& sites, SitePath path);

    // Whether a host in the comparable form (see canonicalHost) is one of the sites or under one.
    bool matches(const QString& host) const;
    bool isEmpty() const { return m_sites.isEmpty(); }
    const QStringList& sites() const { return m_sites; }

    bool operator==(const SiteList&) const = default;

private:
    QStringList m_sites; // normalised, without the empty ones, which match nothing
};

} // namespace tarnwick
