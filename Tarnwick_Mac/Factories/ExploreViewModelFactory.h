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
// It builds none yet: the area's screens are still to come.
class ExploreViewModelFactory final
{
public:
    ExploreViewModelFactory(ExploreRepository& exploreRepository, PobbiRepository& pobbiRepository,
        AuthService& authService, NetworkMonitor& networkMonitor, AnalyticsHub& analytics,
        ViewManager& viewManager);

private:
    ExploreRepository& m_exploreRepository;
    PobbiRepository& m_pobbiRepository;
    AuthService& m_authService;
    NetworkMonitor& m_networkMonitor;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
