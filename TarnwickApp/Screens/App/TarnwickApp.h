#pragma once

#include "TarnwickApp/Composition/AppAssemblyOptions.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>
#include <thread>

class QSystemTrayIcon;

namespace tarnwick {

class AppCommands;
class CaretBlinkRest;
class AuthWindowGateState;
class ClosedWindowNotice;
class DependencyContainer;
class AppLaunch;
class MainWindow;
class TrayWindow;
class OnboardingScreen;
class PortalColourScheme;
class RemoteImageLoader;
class ScreenRoutes;
class SessionsViewModel;
class TimeLimitsViewModel;
class SessionServiceActiveSession;
class ThemeProvider;
class TimeLimitTrayRows;

// The program, read top to bottom: registers the font, the assembly and the platform; builds the graph
// (the launch wires it) and the program's own objects; wires those in one step; then starts the
// start-up work and shows the window. It holds the two scenes: the main window and the tray item with
// its tray window, both windows built on first need. Where the desktop has no tray, the main
// window's menus carry the same commands. Main thread.
class TarnwickApp final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        AppAssemblyOptions assembly;
        // Started by the keeper or the schedule waker: no window until the user asks for one.
        bool background = false;
        // Registers the platform layer; empty: the Linux implementations. Tests give fakes (which may
        // replace the widget panels too).
        std::function<void(DependencyContainer&)> registerPlatform;
    };

    explicit TarnwickApp(Options options, QObject* parent = nullptr);
    ~TarnwickApp() override;

    DependencyContainer& container() const { return *m_container; }
    AppLaunch& launch() const { return *m_launch; }
    // Every page and popup the window can show; made the first time a window needs them.
    ScreenRoutes& routes();
    bool hasBuiltRoutes() const { return m_routes != nullptr; }
    // Nullptr until the window is first wanted, and again once it is closed: a closed window is destroyed
    // (its state lives in the view models) and built again when it is next wanted.
    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    // Built the first time it is wanted (a click on the tray item), with the models it reads.
    TrayWindow* trayWindow();
    bool hasBuiltTrayWindow() const { return m_trayWindow != nullptr; }
    // Nullptr while the desktop shows no tray.
    QSystemTrayIcon* trayIcon() const { return m_tray.get(); }

    // Builds the main window if needed and shows it; one already shown is brought forward.
    void showMainWindow();
    // An address handed over by the desktop or a second start: a sign-in callback reaches the account
    // service; every address brings the window forward.
    void handleUrl(const QUrl& url);
    // What a click on the tray item does: shows the tray window next to it, or closes it. Also the
    // way in for a test on a desktop without a tray.
    void toggleTrayWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Destroys the main window if it stayed closed, and hands the memory it held back to the system.
    void releaseClosedMainWindow();
    void prepareText();
    void applyPreferences();
    // Builds the tray item when the desktop shows a tray, and drops it when the tray goes.
    void followTray(bool present);
    // The one step that connects the program's own objects, after they are all built.
    void wire();

    // Declared first, destroyed last: the windows and models below read what it owns.
    std::unique_ptr<DependencyContainer> m_container;
    std::unique_ptr<PortalColourScheme> m_desktopScheme;
    std::unique_ptr<ThemeProvider> m_themeProvider;
    std::unique_ptr<RemoteImageLoader> m_images;
    std::unique_ptr<AppLaunch> m_launch;
    std::unique_ptr<AuthWindowGateState> m_gate;
    std::unique_ptr<SessionServiceActiveSession> m_activeSession;
    std::unique_ptr<AppCommands> m_commands;
    std::unique_ptr<CaretBlinkRest> m_caretRest;
    // Every page and popup; the window reads them, navigation the pages' screen names.
    std::unique_ptr<ScreenRoutes> m_routes;
    // The first run's models and the window's gate over them.
    std::unique_ptr<OnboardingScreen> m_onboarding;
    std::unique_ptr<SessionsViewModel> m_traySessions;
    std::unique_ptr<TimeLimitsViewModel> m_trayLimits;
    std::unique_ptr<ClosedWindowNotice> m_closedWindowNotice;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<TrayWindow> m_trayWindow;
    // Owned by the tray window.
    TimeLimitTrayRows* m_trayRows = nullptr;
    // Reads the desktop's font list as the fonts are registered; joined when the program ends.
    std::jthread m_fontList;
    // Until the first widget is made, in a start in the tray.
    std::unique_ptr<QObject> m_textHook;
};

} // namespace tarnwick
