#include "WebViewPlugin/Engine/EnginePlugin.h"

#include "WebViewPlugin/Engine/EngineSession.h"
#include "WebViewPlugin/Engine/EngineSurface.h"

#include <unistd.h>

namespace tarnwick::webview {

EnginePlugin::EnginePlugin()
{
    // The engine's sandbox cannot start for the root user (CI runs as root); users keep it.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebSurface* EnginePlugin::makeSurface(QWidget* parent, const SurfaceOptions& options)
{
    return new EngineSurface(parent, options);
}

std::shared_ptr<WebSession> EnginePlugin::makeSession(const QNetworkCookie& cookie)
{
    return std::make_shared<EngineSession>(cookie);
}

} // namespace tarnwick::webview
