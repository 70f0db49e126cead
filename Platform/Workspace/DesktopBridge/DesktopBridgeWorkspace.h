#pragma once

#include "Platform/Workspace/DesktopBridge/DesktopExtension.h"
#include "Platform/Workspace/Workspace.h"

#include <QDBusConnection>
#include <memory>

namespace tarnwick::platform {

// The desktops whose compositor reports its windows over the desktop bridge.
enum class BridgedDesktop
{
    None,
    KWin,
    GnomeShell,
};

// From XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP: a Wayland session of KDE Plasma or GNOME.
BridgedDesktop bridgedDesktopOf(const QString& sessionType, const QString& currentDesktop);
BridgedDesktop currentBridgedDesktop();

// The workspace of a KDE Plasma or GNOME Wayland session, fed by the compositor over the desktop
// bridge: it sees native Wayland and XWayland windows alike. On KDE Plasma the KWin script is loaded
// for as long as the workspace lives. Null on other desktops, and on GNOME while the program's
// extension is not running there (its state is asked of the shell, waiting at most a second), where
// the X11 workspace still sees the XWayland windows.
std::unique_ptr<Workspace> openDesktopBridgeWorkspace(
    BridgedDesktop desktop, QDBusConnection bus = QDBusConnection::sessionBus());

// The extension the desktop needs for the bridge: GNOME Shell's, followed over the bus; none elsewhere.
std::unique_ptr<DesktopExtension> openDesktopExtension(
    BridgedDesktop desktop, QDBusConnection bus = QDBusConnection::sessionBus());

} // namespace tarnwick::platform
