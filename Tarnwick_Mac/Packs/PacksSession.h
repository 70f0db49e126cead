#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickCore/PobbiSessionCookie.h"
#include "TarnwickCore/PobbiSessionError.h"
#include "WebViewPlugin/WebCookie.h"
#include "WebViewPlugin/WebNavigation.h"

#include <QDateTime>
#include <QUrl>
#include <optional>

namespace tarnwick {

namespace PacksSite {

// The packs site's root address: the page the packs view opens and the host its links are judged by.
const QUrl& siteURL();

// The session cookie for the site at `site`, valid seven days from `now`: HttpOnly, SameSite lax, and
// Secure exactly when the site is https. None when the address has no host.
std::optional<webview::WebCookie> makeCookie(
    const PobbiSessionCookie& session, const QUrl& site, const QDateTime& now);

// Only a clicked link in the main frame that leaves the site's host for another web host goes to the
// browser; everything else stays in the view. A subdomain counts as another host.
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
