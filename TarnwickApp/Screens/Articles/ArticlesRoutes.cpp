/*
 * Describes the articles page for the page table and registers the callback that builds its
 * screen. The callback makes the model on its first run and hands the same one to each later
 * screen, so loaded lists survive a page change. The services are held as references, so what they
 * refer to must outlive the registered callback.
 */
#include "TarnwickApp/Screens/Articles/ArticlesRoutes.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickApp/Articles/ArticlesViewModelFactory.h"
#include "TarnwickApp/Screens/Articles/ArticlesScreen.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickCore/Clock.h"
#include "WebViewPlugin/Client/RemoteWebEngine.h"

namespace tarnwick {

PageEntry articlesPageEntry()
{
    PageEntry entry { AppPage(QStringLiteral("articles")), { "Mac", "page.articles.title", "Articles" },
        { "Mac", "page.articles.subtitle", "Reads on focus and habits" },
        { ShellImage::Source::designIcon, QStringLiteral("Reading") }, QStringLiteral("articles"),
        SidebarPlace { SidebarGroup::main, 40 } };
    entry.needsAccountService = true;
    return entry;
}

void registerArticlesRoutes(ScreenRoutes& routes, std::shared_ptr<const ArticlesViewModelFactory> factory,
    ArticlesViewServices services)
{
    // The lists live on while the user switches pages; the model is made the first time the page shows.
    auto model = std::make_shared<std::unique_ptr<ArticlesViewModel>>();
    // Copies of the callback share one holder through the shared_ptr, so they also share the model
    // inside it.
    routes.addPage(articlesPageEntry(), [model, factory, services](QWidget* parent) {
        if (!*model)
            *model = factory->makeArticlesViewModel();
        // The engine is passed as a function, so it is not fetched until that function is called.
        return new ArticlesScreen(
            { **model, services.preferences, services.viewManager, &services.analytics, services.urlOpener,
                services.images, [] { return webview::RemoteWebEngine::shared(); }, services.timers },
            parent);
    });
}

} // namespace tarnwick
