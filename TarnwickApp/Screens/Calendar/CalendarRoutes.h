#pragma once

#include "TarnwickApp/Shell/PageTable.h"

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

PageEntry calendarPageEntry();
// The Calendar page; its model is made the first time the page shows and kept for the process.
void registerCalendarRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
