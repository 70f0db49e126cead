#pragma once

#include "Platform/EventSounds/EventSounds.h"

#include <QtPlugin>
#include <memory>

namespace tarnwick::platform {

// The entry of the event sounds' plugin (Plugin/): it makes the player of the desktop's sound theme.
class EventSoundsPlugin
{
public:
    virtual ~EventSoundsPlugin() = default;
    virtual std::unique_ptr<EventSounds> makeSounds() = 0;
};

} // namespace tarnwick::platform

#define TarnwickEventSoundsPlugin_iid "org.tarnwick.EventSoundsPlugin/1"
Q_DECLARE_INTERFACE(tarnwick::platform::EventSoundsPlugin, TarnwickEventSoundsPlugin_iid)
