#include "WebViewPlugin/Engine/EnginePlugin.h"

#include "WebViewPlugin/Engine/EngineSession.h"
#include "WebViewPlugin/Engine/EngineSurface.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <unistd.h>

// Qt's own setter of the context every other one shares with (exported by Qt GUI, declared only in its
// private headers); the engine creates its own contexts as sharers of this one.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace tarnwick::webview {

namespace {

// The engine needs a context all of its GL contexts share. Qt makes one at start when the program asks
// with Qt::AA_ShareOpenGLContexts, but that loads the GL driver into every run of the program, whether
// it opens a page or not; it is made here instead, when the first page is about to open.
void provideShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

EnginePlugin::EnginePlugin()
{
    provideShareContext();
    // The engine's sandbox cannot start for the root user (CI runs as root); users keep it.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebSurface* EnginePlugin::makeSurface(QWidget* parent, const SurfaceOptions& options)
{
    return new EngineSurface(parent, options);
}

std::shared_ptr<WebSession> EnginePlugin::makeSession(const WebCookie& cookie)
{
    return std::make_shared<EngineSession>(cookie);
}

} // namespace tarnwick::webview
