#pragma once

#include "TarnwickApp/Shell/PageTable.h"

namespace tarnwick {

class ScreenRoutes;
struct ScreenContext;

PageEntry lockersPageEntry();
// The Lockers page and the locker popups: join, create, edit and the confirmations.
void registerLockersRoutes(ScreenRoutes& routes, const ScreenContext& context);

} // namespace tarnwick
