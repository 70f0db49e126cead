#pragma once

namespace tarnwick {

class ScreenRoutes;

// The pages navigation opens itself, the first page shown and the settings page, until a feature
// registers them with views: their titles and screen names, without a view or a sidebar row.
void registerShellRoutes(ScreenRoutes& routes);

} // namespace tarnwick
