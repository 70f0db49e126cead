#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

namespace platform {
class UrlOpener;
}
class PacksViewModelFactory;
class ScreenRoutes;
class ViewManager;

PageEntry packsPageEntry();
// The packs page; its session model, and the factory, live as long as the window's routes.
void registerPacksRoutes(ScreenRoutes& routes, std::shared_ptr<const PacksViewModelFactory> models,
    platform::UrlOpener& urlOpener, ViewManager& viewManager);

} // namespace tarnwick
