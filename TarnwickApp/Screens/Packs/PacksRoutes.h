#pragma once

#include "TarnwickApp/Shell/PageTable.h"

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

PageEntry packsPageEntry();
// The packs page; its session model lives as long as the window's routes.
void registerPacksRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
