#pragma once

#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

class ContentViewModel;
class ViewManager;

// Every feature's pages and popups, over the content model's page models and factories. A new screen
// adds its feature's registration here, one line.
ScreenRoutes appRoutes(ContentViewModel& content, ViewManager& viewManager);

} // namespace tarnwick
