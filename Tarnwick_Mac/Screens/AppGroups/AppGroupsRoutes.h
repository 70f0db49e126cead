#pragma once

namespace tarnwick {

class AppGroupsViewModel;
class AppGroupsViewModelFactory;
class ScreenRoutes;

// The app-groups page over the window's one page model.
void registerAppGroupsPage(ScreenRoutes& routes, AppGroupsViewModel& page);
// The page and the group editor and delete confirmation popups.
void registerAppGroupsRoutes(
    ScreenRoutes& routes, AppGroupsViewModel& page, AppGroupsViewModelFactory& models);

} // namespace tarnwick
