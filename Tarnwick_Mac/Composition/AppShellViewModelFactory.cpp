/*
 * Binds the area factories once, in the constructor, and passes a subset of them on when a popup
 * model is asked for. The popup model refers to the same factory objects, not to this one, so it
 * may outlive this object but not the factories.
 */
#include "Tarnwick_Mac/Composition/AppShellViewModelFactory.h"

#include "Tarnwick_Mac/Composition/AppPopupViewModel.h"

namespace tarnwick {

AppShellViewModelFactory::AppShellViewModelFactory(AuthViewModelFactory& authViewModelFactory,
    SettingsViewModelFactory& settingsViewModelFactory, SocialViewModelFactory& socialViewModelFactory,
    AppGroupsViewModelFactory& appGroupsViewModelFactory, SessionsViewModelFactory& sessionsViewModelFactory,
    SchedulesViewModelFactory& schedulesViewModelFactory, ExploreViewModelFactory& exploreViewModelFactory,
    BerriesViewModelFactory& berriesViewModelFactory, TimeLimitsViewModelFactory& timeLimitsViewModelFactory)
    : m_auth(authViewModelFactory)
    , m_settings(settingsViewModelFactory)
    , m_social(socialViewModelFactory)
    , m_appGroups(appGroupsViewModelFactory)
    , m_sessions(sessionsViewModelFactory)
    , m_schedules(schedulesViewModelFactory)
    , m_explore(exploreViewModelFactory)
    , m_berries(berriesViewModelFactory)
    , m_timeLimits(timeLimitsViewModelFactory)
{ }

std::unique_ptr<AppPopupViewModel> AppShellViewModelFactory::makeAppPopupViewModel() const
{
    // The order must follow the declaration order of AppPopupViewModel::Factories. A factory added
    // there has to be added here at the same position.
    return std::make_unique<AppPopupViewModel>(AppPopupViewModel::Factories {
        m_auth, m_settings, m_social, m_appGroups, m_sessions, m_schedules, m_timeLimits });
}

} // namespace tarnwick
