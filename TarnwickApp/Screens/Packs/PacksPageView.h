#pragma once

#include "TarnwickApp/Packs/PacksPageViewModel.h"

#include <QWidget>
#include <functional>

class QStackedLayout;

namespace tarnwick {

namespace platform {
class UrlOpener;
}
namespace webview {
class WebSurface;
class WebViewEngine;
} // namespace webview

class ThemedLabel;

// The packs page: the sign-in card, the spinner, the error with Try Again, or the packs site in a web
// view over the account's session. A new session gets a new web view; links to other hosts and every
// new window go to the browser.
class PacksPageView final : public QWidget
{
    Q_OBJECT
public:
    using EngineSource = std::function<webview::WebViewEngine*()>;

    PacksPageView(PacksPageViewModel& viewModel, EngineSource engine, platform::UrlOpener& urlOpener,
        QWidget* parent = nullptr);

    // The web view of the session shown, if any.
    webview::WebSurface* surface() const { return m_surface; }
    // While a popup of the program's shows over the window, the page is taken off the screen: it is a
    // window of another process, which no widget of the program's can be drawn over.
    void setCovered(bool covered);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void render(const PacksPageViewModel::State& state);
    void showSession(const std::shared_ptr<webview::WebSession>& session);

    PacksPageViewModel& m_viewModel;
    EngineSource m_engine;
    platform::UrlOpener& m_urlOpener;
    QStackedLayout* m_layers;
    QWidget* m_signedOut;
    QWidget* m_loading;
    QWidget* m_error;
    ThemedLabel* m_errorMessage;
    QWidget* m_webHolder;
    webview::WebSurface* m_surface = nullptr;
    std::shared_ptr<webview::WebSession> m_shownSession;
    bool m_covered = false;
};

} // namespace tarnwick
