#pragma once

#include <QObject>
#include <memory>

namespace tarnwick {

class AccountViewModel;
class AppGroupsViewModel;
class AppPopupViewModel;
class AppShellViewModelFactory;
class AuthService;
class Clock;
class InstalledApps;
class SchedulesViewModel;
class SessionsViewModel;
class StartUpHandler;
class TickSource;
class TimeLimitsViewModel;
class TimerFactory;

// The model behind the main window: builds, once, the view model of the popup host, of the account
// tile and of every page, and keeps them for the life of the process, so a page keeps its state however
// often the user switches away and back. Building it loads nothing. Main thread.
class ContentViewModel final : public QObject
{
    Q_OBJECT

public:
    // What the page models read besides the services: the time, their timers and the app icons.
    struct Platform
    {
        const Clock& clock;
        TimerFactory& timers;
        InstalledApps& installedApps;
    };

    ContentViewModel(AuthService& authService, StartUpHandler& startUpHandler,
        AppShellViewModelFactory& appShellViewModelFactory, Platform platform, QObject* parent = nullptr);
    ~ContentViewModel() override;

    AppPopupViewModel& appPopupViewModel() const { return *m_appPopupViewModel; }
    AccountViewModel& accountViewModel() const { return *m_accountViewModel; }
    AppGroupsViewModel& appGroupsViewModel() const { return *m_appGroupsViewModel; }
    SessionsViewModel& sessionsViewModel() const { return *m_sessionsViewModel; }
    SchedulesViewModel& schedulesViewModel() const { return *m_schedulesViewModel; }
    TimeLimitsViewModel& timeLimitsViewModel() const { return *m_timeLimitsViewModel; }
    // The menu-bar window's own sessions model, independent of the sessions page's.
    SessionsViewModel& menuBarViewModel() const { return *m_menuBarViewModel; }
    // The menu-bar window's time-limit rows read their own model too.
    TimeLimitsViewModel& menuBarTimeLimitsViewModel() const { return *m_menuBarTimeLimitsViewModel; }
    const Platform& platform() const { return m_platform; }
    // The one beat behind the running times the window and the tray window show.
    TickSource& ticks() const { return *m_ticks; }

    // For the loading gate (whether the first authentication state is known).
    AuthService& authService() const { return m_authService; }
    // The main window runs its start when it first appears.
    StartUpHandler& startUpHandler() const { return m_startUpHandler; }

private:
    Platform m_platform;
    std::unique_ptr<TickSource> m_ticks;
    std::unique_ptr<AppPopupViewModel> m_appPopupViewModel;
    std::unique_ptr<AccountViewModel> m_accountViewModel;
    std::unique_ptr<AppGroupsViewModel> m_appGroupsViewModel;
    std::unique_ptr<SessionsViewModel> m_sessionsViewModel;
    std::unique_ptr<SchedulesViewModel> m_schedulesViewModel;
    std::unique_ptr<TimeLimitsViewModel> m_timeLimitsViewModel;
    std::unique_ptr<SessionsViewModel> m_menuBarViewModel;
    std::unique_ptr<TimeLimitsViewModel> m_menuBarTimeLimitsViewModel;
    AuthService& m_authService;
    StartUpHandler& m_startUpHandler;
};

} // namespace tarnwick
