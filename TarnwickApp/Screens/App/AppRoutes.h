#pragma once

#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

class ContentViewModel;
struct FeatureFactories;
struct ScreenContext;

// Every feature's pages and popups, over the content model's page models. A new feature adds its
// factory to FeatureFactories and its registration here, one line:
// register<Feature>Routes(routes, factories.<feature>, <what its views read>).
ScreenRoutes appRoutes(
    ContentViewModel& content, const ScreenContext& context, const FeatureFactories& factories);

} // namespace tarnwick
