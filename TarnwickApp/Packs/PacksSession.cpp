/*
 * Holds the fixed rules of the packs site: its address, how a minted session becomes a browser
 * cookie, and which navigations the view may follow. The cookie and the navigation rules take the
 * site as an argument and keep no state. The analytics event for opening the page reports the
 * outcome of a load.
 */
#include "TarnwickApp/Packs/PacksSession.h"

#include "TarnwickAnalytics/AnalyticsValue.h"

namespace tarnwick {

namespace PacksSite {

const QUrl& siteURL()
{
    static const QUrl url(QStringLiteral("https://packs.tarnwick.app/"));
    return url;
}

std::optional<webview::WebCookie> makeCookie(
    const PobbiSessionCookie& session, const QUrl& site, const QDateTime& now)
{
    const QString host = site.host(QUrl::FullyEncoded);
    // An empty cookie name is refused like a missing host, so callers must handle nullopt for
    // both.
    if (host.isEmpty() || session.name.isEmpty())
        return std::nullopt;
    webview::WebCookie cookie;
    cookie.name = session.name.toUtf8();
    cookie.value = session.value.toUtf8();
    // Host-only: no subdomain of the site receives the session.
    cookie.url = site;
    cookie.path = QStringLiteral("/");
    // 7 * 24 * 60 * 60 is 604800 seconds, counted from the caller's clock and not from the
    // server's.
    cookie.expires = now.addSecs(7 * 24 * 60 * 60);
    cookie.httpOnly = true;
    cookie.sameSite = webview::WebCookie::SameSite::lax;
    cookie.secure = site.scheme() == u"https";
    return cookie;
}

webview::NavigationDecision decideNavigation(const webview::NavigationRequest& request, const QUrl& site)
{
    // The site's own frames are its business.
    if (!request.mainFrame)
        return { true, {} };
    const QString scheme = request.url.scheme();
    const bool web = scheme == u"http" || scheme == u"https";
    // Tested before the navigation kind, so forms, redirects and scripts that stay on the site's
    // host still work.
    if (web && request.url.host(QUrl::FullyEncoded) == site.host(QUrl::FullyEncoded))
        return { true, {} };
    if (request.kind != webview::NavigationKind::linkClicked)
        return { false, {} };
    // Only clicks that leave the host get here. A mailto: link is allowed through, an empty
    // address is not.
    if (!web)
        return { !request.url.isEmpty(), {} };
    // Refused in the view, with the address passed along for opening outside it.
    return { false, request.url };
}

} // namespace PacksSite

AnalyticsParameters PacksOpenedEvent::parameters() const
{
    return compactAnalyticsParameters({
        { QStringLiteral("result"),
            AnalyticsValue(m_failure ? QStringLiteral("failed") : QStringLiteral("ready")) },
        { QStringLiteral("failure"), optionalAnalyticsValue(m_failure) },
    });
}

} // namespace tarnwick
