/*
 * Stands in for the web engine in tests. The engine hands out views and keeps a pointer to each,
 * so a test can find the view its code made, read what was asked of it and call its handlers.
 * Nothing here runs by itself: a load starts or ends only when the test says so.
 */
#pragma once

#include "WebViewPlugin/WebSurface.h"

#include <QHash>
#include <QWidget>
#include <vector>

namespace tarnwick::webview::fakes {

// A web view that loads nothing: it records what it was asked and lets the test play the engine's part.
class FakeWebSurface final : public QWidget, public WebSurface
{
public:
    FakeWebSurface(QWidget* parent, SurfaceOptions options)
        : QWidget(parent)
        , options(std::move(options))
    { }

    QWidget* widget() override { return this; }
    void setHandlers(SurfaceHandlers next) override { handlers = std::move(next); }
    void loadHtml(const QString& html, const QUrl&) override { loadedHtml.push_back(html); }
    void loadUrl(const QUrl& url, int timeoutSeconds) override
    {
        loadedUrls.push_back(url);
        lastTimeout = timeoutSeconds;
    }
    bool isLoading() const override { return loading; }
    void stop() override { ++stops; }
    void evaluate(const QString& script, std::function<void(const QVariant&)> done) override
    {
        scripts.push_back(script);
        // The answer comes before evaluate() returns, so a caller's callback runs inside its own
        // call.
        done(answers.contains(script) ? answers.value(script) : scriptResult);
    }

    // Plays a whole page load: started, finished.
    void finishLoad(bool ok = true)
    {
        // Both handlers must be set, since calling an empty std::function throws. `loading` is
        // left alone; a test that needs it sets it.
        handlers.loadStarted();
        handlers.loadFinished(ok);
    }

    SurfaceOptions options;
    SurfaceHandlers handlers;
    std::vector<QString> loadedHtml;
    std::vector<QUrl> loadedUrls;
    std::vector<QString> scripts;
    int lastTimeout = 0;
    int stops = 0;
    bool loading = false;
    // What every script answers, unless `answers` holds one for it.
    QVariant scriptResult;
    QHash<QString, QVariant> answers;
};

class FakeWebSession final : public WebSession
{
public:
    explicit FakeWebSession(WebCookie cookie)
        : cookie(std::move(cookie))
    { }
    WebCookie cookie;
};

class FakeWebEngine final : public WebViewEngine
{
public:
    WebSurface* makeSurface(QWidget* parent, const SurfaceOptions& options) override
    {
        auto* surface = new FakeWebSurface(parent, options);
        surfaces.push_back(surface);
        return surface;
    }
    std::shared_ptr<WebSession> makeSession(const WebCookie& cookie) override
    {
        return std::make_shared<FakeWebSession>(cookie);
    }
    // The view made most recently, or null before the first.
    FakeWebSurface* last() const { return surfaces.empty() ? nullptr : surfaces.back(); }

    // Not owned: each view belongs to its parent widget, so a pointer here dangles once that
    // parent is destroyed.
    std::vector<FakeWebSurface*> surfaces;
};

} // namespace tarnwick::webview::fakes
