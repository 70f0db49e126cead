#pragma once

#include <memory>

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class EmergencyExitViewModel;
class EndSessionConfirmViewModel;
class InstalledApps;
class SessionsViewModel;
class StartSessionViewModel;
class TickSource;
class TimerFactory;
struct LockSession;
class SessionNotifier;
class SessionService;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class SessionsViewModelFactory final
{
public:
    SessionsViewModelFactory(SessionService& sessionService, SessionNotifier& sessionNotifier,
        AppGroupService& appGroupService, AnalyticsHub& analytics, ViewManager& viewManager,
        TimerFactory& timers, InstalledApps& installedApps);

    // The start-session popup's model, new for each showing. The timers pace the notification offer.
    std::unique_ptr<StartSessionViewModel> makeStartSessionViewModel() const;
    // The main window's and the tray window's models (one each, for the life of the process). The tick
    // source drives the running times their views show.
    std::unique_ptr<SessionsViewModel> makeSessionsViewModel(TickSource& ticks) const;
    std::unique_ptr<EndSessionConfirmViewModel> makeEndSessionConfirmViewModel(
        const LockSession& session) const;
    // Starts in the loading state; its view reads the count when it comes on screen.
    std::unique_ptr<EmergencyExitViewModel> makeEmergencyExitViewModel(const LockSession& session) const;

private:
    SessionService& m_sessionService;
    SessionNotifier& m_sessionNotifier;
    AppGroupService& m_appGroupService;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
    TimerFactory& m_timers;
    InstalledApps& m_installedApps;
};

} // namespace tarnwick
