#pragma once

#include <optional>

namespace tarnwick::platform {

// One way of telling the seconds since the user's last input: the X server's counter, the Wayland
// compositor's idle notification, the desktop's idle monitor, logind's idle hint. Main thread only.
class IdleSource
{
public:
    virtual ~IdleSource() = default;
    // Nothing when this source cannot tell, so the next one is asked.
    virtual std::optional<double> seconds() = 0;
};

} // namespace tarnwick::platform
