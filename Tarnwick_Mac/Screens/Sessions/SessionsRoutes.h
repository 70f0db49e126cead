#pragma once

namespace tarnwick {

class ScreenRoutes;
class SessionsViewModel;
class SessionsViewModelFactory;
class ViewManager;

// The sessions page over the window's one page model.
void registerSessionsPage(ScreenRoutes& routes, SessionsViewModel& page);
// The page and the sessions popups (start, end, emergency exit, ended).
void registerSessionsRoutes(ScreenRoutes& routes, SessionsViewModel& page, SessionsViewModelFactory& models,
    ViewManager& viewManager);

} // namespace tarnwick
