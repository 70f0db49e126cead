#pragma once

#include "WebViewPlugin/WebCookie.h"
#include "WebViewPlugin/WebNavigation.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace tarnwick::webview {

// What a web view tells the program; every call comes on the main thread.
struct SurfaceHandlers
{
    std::function<void()> loadStarted;
    std::function<void(bool ok)> loadFinished;
    // Asked for every navigation; without it everything is allowed.
    std::function<NavigationDecision(const NavigationRequest&)> decideNavigation;
    // A page asked for a new window (a script or a link aimed at one); no window ever opens.
    std::function<void(const QUrl&)> newWindowRequested;
    // The view's width changed while no page was loading.
    std::function<void()> widthChanged;
};

// A browsing session kept in memory only (its cookies never reach the disk).
class WebSession
{
public:
    virtual ~WebSession() = default;
};

struct SurfaceOptions
{
    // Page scripts; the program's own evaluations run apart from them either way.
    bool pageScripts = false;
    // None: a memory-only session of its own.
    std::shared_ptr<WebSession> session;
};

// One web view. Its widget belongs to the parent it was made with; this object lives and dies with it.
class WebSurface
{
public:
    virtual ~WebSurface() = default;
    virtual QWidget* widget() = 0;
    virtual void setHandlers(SurfaceHandlers handlers) = 0;
    virtual void loadHtml(const QString& html, const QUrl& baseUrl) = 0;
    virtual void loadUrl(const QUrl& url, int timeoutSeconds) = 0;
    virtual bool isLoading() const = 0;
    // Stops the load under way, with every request of it still waiting.
    virtual void stop() = 0;
    // Runs a script apart from the page's own; `done` gets its result (invalid on an error), unless the
    // view is gone by then.
    virtual void evaluate(const QString& script, std::function<void(const QVariant&)> done) = 0;
    // Rounds the page's corners by `radius` where the page is shown inside the view; a page in a window
    // of its own keeps square corners.
    virtual void setCornerRadius(qreal radius) { Q_UNUSED(radius); }
};

// The web engine. The program's runs in a helper process started with the first view, so a program that
// never opens a page never pays for it, and one that did pays no longer once the page is closed.
class WebViewEngine
{
public:
    virtual ~WebViewEngine() = default;
    virtual WebSurface* makeSurface(QWidget* parent, const SurfaceOptions& options) = 0;
    // A new session that already holds `cookie` when it is returned.
    virtual std::shared_ptr<WebSession> makeSession(const WebCookie& cookie) = 0;
};

} // namespace tarnwick::webview
