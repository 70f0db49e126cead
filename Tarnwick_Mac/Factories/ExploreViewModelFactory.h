#pragma once

namespace tarnwick {

class AnalyticsHub;
class AuthService;
class ExploreRepository;
class NetworkMonitor;
class PobbiRepository;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class ExploreViewModelFactory final
{
public:
    ExploreViewModelFactory(ExploreRepository& exploreRepository, PobbiRepository& pobbiRepository,
        AuthService& authService, NetworkMonitor& networkMonitor, AnalyticsHub& analytics,
        ViewManager& viewManager);

    ExploreRepository& exploreRepository() const { return m_exploreRepository; }
    PobbiRepository& pobbiRepository() const { return m_pobbiRepository; }
    AuthService& authService() const { return m_authService; }
    NetworkMonitor& networkMonitor() const { return m_networkMonitor; }
    AnalyticsHub& analytics() const { return m_analytics; }
    ViewManager& viewManager() const { return m_viewManager; }

private:
    ExploreRepository& m_exploreRepository;
    PobbiRepository& m_pobbiRepository;
    AuthService& m_authService;
    NetworkMonitor& m_networkMonitor;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
