#pragma once

namespace tarnwick {

class DependencyContainer;
class RemoteImageLoader;
class TickSource;
class ViewManager;

// What a feature's routes are built over. A feature whose routes are handed their view-model factory
// (made from typed services by makeFeatureFactories) takes no services from here; the others still
// build theirs in register<Feature>Routes() from the services they resolve here.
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
