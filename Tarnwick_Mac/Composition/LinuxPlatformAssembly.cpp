/*
 * Tells the dependency container how to build the Linux side of the platform interfaces, from the
 * workspace and the browser bridge to notifications and autostart. The function hands over one
 * factory per type and builds none of the objects itself. A factory that needs another service
 * resolves it from the container it is given, so these objects share the container's clock, timers
 * and bridge server. Code elsewhere asks for the interface and does not see which implementation
 * was chosen.
 */
#include "Tarnwick_Mac/Composition/LinuxPlatformAssembly.h"

#include "Platform/AppActivity/GuiApplicationActivity.h"
#include "Platform/Autostart/XdgLoginItem.h"
#include "Platform/Browser/BridgeBrowserScripting.h"
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Calendar/EdsCalendarReader.h"
#include "Platform/DesktopState/LinuxDesktopState.h"
#include "Platform/EventSounds/CanberraEventSounds.h"
#include "Platform/Notifications/DBusNotificationPoster.h"
#include "Platform/Notifications/FreedesktopNotificationCenter.h"
#include "Platform/Notifications/NotificationSettingsLink.h"
#include "Platform/PlatformError.h"
#include "Platform/Processes/AsyncProcessRunner.h"
#include "Platform/Processes/ProcessRunner.h"
#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/Workspace/DesktopBridge/DesktopBridgeWorkspace.h"
#include "Platform/Workspace/UnavailableWorkspace.h"
#include "Platform/Workspace/X11Workspace.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"
#include "Tarnwick_Mac/AppGroups/DesktopInstalledApps.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/MacLog.h"

#include <QDir>
#include <QFileInfo>

namespace tarnwick {

void registerLinuxPlatform(DependencyContainer& c, const QString& programPath)
{
    using namespace platform;

    c.registerType<Workspace>([](DependencyContainer&) -> std::unique_ptr<Workspace> {
        X11WorkspaceOptions options;
        options.ownIdentifier = appIdentifier();
        // A null result means that the current desktop offers no bridge, and the choice falls
        // through to X11.
        if (auto bridged = openDesktopBridgeWorkspace(currentBridgedDesktop()))
            return bridged;
        // A missing display is the one failure handled here; an exception of another type leaves
        // the factory and reaches whoever resolved the workspace.
        try {
            return X11Workspace::open(options);
        } catch (const PlatformUnavailableError&) {
            qCWarning(lcMac) << "No X display: applications cannot be watched or blocked in this session";
            return std::make_unique<UnavailableWorkspace>();
        }
    });
    // The path is captured by value, since the factory may run after this function has returned
    // and its reference parameter is gone.
    c.registerType<BrowserBridgeServer>([programPath](DependencyContainer& c) {
        BrowserBridgeServer::Options options;
        options.socketPath = bridge::socketPath();
        // The host program is expected in the program's own directory: for /opt/x/bin/app it is
        // /opt/x/bin/ plus the host's name. MacLaunch::startBrowserBridge derives the same path
        // for the browser manifests, so the two must change together.
        options.trustedHostExecutable
            = QFileInfo(programPath).absoluteDir().filePath(QString::fromLatin1(bridge::hostExecutableName));
        options.programExecutable = programPath;
        return std::make_unique<BrowserBridgeServer>(options, c.resolve<Clock>(), c.resolve<TimerFactory>());
    });
    // One bridge, shared by the tab blocker's worker and the frontmost watcher's worker.
    c.registerType<BrowserScripting>([](DependencyContainer& c) {
        // Keeps a plain pointer, so the container's server must outlive the scripting object. The
        // server's start() is called separately, in MacLaunch::startBrowserBridge.
        return std::make_unique<BridgeBrowserScripting>(&c.resolve<BrowserBridgeServer>());
    });
    c.registerType<DesktopExtension>(
        [](DependencyContainer&) { return openDesktopExtension(currentBridgedDesktop()); });
    c.registerType<DesktopState>([](DependencyContainer&) { return std::make_unique<LinuxDesktopState>(); });
    c.registerType<CalendarReader>(
        [](DependencyContainer&) { return std::make_unique<EdsCalendarReader>(); });
    c.registerType<NotificationPoster>([](DependencyContainer&) {
        return std::make_unique<DBusNotificationPoster>(QStringLiteral("Tarnwick"), appIdentifier());
    });
    // The registered type is the shared_ptr itself. The factory must return a unique_ptr, hence
    // the double wrapping; whoever resolves it can copy the inner pointer and share ownership of
    // the center.
    c.registerType<std::shared_ptr<NotificationCenter>>([](DependencyContainer& c) {
        return std::make_unique<std::shared_ptr<NotificationCenter>>(
            std::make_shared<FreedesktopNotificationCenter>(
                c.resolve<NotificationPoster>(), c.resolve<Clock>(), c.resolve<TimerFactory>()));
    });
    c.registerType<ProcessRunner>([](DependencyContainer&) { return std::make_unique<QtProcessRunner>(); });
    c.registerType<AsyncProcessRunner>(
        [](DependencyContainer&) { return std::make_unique<QtAsyncProcessRunner>(); });
    // Runs its commands through the ProcessRunner registered above, so replacing that registration
    // changes this service too.
    c.registerType<SystemdUserServices>([](DependencyContainer& c) {
        return std::make_unique<SystemdUserServices>(c.resolve<ProcessRunner>());
    });
    c.registerType<InstalledApps>(
        [](DependencyContainer&) { return std::make_unique<DesktopInstalledApps>(); });
    c.registerType<UrlOpener>([](DependencyContainer&) { return std::make_unique<DesktopUrlOpener>(); });
    c.registerType<NotificationSettingsLink>(
        [](DependencyContainer&) { return std::make_unique<DesktopNotificationSettingsLink>(); });
    c.registerType<ApplicationActivity>(
        [](DependencyContainer&) { return std::make_unique<GuiApplicationActivity>(); });
    c.registerType<EventSounds>([](DependencyContainer&) { return std::make_unique<CanberraEventSounds>(); });
    c.registerType<LoginItem>([programPath](DependencyContainer&) {
        return std::make_unique<XdgLoginItem>(programPath, appIdentifier());
    });
}

} // namespace tarnwick
