#pragma once

#include <exception>
#include <functional>

namespace tarnwick {

class AppGroupService;
class ScheduleService;
class TimeLimitService;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class AppGroupsViewModelFactory final
{
public:
    AppGroupsViewModelFactory(AppGroupService& appGroupService, ScheduleService& scheduleService,
        TimeLimitService& timeLimitService, ViewManager& viewManager,
        std::function<void(const std::exception_ptr&)> logError);

    AppGroupService& appGroupService() const { return m_appGroupService; }
    ScheduleService& scheduleService() const { return m_scheduleService; }
    TimeLimitService& timeLimitService() const { return m_timeLimitService; }
    ViewManager& viewManager() const { return m_viewManager; }
    const std::function<void(const std::exception_ptr&)>& logError() const { return m_logError; }

private:
    AppGroupService& m_appGroupService;
    ScheduleService& m_scheduleService;
    TimeLimitService& m_timeLimitService;
    ViewManager& m_viewManager;
    std::function<void(const std::exception_ptr&)> m_logError;
};

} // namespace tarnwick
