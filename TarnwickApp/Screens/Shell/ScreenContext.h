#pragma once

namespace tarnwick {

class DependencyContainer;
class RemoteImageLoader;
class TickSource;
class ViewManager;

// What a feature's routes are built over. A feature with screens builds its own view-model factory in
// its register<Feature>Routes() from the services it resolves here, and keeps it alive in its route
// lambdas, so adding a screen touches only the feature's folders and the one line that registers it.
struct ScreenContext
{
    // Every registered service, built on first use and owned for the life of the process.
    DependencyContainer& services;
    // The shared one-second tick: it runs only while something listens.
    TickSource& ticks;
    ViewManager& viewManager;
    // Remote images with their cache and placeholder.
    RemoteImageLoader& images;
};

} // namespace tarnwick
