#pragma once

#include "WebViewPlugin/WebSurface.h"

#include <QWebEngineProfile>

namespace tarnwick::webview {

// A memory-only profile: no cache or cookie reaches the disk, and every session is a profile of its own.
class EngineSession final : public WebSession
{
public:
    explicit EngineSession(const WebCookie& cookie);
    ~EngineSession() override;

    QWebEngineProfile* profile() const { return m_profile; }

private:
    QWebEngineProfile* m_profile;
};

} // namespace tarnwick::webview
