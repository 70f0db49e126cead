#pragma once

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

// The Home page, the first page of the sidebar.
void registerHomeRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
