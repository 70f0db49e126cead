#pragma once

#include <memory>

class QWidget;

namespace tarnwick {

class RemoteImageLoader;
class ScreenRoutes;
class SettingsModels;
struct ScreenContext;

// The settings page (a route per section) and its account popups: username, sign-out confirmation.
void registerSettingsRoutes(ScreenRoutes& routes, const ScreenContext& context);
// The same over models made elsewhere (the gallery's, the tests').
void registerSettingsRoutes(
    ScreenRoutes& routes, std::shared_ptr<SettingsModels> models, RemoteImageLoader* images = nullptr);

} // namespace tarnwick
