/*
 * Passes the services given to the constructor on to the view models of the time limits page, the
 * limit editor and the emergency exit. All but the browser namer are held as references, so those
 * objects must outlive the factory.
 */
#include "TarnwickApp/TimeLimits/TimeLimitsViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"

namespace tarnwick {

TimeLimitsViewModelFactory::TimeLimitsViewModelFactory(TimeLimitService& timeLimitService,
    AppGroupService& appGroupService, AnalyticsHub& analytics, ViewManager& viewManager, TimerFactory& timers,
    InstalledApps& installedApps, BrowserNamer browserName)
    : m_timeLimitService(timeLimitService)
    , m_appGroupService(appGroupService)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
    , m_timers(timers)
    , m_installedApps(installedApps)
    , m_browserName(std::move(browserName))
{ }

std::unique_ptr<TimeLimitsViewModel> TimeLimitsViewModelFactory::makeTimeLimitsViewModel() const
{
    // The namer is copied, not moved, so a second call, say for the tray window after the page,
    // still gets a usable one. No parent is passed, which leaves the returned pointer as the only
    // owner.
    return std::make_unique<TimeLimitsViewModel>(
        m_timeLimitService, m_appGroupService, m_viewManager, m_timers, m_browserName);
}

std::unique_ptr<EditTimeLimitViewModel> TimeLimitsViewModelFactory::makeEditTimeLimitViewModel(
    std::optional<TimeLimit> limit) const
{
    // An empty `limit` passes through unchanged and means a new limit. The installed apps go in as
    // a pointer, which is never null here.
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
