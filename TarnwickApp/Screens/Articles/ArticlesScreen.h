#pragma once

#include "TarnwickApp/Screens/Articles/ArticleWebView.h"

#include <QWidget>

class QScrollArea;
class QStackedLayout;

namespace tarnwick {

class AnalyticsHub;
class AppPreferences;
class ArticleReaderView;
class ArticlesPageView;
class ArticlesViewModel;
class RemoteImageLoader;
class TimerFactory;
class ViewManager;

// The articles page as the window shows it: the lists, or the reader of the article being read in their
// place (each article gets a reader of its own, which ends when the article is closed or replaced).
class ArticlesScreen final : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        ArticlesViewModel& articles;
        AppPreferences& preferences;
        ViewManager& viewManager;
        AnalyticsHub* analytics;
        platform::UrlOpener& urlOpener;
        RemoteImageLoader& images;
        ArticleWebView::EngineSource engine;
        TimerFactory& timers;
    };

    explicit ArticlesScreen(Services services, QWidget* parent = nullptr);

    ArticlesPageView* page() const { return m_page; }
    // None while the lists show.
    ArticleReaderView* reader() const { return m_reader; }

private:
    void showCurrentArticle();
    void enter(QWidget* layer);

    Services m_services;
    QStackedLayout* m_layers;
    ArticlesPageView* m_page;
    QScrollArea* m_readerArea;
    ArticleReaderView* m_reader = nullptr;
};

} // namespace tarnwick
