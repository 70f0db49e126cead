#pragma once

#include <functional>

namespace tarnwick {

// The platform's view of the network path, behind a seam so tests can drive it.
class NetworkPathSource
{
public:
    virtual ~NetworkPathSource() = default;

    // Whether a usable path exists right now.
    virtual bool isSatisfied() const = 0;
    // Starts delivering updates, once per path update, possibly on another thread. Updates stop
    // when the source is destroyed.
    virtual void start(std::function<void(bool satisfied)> onUpdate) = 0;
};

} // namespace tarnwick
