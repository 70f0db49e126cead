#include "TarnwickApp/TimeLimits/TimeLimitsViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/DesktopInstalledApps.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"

namespace tarnwick {

TimeLimitsViewModelFactory::TimeLimitsViewModelFactory(TimeLimitService& timeLimitService,
    AppGroupService& appGroupService, AnalyticsHub& analytics, ViewManager& viewManager, TimerFactory& timers,
    InstalledApps& installedApps)
    : m_timeLimitService(timeLimitService)
    , m_appGroupService(appGroupService)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
    , m_timers(timers)
    , m_installedApps(installedApps)
{ }

std::unique_ptr<TimeLimitsViewModel> TimeLimitsViewModelFactory::makeTimeLimitsViewModel() const
{
    // Browsers are named from their desktop entries, like any other application.
    return std::make_unique<TimeLimitsViewModel>(
        m_timeLimitService, m_appGroupService, m_viewManager, m_timers, &desktopApplicationName);
}

std::unique_ptr<EditTimeLimitViewModel> TimeLimitsViewModelFactory::makeEditTimeLimitViewModel(
    std::optional<TimeLimit> limit) const
{
    return std::make_unique<EditTimeLimitViewModel>(
        std::move(limit), m_timeLimitService, m_appGroupService, m_viewManager, &m_installedApps);
}

std::unique_ptr<TimeLimitEmergencyExitViewModel>
TimeLimitsViewModelFactory::makeTimeLimitEmergencyExitViewModel(TimeLimit limit) const
{
    return std::make_unique<TimeLimitEmergencyExitViewModel>(
        std::move(limit), m_timeLimitService, m_viewManager, m_analytics);
}

} // namespace tarnwick
