#pragma once

namespace tarnwick::platform {

// Whether a notification server answers on the session bus (the desktop's notification daemon); false
// without a session bus.
bool notificationServerAvailable();

} // namespace tarnwick::platform
