#pragma once

#include "Platform/EventSounds/EventSoundsPlugin.h"

#include <QObject>

namespace tarnwick::platform {

// The plugin's entry: the desktop's sound theme through libcanberra.
class CanberraSoundsPlugin final : public QObject, public EventSoundsPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickEventSoundsPlugin_iid)
    Q_INTERFACES(tarnwick::platform::EventSoundsPlugin)

public:
    std::unique_ptr<EventSounds> makeSounds() override;
};

} // namespace tarnwick::platform
