#pragma once

#include <QString>

namespace tarnwick {

class DependencyContainer;

// Registers the Linux implementations of the platform layer: the X11 and wlroots workspaces (none where
// neither opens), the browser bridge server and its scripting, logind and screensaver signals,
// Evolution Data Server calendars, freedesktop notifications, processes, systemd user services, the
// desktop's URL opener, the application's activity and the sound theme's event sounds.
// `programPath` is this executable: the browser bridge host trusted by the server is the one
// installed beside it.
void registerLinuxPlatform(DependencyContainer& container, const QString& programPath);

} // namespace tarnwick
