#pragma once

#include <QString>

namespace tarnwick {

class DependencyContainer;

// Registers the platform layer's fakes in place of the Linux implementations, plus a manual clock and
// hand-driven timers, so the real composition runs in a test: nothing watches the desktop, starts a
// process or posts a notification. systemd unit files go below `folder`.
void registerFakePlatform(DependencyContainer& container, const QString& folder);

} // namespace tarnwick
