/*
 * Fills the container with recipes for the platform layer's Linux objects, mostly keyed by an
 * interface so that the rest of the program never names the implementation. Registering opens
 * nothing: each recipe runs when its type is first resolved, and resolves its own collaborators
 * from the container at that moment. The window source is the one real choice, made by trying X11
 * and the Wayland routes and combining or replacing them according to what opened. Once made, that
 * choice holds for the container's life.
 */
#include "TarnwickApp/Composition/LinuxPlatformAssembly.h"

#include "Platform/AppActivity/GuiApplicationActivity.h"
#include "Platform/Autostart/XdgLoginItem.h"
#include "Platform/Browser/BridgeBrowserScripting.h"
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Calendar/HelperCalendarReader.h"
#include "Platform/DesktopState/LinuxDesktopState.h"
#include "Platform/EventSounds/PluginEventSounds.h"
#include "Platform/Notifications/DBusNotificationPoster.h"
#include "Platform/Notifications/FreedesktopNotificationCenter.h"
#include "Platform/Notifications/NotificationSettingsLink.h"
#include "Platform/PlatformError.h"
#include "Platform/Processes/AsyncProcessRunner.h"
#include "Platform/Processes/ProcessRunner.h"
#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/Workspace/CombinedWorkspace.h"
#include "Platform/Workspace/DesktopBridge/DesktopBridgeWorkspace.h"
#include "Platform/Workspace/UnavailableWorkspace.h"
#include "Platform/Workspace/Wayland/WlrToplevelWorkspace.h"
#include "Platform/Workspace/X11Workspace.h"
#include "TarnwickApp/AppGroups/DesktopInstalledApps.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/Clock.h"

#include <QDir>
#include <QFileInfo>

namespace tarnwick {

namespace {

// Returns nullptr when X11 is unavailable, which openWorkspace takes as one source fewer, not as
// an error.
std::unique_ptr<platform::Workspace> openX11Workspace()
{
    platform::X11WorkspaceOptions options;
    options.ownIdentifier = appIdentifier();
    try {
        return platform::X11Workspace::open(options);
    } catch (const platform::PlatformUnavailableError&) {
        // Only unavailability is turned into nullptr; another kind of exception passes through to
        // whoever resolved the workspace. Nothing is logged, since a session without X can still
        // have its windows listed by the Wayland side.
        return nullptr;
    }
}

// The native windows of a Wayland session, through what the compositor offers; nullptr when it
// offers nothing this program speaks.
std::unique_ptr<platform::Workspace> openWaylandWorkspace()
{
    // Either variable is enough to go on, and an empty display variable counts as unset. A session
    // of type "x11" with no Wayland display stops here, while one of type "wayland" is tried even
    // without the display variable.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland")) {
        return nullptr;
    }
    platform::WlrToplevelWorkspaceOptions options;
    options.ownIdentifier = appIdentifier();
    try {
        // Tried first; when it opens, the desktop bridge is not consulted at all.
        return platform::WlrToplevelWorkspace::open(options);
    } catch (const platform::PlatformUnavailableError& error) {
        // Not the end of the search: after this message control falls through to the bridge, so it
        // is logged as information and not as a warning.
        qCInfo(lcApp) << "No wlroots window list:" << error.reason();
    }
    // KDE Plasma and GNOME report their windows over the desktop bridge.
    return platform::openDesktopBridgeWorkspace(platform::currentBridgedDesktop());
}

// X clients (XWayland's too) through X11, native windows through the compositor; both at once in a
// Wayland session with XWayland.
std::unique_ptr<platform::Workspace> openWorkspace()
{
    // Both are opened whatever the other gives, because under XWayland each sees windows that the
    // other may not.
    std::unique_ptr<platform::Workspace> x11 = openX11Workspace();
    std::unique_ptr<platform::Workspace> wayland = openWaylandWorkspace();
    // The combined workspace takes over ownership of both. A single source is returned as it is,
    // without the wrapper.
    if (x11 && wayland)
        return std::make_unique<platform::CombinedWorkspace>(std::move(x11), std::move(wayland));
    if (x11)
        return x11;
    if (wayland)
        return wayland;
    qCWarning(lcApp) << "Neither X nor the Wayland compositor lists windows: applications cannot be watched "
                        "or blocked in this session";
    // The result must not be null, because the container stops the program when a factory returns
    // nothing. A session without any window list therefore still starts, with this workspace in
    // place.
    return std::make_unique<platform::UnavailableWorkspace>();
}

} // namespace

// Must run before any of these types is resolved, since replacing a type already built stops the
// program. Inside the recipes `c` is the container passed in at resolve time, hiding the parameter
// of the same name.
void registerLinuxPlatform(DependencyContainer& c, const QString& programPath)
{
    using namespace platform;

    c.registerType<Workspace>([](DependencyContainer&) { return openWorkspace(); });
    // The path is captured by copy, since the recipe runs after this function has returned and the
    // caller's string may be gone by then.
    c.registerType<BrowserBridgeServer>([programPath](DependencyContainer& c) {
        BrowserBridgeServer::Options options;
        options.socketPath = bridge::socketPath();
        // Takes the directory of this program and puts the host's file name in it: a program in
        // /opt/app/bin gives /opt/app/bin/ followed by that name. A relative path is made absolute
        // against the working directory at the time the recipe runs.
        options.trustedHostExecutable
            = QFileInfo(programPath).absoluteDir().filePath(QString::fromLatin1(bridge::hostExecutableName));
        options.programExecutable = programPath;
        return std::make_unique<BrowserBridgeServer>(options, c.resolve<Clock>(), c.resolve<TimerFactory>());
    });
    // One bridge, shared by the tab blocker's worker and the frontmost watcher's worker.
    c.registerType<BrowserScripting>([](DependencyContainer& c) {
        // Holds a plain pointer to the server. Resolving the server here finishes building it
        // first, and as the container destroys in reverse order, it outlives this object.
        return std::make_unique<BridgeBrowserScripting>(&c.resolve<BrowserBridgeServer>());
    });
    c.registerType<DesktopExtension>(
        [](DependencyContainer&) { return openDesktopExtension(currentBridgedDesktop()); });
    c.registerType<DesktopState>([](DependencyContainer& c) {
        LinuxDesktopStateOptions options;
        options.clock = &c.resolve<Clock>();
        return std::make_unique<LinuxDesktopState>(options);
    });
    c.registerType<CalendarReader>(
        [](DependencyContainer&) { return std::make_unique<HelperCalendarReader>(); });
    c.registerType<NotificationPoster>([](DependencyContainer&) {
        return std::make_unique<DBusNotificationPoster>(QStringLiteral("Tarnwick"), appIdentifier());
    });
    // The key is the shared pointer type itself, so callers must resolve exactly that; asking for
    // the plain interface would find no registration. The container owns one shared pointer on the
    // heap and drops only its own share when it goes, so a copy held elsewhere keeps the center
    // alive.
    c.registerType<std::shared_ptr<NotificationCenter>>([](DependencyContainer& c) {
        return std::make_unique<std::shared_ptr<NotificationCenter>>(
            std::make_shared<FreedesktopNotificationCenter>(
                c.resolve<NotificationPoster>(), c.resolve<Clock>(), c.resolve<TimerFactory>()));
    });
    c.registerType<ProcessRunner>([](DependencyContainer&) { return std::make_unique<QtProcessRunner>(); });
    c.registerType<AsyncProcessRunner>(
        [](DependencyContainer&) { return std::make_unique<QtAsyncProcessRunner>(); });
    // Registered under its own class, with no interface between. It runs its commands through the
    // shared process runner, which is built before it.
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
    c.registerType<EventSounds>([](DependencyContainer&) { return std::make_unique<PluginEventSounds>(); });
    // Copies the path for the same reason as the bridge server does.
    c.registerType<LoginItem>([programPath](DependencyContainer&) {
        return std::make_unique<XdgLoginItem>(programPath, appIdentifier());
    });
}

} // namespace tarnwick
