#pragma once

#include "TarnwickApp/Shell/PageTable.h"

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

// What the Home page is: the first page of the sidebar.
PageEntry homePageEntry();
void registerHomeRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
