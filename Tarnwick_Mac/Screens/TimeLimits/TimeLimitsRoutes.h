#pragma once

namespace tarnwick {

class ScreenRoutes;
class TimeLimitsViewModel;
class TimeLimitsViewModelFactory;

// The time-limits page over the window's one page model.
void registerTimeLimitsPage(ScreenRoutes& routes, TimeLimitsViewModel& page);
// The page and the limit editor and emergency-exit popups.
void registerTimeLimitsRoutes(
    ScreenRoutes& routes, TimeLimitsViewModel& page, TimeLimitsViewModelFactory& models);

} // namespace tarnwick
