#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class CalendarViewModelFactory;
class ScreenRoutes;
class TickSource;
class ViewManager;

PageEntry calendarPageEntry();
// The Calendar page; its model is made the first time the page shows and kept, with the factory, for
// the life of the window's routes.
void registerCalendarRoutes(ScreenRoutes& routes, std::shared_ptr<const CalendarViewModelFactory> factory,
    ViewManager& viewManager, TickSource& ticks);

} // namespace tarnwick
