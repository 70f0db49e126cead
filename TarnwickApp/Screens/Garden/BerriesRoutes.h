#pragma once

#include "TarnwickApp/Shell/PageTable.h"

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

inline const AppPage berriesPageId { QStringLiteral("garden") };

PageEntry berriesPageEntry();
// The Berries page; its view model is made once, when the page first shows, and kept.
void registerBerriesRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
