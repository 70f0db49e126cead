#pragma once

#include <QString>
#include <optional>

namespace tarnwick {

// Every comparison of hosts in the program goes through these functions, so a tab's address, a site
// the user typed and a host read from the front tab meet in one form: ASCII labels (punycode for
// names in other scripts), lower case, without a trailing dot. Browsers hand over addresses in
// punycode, users type sites in either script.

enum class SitePath
{
    keep,
    cut
};
enum class WwwPrefix
{
    keep,
    drop
};

// A host name in the one comparable form. A name that cannot be written in ASCII (spaces, symbols)
// is only lower-cased, so it matches nothing a browser reports.
QString canonicalHost(const QString& host);

// The host of a web page's address (http and https only) in the one comparable form; with
// WwwPrefix::drop one leading "www." goes too. Nothing for other schemes or an address without host.
std::optional<QString> webPageHost(const QString& address, WwwPrefix www);

// A listed site as a bare domain: lower-cased, every "https://" and "http://" removed, slashes and
// spaces trimmed from both ends, one leading "www." dropped, a port left out, and the domain written
// in the one comparable form; with SitePath::cut, everything from the first remaining "/" goes before
// that, with SitePath::keep a path stays, so the site matches no host.
QString normalizedSite(const QString& site, SitePath path);

// Whether a host in the comparable form is an already normalised site's domain or a subdomain of it.
bool hostMatchesNormalizedSite(const QString& host, const QString& normalizedSite);

// Whether a page's host belongs to a site the user listed: the site's own domain or any subdomain of
// it, never a longer name that merely ends with the same letters. A path in the site is ignored; an
// empty site matches nothing.
bool hostMatchesSite(const QString& host, const QString& site);

} // namespace tarnwick
