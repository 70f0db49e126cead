/*
 * Makes a new QtToneOutput per call, owned by the caller.
 */
#include "Platform/Audio/Plugin/QtTonePlugin.h"

#include "Platform/Audio/Plugin/QtToneOutput.h"

namespace tarnwick {

std::unique_ptr<ToneOutput> QtTonePlugin::makeOutput()
{
    return std::make_unique<QtToneOutput>();
}

} // namespace tarnwick
