#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class ScreenRoutes;
class SessionsViewModelFactory;
struct ScreenContext;

// What the Home page is: the first page of the sidebar.
PageEntry homePageEntry();
// The running session's model is made by the sessions page's factory.
void registerHomeRoutes(ScreenRoutes& routes, const ScreenContext& context,
    std::shared_ptr<const SessionsViewModelFactory> sessions);

} // namespace tarnwick
