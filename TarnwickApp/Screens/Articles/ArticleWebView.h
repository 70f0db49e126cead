#pragma once

#include "TarnwickApp/Articles/ArticleWebRules.h"
#include "TarnwickDesign/ColourScheme.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace tarnwick {

namespace platform {
class UrlOpener;
}
namespace webview {
class WebSurface;
class WebViewEngine;
} // namespace webview

class RepeatingTimer;
class ThemedLabel;
class TimerFactory;

// An article's body as a themed page: loaded once per body and colour scheme, shown and measured as soon
// as its document is parsed, measured again after every load and width change, its links sent to the
// browser. A load still going after `loadDeadlineMs` (an image that never answers) is stopped. The
// engine is asked for only when the first body arrives; without one a line says so in place of the page.
class ArticleWebView final : public QWidget
{
    Q_OBJECT
public:
    using EngineSource = std::function<webview::WebViewEngine*()>;

    static constexpr int loadDeadlineMs = 15000;
    static constexpr int readyPollMs = 100;

    ArticleWebView(
        EngineSource engine, platform::UrlOpener& urlOpener, TimerFactory& timers, QWidget* parent = nullptr);
    ~ArticleWebView() override;

    void setHtml(const QString& html);
    webview::WebSurface* surface() const { return m_surface; }
    // While a popup of the program's shows over the window, the page is taken off the screen: it is a
    // window of another process, which no widget of the program's can be drawn over.
    void setCovered(bool covered);
    // The line shown when no web engine could be loaded.
    ThemedLabel* missingEngineLine() const { return m_missing; }

Q_SIGNALS:
    void renderingChanged(bool rendering);
    void heightMeasured(double height);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool ensureSurface();
    void reloadIfNeeded();
    void measure();
    void pollReady();
    void endLoad();

    EngineSource m_engine;
    platform::UrlOpener& m_urlOpener;
    webview::WebSurface* m_surface = nullptr;
    ThemedLabel* m_missing = nullptr;
    std::optional<QString> m_html;
    ArticleWebRules::LoadedPage m_loaded;
    int m_load = 0;
    std::unique_ptr<RepeatingTimer> m_readyPoll;
    std::unique_ptr<RepeatingTimer> m_deadline;
    bool m_covered = false;
};

} // namespace tarnwick
