#pragma once

#include "TarnwickApp/Shell/PageTable.h"

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

PageEntry friendsPageEntry();
// The Friends page (its model made once, when first shown) and the add-friend, invite-friend and
// remove-friend popups.
void registerFriendsRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
