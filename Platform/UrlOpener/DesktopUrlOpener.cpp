#include "Platform/UrlOpener/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace tarnwick::platform {

bool DesktopUrlOpener::open(const QUrl& url)
{
    // Only web addresses: a local file or another scheme could start a program of someone's choosing.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace tarnwick::platform
