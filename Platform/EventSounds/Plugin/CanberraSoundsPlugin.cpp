/*
 * Each call makes a separate player, which opens its own sound context no earlier than its first
 * play.
 */
#include "Platform/EventSounds/Plugin/CanberraSoundsPlugin.h"

#include "Platform/EventSounds/Plugin/CanberraEventSounds.h"

namespace tarnwick::platform {

std::unique_ptr<EventSounds> CanberraSoundsPlugin::makeSounds()
{
    return std::make_unique<CanberraEventSounds>();
}

} // namespace tarnwick::platform
