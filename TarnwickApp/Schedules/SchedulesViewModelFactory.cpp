/*
 * Passes a fixed set of services on to the view models of the schedules area, so callers need to
 * know only the factory. It keeps references, and the view models receive the same objects, so the
 * services must outlive both.
 */
#include "TarnwickApp/Schedules/SchedulesViewModelFactory.h"

#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Schedules/EditScheduleViewModel.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/SchedulesViewModel.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

SchedulesViewModelFactory::SchedulesViewModelFactory(ScheduleService& scheduleService,
    SessionService& sessionService, AppGroupService& appGroupService, ViewManager& viewManager,
    TimerFactory& timers, InstalledApps& installedApps)
    : m_scheduleService(scheduleService)
    , m_sessionService(sessionService)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
    , m_timers(timers)
    , m_installedApps(installedApps)
{ }

std::unique_ptr<SchedulesViewModel> SchedulesViewModelFactory::makeSchedulesViewModel() const
{
    // Made without a QObject parent, so the returned pointer is the sole owner.
    return std::make_unique<SchedulesViewModel>(
        m_scheduleService, m_appGroupService, m_viewManager, m_timers);
}

std::unique_ptr<EditScheduleViewModel> SchedulesViewModelFactory::makeEditScheduleViewModel(
    std::optional<SessionSchedule> schedule) const
{
    // The optional schedule is moved through to the editor's model; an empty one stands for a new
    // schedule.
    return std::make_unique<EditScheduleViewModel>(
        std::move(schedule), m_scheduleService, m_appGroupService, m_viewManager, &m_installedApps);
}

} // namespace tarnwick
