/*
 * Decides whether the session's compositor can report its windows over D-Bus and, if so, builds
 * the workspace they feed. The session variables are first reduced to a BridgedDesktop, which then
 * selects the path: KWin gets a script written out and loaded, GNOME Shell must already be running
 * the extension. The bridge object is registered before its bus name is requested, and the name is
 * requested before the script loads, so the service is in place for its first caller. The finished
 * workspace owns the bridge and the script loader.
 */
#include "Platform/Workspace/DesktopBridge/DesktopBridgeWorkspace.h"

#include "Platform/PlatformLog.h"
#include "Platform/Workspace/DesktopBridge/BridgedWorkspace.h"
#include "Platform/Workspace/DesktopBridge/DesktopBridge.h"
#include "Platform/Workspace/DesktopBridge/GnomeShellExtension.h"
#include "Platform/Workspace/DesktopBridge/KWinScriptLoader.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tarnwick::platform {

namespace {

// KWin reads the script from a file: the program's own copy goes to the user's runtime folder.
QString writeKWinScript()
{
    QFile source(QStringLiteral(":/desktop-bridge/kwin/contents/code/main.js"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/app.tarnwick.desktop/kwin");
    // An empty path means failure. The source is opened first, so a missing resource leaves no
    // folder behind.
    if (!source.open(QIODevice::ReadOnly) || !QDir().mkpath(folder))
        return {};
    const QString path = folder + QStringLiteral("/main.js");
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(source.readAll()) < 0)
        return {};
    return path;
}

// Blocks for up to 1000 ms. A timeout, a D-Bus error and any state other than Enabled all give
// false.
bool gnomeExtensionRuns(const QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
        QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.gnome.Shell.Extensions"),
        QStringLiteral("GetExtensionInfo"));
    call << QString::fromLatin1(GnomeShellExtension::uuid);
    const QDBusReply<QVariantMap> reply = bus.call(call, QDBus::Block, 1000);
    return reply.isValid()
        && GnomeShellExtension::stateFromInfo(reply.value()) == DesktopExtension::State::Enabled;
}

} // namespace

BridgedDesktop bridgedDesktopOf(const QString& sessionType, const QString& currentDesktop)
{
    if (sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) != 0)
        return BridgedDesktop::None;
    // The variable is a colon-separated list and the first known name wins: "ubuntu:GNOME" splits
    // into "ubuntu", which matches nothing, and "GNOME", which gives GnomeShell. An empty value
    // gives None.
    const QStringList desktops = currentDesktop.split(u':', Qt::SkipEmptyParts);
    for (const QString& desktop : desktops) {
        if (desktop.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0)
            return BridgedDesktop::KWin;
        if (desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0)
            return BridgedDesktop::GnomeShell;
    }
    return BridgedDesktop::None;
}

BridgedDesktop currentBridgedDesktop()
{
    return bridgedDesktopOf(
        qEnvironmentVariable("XDG_SESSION_TYPE"), qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

std::unique_ptr<Workspace> openDesktopBridgeWorkspace(BridgedDesktop desktop, QDBusConnection bus)
{
    if (desktop == BridgedDesktop::None || !bus.isConnected())
        return nullptr;
    if (desktop == BridgedDesktop::GnomeShell && !gnomeExtensionRuns(bus))
        return nullptr;
    const QString compositor = QLatin1String(
        desktop == BridgedDesktop::KWin ? DesktopBridge::kwinName : DesktopBridge::gnomeShellName);
    // Without a parent at this point, so the early return below has to delete it by hand.
    auto* bridge = new DesktopBridge({ bus, compositor });
    if (!bridge->isRegistered()) {
        delete bridge;
        return nullptr;
    }
    // Asked without waiting: the bus handles it before the script loading asked next on this connection.
    QDBusMessage claim = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("RequestName"));
    claim << QString::fromLatin1(DesktopBridge::serviceName) << uint(4); // DBUS_NAME_FLAG_DO_NOT_QUEUE
    // The reply is not read, so the workspace is built whether or not the name was granted.
    bus.asyncCall(claim);

    auto workspace = std::make_unique<BridgedWorkspace>(*bridge);
    // The workspace holds a reference to the bridge. As a child object the bridge is deleted in
    // the QObject base destructor, after the workspace's own destructor has finished, so the
    // reference stays valid throughout.
    bridge->setParent(workspace.get());
    if (desktop == BridgedDesktop::KWin) {
        auto* loader = new KWinScriptLoader({ bus, writeKWinScript() }, workspace.get());
        auto loading = loader->load();
        Q_UNUSED(
            loading) // runs on by itself; the loader, owned by the workspace, unloads the script at the end
    }
    qCInfo(lcPlatform) << "Windows are watched through the desktop bridge of" << compositor;
    return workspace;
}

} // namespace tarnwick::platform

namespace tarnwick::platform {

// Never null. Unlike the workspace, the GNOME object is made even when the extension is off or
// missing, so its state can be shown and enable() called.
std::unique_ptr<DesktopExtension> openDesktopExtension(BridgedDesktop desktop, QDBusConnection bus)
{
    if (desktop == BridgedDesktop::GnomeShell)
        return std::make_unique<GnomeShellExtension>(std::move(bus));
    return std::make_unique<NoDesktopExtension>();
}

} // namespace tarnwick::platform
