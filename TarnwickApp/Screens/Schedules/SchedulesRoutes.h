#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class SchedulesViewModel;
class SchedulesViewModelFactory;
class ScreenRoutes;

// What the page is, and the page over a model the caller keeps.
PageEntry schedulesPageEntry();
void registerSchedulesPage(ScreenRoutes& routes, SchedulesViewModel& page);
// The page (its model made once, when first shown) and the schedule editor popup.
void registerSchedulesRoutes(ScreenRoutes& routes, std::shared_ptr<const SchedulesViewModelFactory> models);

} // namespace tarnwick
