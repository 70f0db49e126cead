#pragma once

#include "WebViewPlugin/WebSurface.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace tarnwick::webview {

// A page that asks the program about each navigation and never opens a window of its own.
class EnginePage final : public QWebEnginePage
{
    Q_OBJECT
public:
    EnginePage(QWebEngineProfile* profile, const SurfaceHandlers* handlers, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    const SurfaceHandlers* m_handlers;
};

// A web view that leaves scrolling to whatever holds it.
class EngineSurface final : public QWebEngineView, public WebSurface
{
    Q_OBJECT
public:
    EngineSurface(QWidget* parent, const SurfaceOptions& options);
    ~EngineSurface() override;

    QWidget* widget() override { return this; }
    void setHandlers(SurfaceHandlers handlers) override;
    void loadHtml(const QString& html, const QUrl& baseUrl) override;
    void loadUrl(const QUrl& url, int timeoutSeconds) override;
    bool isLoading() const override { return m_loading; }
    void stop() override { QWebEngineView::stop(); }
    void evaluate(const QString& script, std::function<void(const QVariant&)> done) override;

    // Where the wheel goes when no widget holds the view (in the helper, the program's window does): the
    // position is the view's own.
    using WheelSink = std::function<void(const QPoint& position, const QWheelEvent& wheel)>;
    void setWheelSink(WheelSink sink) { m_wheelSink = std::move(sink); }
    // Where the view's corner really is on the screen, for a view held in another program's window.
    void setScreenOrigin(std::function<QPoint()> origin) { m_screenOrigin = std::move(origin); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    SurfaceHandlers m_handlers;
    WheelSink m_wheelSink;
    std::function<QPoint()> m_screenOrigin;
    bool m_correcting = false;
    std::shared_ptr<WebSession> m_session;
    QWebEngineProfile* m_ownProfile = nullptr;
    bool m_loading = false;
    bool m_hasPage = false;
    // Set while the view is being destroyed: the page answers its pending scripts as it goes, and those
    // answers must not reach an owner that is half gone.
    bool m_closing = false;
};

} // namespace tarnwick::webview
