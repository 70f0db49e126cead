#pragma once

#include "TarnwickApp/Shell/PageTable.h"

#include <memory>

namespace tarnwick {

class Clock;
class LockersViewModelFactory;
class RemoteImageLoader;
class ScreenRoutes;
class TickSource;

PageEntry lockersPageEntry();
// The Lockers page and the locker popups: join, create, edit and the confirmations.
void registerLockersRoutes(ScreenRoutes& routes, std::shared_ptr<const LockersViewModelFactory> models,
    RemoteImageLoader& images, TickSource& ticks, const Clock& clock);

} // namespace tarnwick
