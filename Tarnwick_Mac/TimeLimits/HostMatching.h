#pragma once

#include <QString>

namespace tarnwick {

enum class SitePath { keep, cut };

// A listed site as a bare domain: lower-cased, every "https://" and "http://" removed, slashes and
// spaces trimmed from both ends, one leading "www." dropped; with SitePath::cut, everything from the
// first remaining "/" goes before that.
QString normalizedSite(const QString& site, SitePath path);

// Whether a page's host belongs to a site the user listed: the site's own domain or any subdomain of
// it, never a longer name that merely ends with the same letters. A path in the site is ignored; an
// empty site matches nothing.
bool hostMatchesSite(const QString& host, const QString& site);

} // namespace tarnwick
