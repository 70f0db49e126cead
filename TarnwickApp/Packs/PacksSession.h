#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickExplore/PobbiSessionCookie.h"
#include "TarnwickExplore/PobbiSessionError.h"
#include "WebViewPlugin/WebCookie.h"
#include "WebViewPlugin/WebNavigation.h"

#include <QDateTime>
#include <QUrl>
#include <optional>

namespace tarnwick {

namespace PacksSite {

// The packs site's root address: the page the packs view opens and the host its links are judged by.
const QUrl& siteURL();

// The session cookie for the site at `site`, valid seven days from `now`, for the site's host alone (no
// subdomain): HttpOnly, SameSite lax, and Secure exactly when the site is https. None when the address
// has no host.
std::optional<webview::WebCookie> makeCookie(
    const PobbiSessionCookie& session, const QUrl& site, const QDateTime& now);

// The main frame shows the site's host and nothing else: a clicked link to another web host goes to the
// browser, a clicked link of another scheme (mail) is left to the view, which hands it to the desktop,
// and every other way of leaving (a redirect, a form, a script) is refused. A subdomain counts as
// another host. Sub-frames are the site's own choice and load.
webview::NavigationDecision decideNavigation(const webview::NavigationRequest& request, const QUrl& site);

} // namespace PacksSite

// The packs page was opened: "ready", or "failed" with the failure's id.
class PacksOpenedEvent final : public AnalyticsEventRepresentable
{
public:
    explicit PacksOpenedEvent(std::optional<QString> failure)
        : m_failure(std::move(failure))
    { }

    QString name() const override { return QStringLiteral("pobbi_packs_opened"); }
    AnalyticsParameters parameters() const override;

private:
    std::optional<QString> m_failure;
};

} // namespace tarnwick
