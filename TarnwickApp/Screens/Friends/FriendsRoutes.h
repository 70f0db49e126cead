#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class Clock;
class FriendsViewModelFactory;
class RemoteImageLoader;
class ScreenRoutes;
class TickSource;

PageEntry friendsPageEntry();
// The Friends page (its model made once, when first shown) and the add-friend, invite-friend and
// remove-friend popups.
void registerFriendsRoutes(ScreenRoutes& routes, std::shared_ptr<const FriendsViewModelFactory> models,
    RemoteImageLoader& images, TickSource& ticks, const Clock& clock);

} // namespace tarnwick
