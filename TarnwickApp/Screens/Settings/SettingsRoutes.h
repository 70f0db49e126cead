#pragma once

#include <memory>

class QWidget;

namespace tarnwick {

class RemoteImageLoader;
class ScreenRoutes;
class SettingsViewModelFactory;

// The settings page (a route per section) and its account popups: username, profile picture (only with
// images to show it) and sign-out confirmation. The routes keep the factory alive.
void registerSettingsRoutes(ScreenRoutes& routes, std::shared_ptr<const SettingsViewModelFactory> models,
    RemoteImageLoader* images = nullptr);

} // namespace tarnwick
