#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class AppGroupsViewModel;
class AppGroupsViewModelFactory;
class ScreenRoutes;

// What the page is, and the page over a model the caller keeps.
PageEntry appGroupsPageEntry();
void registerAppGroupsPage(ScreenRoutes& routes, AppGroupsViewModel& page);
// The page (its model made once, when first shown) and the group editor and delete confirmation popups.
void registerAppGroupsRoutes(ScreenRoutes& routes, std::shared_ptr<const AppGroupsViewModelFactory> models);

} // namespace tarnwick
