#pragma once

#include "Platform/UrlOpener/UrlOpener.h"

namespace tarnwick::platform {

// Through the desktop's default handlers (xdg-open and the portal, as Qt chooses).
class DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override;
};

} // namespace tarnwick::platform
