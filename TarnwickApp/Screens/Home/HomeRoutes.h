#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class Clock;
class HomeViewModelFactory;
class RemoteImageLoader;
class ScreenRoutes;
class TickSource;
class ViewManager;

// What the Home page is: the first page of the sidebar.
PageEntry homePageEntry();
// The Home page (its model made once, when first shown) and the notification permission popup.
void registerHomeRoutes(ScreenRoutes& routes, std::shared_ptr<const HomeViewModelFactory> models,
    RemoteImageLoader& images, TickSource& ticks, const Clock& clock, ViewManager& viewManager);

} // namespace tarnwick
