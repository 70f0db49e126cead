#pragma once

#include "TarnwickApp/Articles/ArticleReaderViewModel.h"
#include "TarnwickApp/Screens/Articles/ArticleWebView.h"

#include <QWidget>

class QStackedLayout;

namespace tarnwick {

class ButtonView;
class LoadingSpinner;
class RemoteImageLoader;
class ThemedLabel;

// The article reader: back, the picture with its category, the title, date and read time, and the body
// in a web view at its measured height (the page around it scrolls); a spinner until the body is laid
// out, the error with Try Again when it could not be fetched.
class ArticleReaderView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int pictureHeight = 260;
    static constexpr int spinnerSize = 45;

    ArticleReaderView(ArticleReaderViewModel& viewModel, RemoteImageLoader& images,
        ArticleWebView::EngineSource engine, platform::UrlOpener& urlOpener, TimerFactory& timers,
        QWidget* parent = nullptr);

    ArticleWebView* webView() const { return m_webView; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render(const ArticleReaderViewModel::State& state);

    ArticleReaderViewModel& m_viewModel;
    ThemedLabel* m_title;
    QWidget* m_error;
    ThemedLabel* m_errorMessage;
    QWidget* m_body;
    ArticleWebView* m_webView;
    QWidget* m_cover;
};

} // namespace tarnwick
