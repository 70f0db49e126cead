#pragma once

namespace tarnwick {

class SchedulesViewModel;
class SchedulesViewModelFactory;
class ScreenRoutes;

// The schedules page over the window's one page model.
void registerSchedulesPage(ScreenRoutes& routes, SchedulesViewModel& page);
// The page and the schedule editor popup.
void registerSchedulesRoutes(
    ScreenRoutes& routes, SchedulesViewModel& page, SchedulesViewModelFactory& models);

} // namespace tarnwick
