#pragma once

#include "WebViewPlugin/WebSurface.h"

#include <QObject>

namespace tarnwick::webview {

// The plugin's entry: web views and sessions over Qt WebEngine.
class EnginePlugin final : public QObject, public WebViewEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickWebViewEngine_iid)
    Q_INTERFACES(tarnwick::webview::WebViewEngine)

public:
    EnginePlugin();

    WebSurface* makeSurface(QWidget* parent, const SurfaceOptions& options) override;
    std::shared_ptr<WebSession> makeSession(const WebCookie& cookie) override;
};

} // namespace tarnwick::webview
