#pragma once

#include <memory>

namespace tarnwick {

class AppGroupsViewModelFactory;
class AppPopupViewModel;
class AuthViewModelFactory;
class BerriesViewModelFactory;
class ExploreViewModelFactory;
class SchedulesViewModelFactory;
class SessionsViewModelFactory;
class SettingsViewModelFactory;
class SocialViewModelFactory;
class TimeLimitsViewModelFactory;

// Holds the nine area factories and builds the view models that span areas. Stateless beyond its
// collaborators; every call returns a new model owned by the caller. Main thread.
class AppShellViewModelFactory final
{
public:
    AppShellViewModelFactory(AuthViewModelFactory& authViewModelFactory,
        SettingsViewModelFactory& settingsViewModelFactory, SocialViewModelFactory& socialViewModelFactory,
        AppGroupsViewModelFactory& appGroupsViewModelFactory,
        SessionsViewModelFactory& sessionsViewModelFactory,
        SchedulesViewModelFactory& schedulesViewModelFactory,
        ExploreViewModelFactory& exploreViewModelFactory, BerriesViewModelFactory& berriesViewModelFactory,
        TimeLimitsViewModelFactory& timeLimitsViewModelFactory);

    AuthViewModelFactory& authViewModelFactory() const { return m_auth; }
    SettingsViewModelFactory& settingsViewModelFactory() const { return m_settings; }
    SocialViewModelFactory& socialViewModelFactory() const { return m_social; }
    AppGroupsViewModelFactory& appGroupsViewModelFactory() const { return m_appGroups; }
    SessionsViewModelFactory& sessionsViewModelFactory() const { return m_sessions; }
    SchedulesViewModelFactory& schedulesViewModelFactory() const { return m_schedules; }
    ExploreViewModelFactory& exploreViewModelFactory() const { return m_explore; }
    BerriesViewModelFactory& berriesViewModelFactory() const { return m_berries; }
    TimeLimitsViewModelFactory& timeLimitsViewModelFactory() const { return m_timeLimits; }

    // The popup host's model: seven of the nine factories (not explore, not berries).
    std::unique_ptr<AppPopupViewModel> makeAppPopupViewModel() const;

private:
    AuthViewModelFactory& m_auth;
    SettingsViewModelFactory& m_settings;
    SocialViewModelFactory& m_social;
    AppGroupsViewModelFactory& m_appGroups;
    SessionsViewModelFactory& m_sessions;
    SchedulesViewModelFactory& m_schedules;
    ExploreViewModelFactory& m_explore;
    BerriesViewModelFactory& m_berries;
    TimeLimitsViewModelFactory& m_timeLimits;
};

} // namespace tarnwick
