#pragma once

#include "Platform/Audio/ToneOutput.h"

#include <QtPlugin>
#include <memory>

namespace tarnwick {

// The entry of the sound output's plugin (Plugin/): it makes the output that plays through the desktop.
class ToneOutputPlugin
{
public:
    virtual ~ToneOutputPlugin() = default;
    virtual std::unique_ptr<ToneOutput> makeOutput() = 0;
};

} // namespace tarnwick

#define TarnwickToneOutputPlugin_iid "org.tarnwick.ToneOutputPlugin/1"
Q_DECLARE_INTERFACE(tarnwick::ToneOutputPlugin, TarnwickToneOutputPlugin_iid)
