#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class AnalyticsHub;
class AppPreferences;
class ArticlesViewModelFactory;
class RemoteImageLoader;
class ScreenRoutes;
class TimerFactory;
class ViewManager;
namespace platform {
class UrlOpener;
}

// What the page's views are given beside their model.
struct ArticlesViewServices
{
    AppPreferences& preferences;
    ViewManager& viewManager;
    AnalyticsHub& analytics;
    platform::UrlOpener& urlOpener;
    RemoteImageLoader& images;
    TimerFactory& timers;
};

PageEntry articlesPageEntry();
// The articles page with its reader; its model is made once, when the page is first shown, and kept
// for the life of the window's routes.
void registerArticlesRoutes(ScreenRoutes& routes, std::shared_ptr<const ArticlesViewModelFactory> factory,
    ArticlesViewServices services);

} // namespace tarnwick
