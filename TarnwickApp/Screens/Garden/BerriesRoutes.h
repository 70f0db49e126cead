#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class BerriesViewModelFactory;
class Clock;
class ScreenRoutes;
class TimerFactory;

inline const AppPage berriesPageId { QStringLiteral("garden") };

PageEntry berriesPageEntry();
// The Berries page; its view model is made once, when the page first shows, and kept.
void registerBerriesRoutes(ScreenRoutes& routes, std::shared_ptr<const BerriesViewModelFactory> factory,
    const Clock& clock, TimerFactory& timers);

} // namespace tarnwick
