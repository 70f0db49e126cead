#pragma once

namespace tarnwick::platform {

// Whether a compositing manager runs on the X11 display, so translucent windows blend with what is
// beneath them. False off X11 or without a display connection.
bool hasCompositingManager();

} // namespace tarnwick::platform
