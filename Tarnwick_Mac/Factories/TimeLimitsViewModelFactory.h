#pragma once

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class TimeLimitService;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class TimeLimitsViewModelFactory final
{
public:
    TimeLimitsViewModelFactory(TimeLimitService& timeLimitService, AppGroupService& appGroupService,
        AnalyticsHub& analytics, ViewManager& viewManager);

    TimeLimitService& timeLimitService() const { return m_timeLimitService; }
    AppGroupService& appGroupService() const { return m_appGroupService; }
    AnalyticsHub& analytics() const { return m_analytics; }
    ViewManager& viewManager() const { return m_viewManager; }

private:
    TimeLimitService& m_timeLimitService;
    AppGroupService& m_appGroupService;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
