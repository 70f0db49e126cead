#include "TarnwickApp/Screens/Articles/ArticlesRoutes.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Articles/ArticlesScreen.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/ExploreRepository.h"
#include "TarnwickCore/NetworkMonitor.h"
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

void registerArticlesRoutes(ScreenRoutes& routes, const ScreenContext& context)
{
    DependencyContainer& services = context.services;
    ExploreRepository& repository = services.resolve<ExploreRepository>();
    NetworkMonitor& network = services.resolve<NetworkMonitor>();
    AppPreferences& preferences = services.resolve<AppPreferences>();
    AnalyticsHub& analytics = services.resolve<AnalyticsHub>();
    platform::UrlOpener& urlOpener = services.resolve<platform::UrlOpener>();
    ViewManager& viewManager = context.viewManager;
    RemoteImageLoader& images = context.images;
    TimerFactory& timers = services.resolve<TimerFactory>();
    // The lists live on while the user switches pages; the model is made the first time the page shows.
    auto model = std::make_shared<std::unique_ptr<ArticlesViewModel>>();
    routes.addPage(articlesPageEntry(),
        [model, &repository, &network, &preferences, &analytics, &urlOpener, &viewManager, &images, &timers](
            QWidget* parent) {
            if (!*model)
                *model = std::make_unique<ArticlesViewModel>(repository, network);
            return new ArticlesScreen({ **model, preferences, viewManager, &analytics, urlOpener, images,
                                          [] { return webview::RemoteWebEngine::shared(); }, timers },
                parent);
        });
}

} // namespace tarnwick
