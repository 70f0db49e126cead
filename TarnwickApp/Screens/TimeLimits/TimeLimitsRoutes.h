#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class ScreenRoutes;
class TimeLimitsViewModel;
class TimeLimitsViewModelFactory;

// What the page is, and the page over a model the caller keeps.
PageEntry timeLimitsPageEntry();
void registerTimeLimitsPage(ScreenRoutes& routes, TimeLimitsViewModel& page);
// The page (its model made once, when first shown) and the limit editor and emergency-exit popups.
void registerTimeLimitsRoutes(ScreenRoutes& routes, std::shared_ptr<const TimeLimitsViewModelFactory> models);

} // namespace tarnwick
