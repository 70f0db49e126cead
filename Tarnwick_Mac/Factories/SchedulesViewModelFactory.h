#pragma once

namespace tarnwick {

class AppGroupService;
class CalendarEventService;
class ScheduleService;
class SessionService;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class SchedulesViewModelFactory final
{
public:
    SchedulesViewModelFactory(ScheduleService& scheduleService, SessionService& sessionService,
        AppGroupService& appGroupService, CalendarEventService& calendarEventService,
        ViewManager& viewManager);

    ScheduleService& scheduleService() const { return m_scheduleService; }
    SessionService& sessionService() const { return m_sessionService; }
    AppGroupService& appGroupService() const { return m_appGroupService; }
    CalendarEventService& calendarEventService() const { return m_calendarEventService; }
    ViewManager& viewManager() const { return m_viewManager; }

private:
    ScheduleService& m_scheduleService;
    SessionService& m_sessionService;
    AppGroupService& m_appGroupService;
    CalendarEventService& m_calendarEventService;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
