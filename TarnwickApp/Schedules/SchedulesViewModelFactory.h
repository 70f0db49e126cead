#pragma once

#include "TarnwickApp/Schedules/SessionSchedule.h"

#include <memory>
#include <optional>

namespace tarnwick {

class AppGroupService;
class EditScheduleViewModel;
class ScheduleService;
class SchedulesViewModel;
class InstalledApps;
class SessionService;
class TimerFactory;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class SchedulesViewModelFactory final
{
public:
    SchedulesViewModelFactory(ScheduleService& scheduleService, SessionService& sessionService,
        AppGroupService& appGroupService, ViewManager& viewManager, TimerFactory& timers,
        InstalledApps& installedApps);

    // The Schedules page's model, shared with Home. The timers pace its minute refresh.
    std::unique_ptr<SchedulesViewModel> makeSchedulesViewModel() const;
    // The editor popup for a schedule, or for a new one without.
    std::unique_ptr<EditScheduleViewModel> makeEditScheduleViewModel(
        std::optional<SessionSchedule> schedule) const;

private:
    ScheduleService& m_scheduleService;
    SessionService& m_sessionService;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    TimerFactory& m_timers;
    InstalledApps& m_installedApps;
};

} // namespace tarnwick
