#pragma once

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class SessionNotifier;
class SessionService;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class SessionsViewModelFactory final
{
public:
    SessionsViewModelFactory(SessionService& sessionService, SessionNotifier& sessionNotifier,
        AppGroupService& appGroupService, AnalyticsHub& analytics, ViewManager& viewManager);

    SessionService& sessionService() const { return m_sessionService; }
    SessionNotifier& sessionNotifier() const { return m_sessionNotifier; }
    AppGroupService& appGroupService() const { return m_appGroupService; }
    AnalyticsHub& analytics() const { return m_analytics; }
    ViewManager& viewManager() const { return m_viewManager; }

private:
    SessionService& m_sessionService;
    SessionNotifier& m_sessionNotifier;
    AppGroupService& m_appGroupService;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
