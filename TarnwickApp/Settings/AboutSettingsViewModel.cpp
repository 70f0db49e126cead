/*
 * Builds the version text once and opens the support and legal links. Each link is turned into an
 * address and must pass `isWebAddress` before it reaches the browser.
 */
#include "TarnwickApp/Settings/AboutSettingsViewModel.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickApp/Shell/AppVersion.h"
#include "TarnwickCore/TarnwickLinks.h"

namespace tarnwick {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The host is required as well as the scheme, so `https:` alone fails, as does `mailto:` with
    // any address.
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

AboutSettingsViewModel::AboutSettingsViewModel(platform::UrlOpener& browser, QObject* parent)
    : QObject(parent)
    , m_browser(browser)
{
    m_state.version = QStringLiteral("%1 (%2)").arg(appVersion(), appBuild());
}

QUrl AboutSettingsViewModel::address(Link link)
{
    switch (link) {
    case Link::support:
        return TarnwickLinks::support();
    case Link::privacy:
        return TarnwickLinks::privacy();
    case Link::terms:
        return TarnwickLinks::terms();
    }
    // Reached only by a value outside the enumeration; the empty address then fails the test in
    // `open`.
    return {};
}

void AboutSettingsViewModel::open(Link link)
{
    const QUrl url = address(link);
    if (isWebAddress(url))
        m_browser.open(url);
}

} // namespace tarnwick
