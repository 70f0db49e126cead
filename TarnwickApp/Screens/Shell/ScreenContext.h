#pragma once

namespace tarnwick {

class RemoteImageLoader;
class TickSource;
class ViewManager;

// What the features' views are built over besides their view-model factories (made from typed services
// by makeFeatureFactories): the routes never see the services themselves.
struct ScreenContext
{
    // The shared one-second tick: it runs only while something listens.
    TickSource& ticks;
    ViewManager& viewManager;
    // Remote images with their cache and placeholder.
    RemoteImageLoader& images;
};

} // namespace tarnwick
