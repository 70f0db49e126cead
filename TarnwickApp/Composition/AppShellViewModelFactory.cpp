/*
 * Keeps references to five feature factories and, on request, bundles them into a new popup view
 * model. Neither object owns the factories, so they must outlive both this factory and the models
 * it makes.
 */
#include "TarnwickApp/Composition/AppShellViewModelFactory.h"

#include "TarnwickApp/Composition/AppPopupViewModel.h"

namespace tarnwick {

AppShellViewModelFactory::AppShellViewModelFactory(AuthViewModelFactory& authViewModelFactory,
    AppGroupsViewModelFactory& appGroupsViewModelFactory, SessionsViewModelFactory& sessionsViewModelFactory,
    SchedulesViewModelFactory& schedulesViewModelFactory,
    TimeLimitsViewModelFactory& timeLimitsViewModelFactory)
    : m_auth(authViewModelFactory)
    , m_appGroups(appGroupsViewModelFactory)
    , m_sessions(sessionsViewModelFactory)
    , m_schedules(schedulesViewModelFactory)
    , m_timeLimits(timeLimitsViewModelFactory)
{ }

std::unique_ptr<AppPopupViewModel> AppShellViewModelFactory::makeAppPopupViewModel() const
{
    // The braces fill Factories by position, so this order must follow the order in which its
    // members are declared.
    return std::make_unique<AppPopupViewModel>(
        AppPopupViewModel::Factories { m_auth, m_appGroups, m_sessions, m_schedules, m_timeLimits });
}

} // namespace tarnwick
