#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class ScreenRoutes;
class SessionsViewModel;
class SessionsViewModelFactory;
class TickSource;
class ViewManager;

// What the page is, and the page over a model the caller keeps.
PageEntry sessionsPageEntry();
void registerSessionsPage(ScreenRoutes& routes, SessionsViewModel& page);
// The page (its model made once, when first shown, over the shared tick) and the sessions popups (start,
// end, emergency exit, ended).
void registerSessionsRoutes(ScreenRoutes& routes, std::shared_ptr<const SessionsViewModelFactory> models,
    TickSource& ticks, ViewManager& viewManager);

} // namespace tarnwick
