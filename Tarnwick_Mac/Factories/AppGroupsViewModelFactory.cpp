/*
 * Holds what the app-group view models are built with: the services they work on, the view manager
 * and a way to log errors.
 */
#include "Tarnwick_Mac/Factories/AppGroupsViewModelFactory.h"

#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitService.h"

namespace tarnwick {

// The services are kept by reference and must outlive the factory; the log callback is taken by
// value and owned.
AppGroupsViewModelFactory::AppGroupsViewModelFactory(AppGroupService& appGroupService,
    ScheduleService& scheduleService, TimeLimitService& timeLimitService, ViewManager& viewManager,
    std::function<void(const std::exception_ptr&)> logError)
    : m_appGroupService(appGroupService)
    , m_scheduleService(scheduleService)
    , m_timeLimitService(timeLimitService)
    , m_viewManager(viewManager)
    , m_logError(std::move(logError))
{ }

} // namespace tarnwick
