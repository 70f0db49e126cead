#pragma once

#include <memory>

namespace tarnwick {

class AppGroupsViewModelFactory;
class AppPopupViewModel;
class AuthViewModelFactory;
class SchedulesViewModelFactory;
class SessionsViewModelFactory;
class TimeLimitsViewModelFactory;

// Holds the factories the shell itself needs (the window gate, the tray window, the core pages) and builds
// the view models that span areas. A feature with screens of its own builds its factory in its routes
// (see ScreenContext) instead of adding one here. Stateless beyond its collaborators; every call returns
// a new model owned by the caller. Main thread.
class AppShellViewModelFactory final
{
public:
    AppShellViewModelFactory(AuthViewModelFactory& authViewModelFactory,
        AppGroupsViewModelFactory& appGroupsViewModelFactory,
        SessionsViewModelFactory& sessionsViewModelFactory,
        SchedulesViewModelFactory& schedulesViewModelFactory,
        TimeLimitsViewModelFactory& timeLimitsViewModelFactory);

    AuthViewModelFactory& authViewModelFactory() const { return m_auth; }
    AppGroupsViewModelFactory& appGroupsViewModelFactory() const { return m_appGroups; }
    SessionsViewModelFactory& sessionsViewModelFactory() const { return m_sessions; }
    SchedulesViewModelFactory& schedulesViewModelFactory() const { return m_schedules; }
    TimeLimitsViewModelFactory& timeLimitsViewModelFactory() const { return m_timeLimits; }

    std::unique_ptr<AppPopupViewModel> makeAppPopupViewModel() const;

private:
    AuthViewModelFactory& m_auth;
    AppGroupsViewModelFactory& m_appGroups;
    SessionsViewModelFactory& m_sessions;
    SchedulesViewModelFactory& m_schedules;
    TimeLimitsViewModelFactory& m_timeLimits;
};

} // namespace tarnwick
