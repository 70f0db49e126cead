#pragma once

#include "TarnwickApp/Screens/Panels/WidgetFloatingPanelHost.h"

namespace tarnwick {

class Clock;
class DependencyContainer;

// Registers the floating panels as widgets and the switching of windows to the front for the
// presenters. `clock` times the panels' animations; nullptr: the container's clock. A later
// registration of the same seams (a test's fakes) replaces these. `showMainWindow` brings the program's
// own window forward, building it when the program started in the background.
void registerWidgetPanels(DependencyContainer& container, WidgetFloatingPanelHost::Options options = {},
    const Clock* clock = nullptr, std::function<void()> showMainWindow = {});

} // namespace tarnwick
