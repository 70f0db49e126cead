#pragma once

#include <QString>

namespace tarnwick {

class DependencyContainer;

// Registers the platform layer's fakes in place of the Linux implementations, plus a manual clock,
// hand-driven timers and fake floating panels, so the real composition runs in a test: nothing watches
// the desktop, starts a process, posts a notification, plays a sound or opens a window. systemd unit files go
// below `folder`.
void registerFakePlatform(DependencyContainer& container, const QString& folder);

} // namespace tarnwick
