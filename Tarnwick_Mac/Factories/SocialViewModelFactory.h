#pragma once

namespace tarnwick {

class AnalyticsHub;
class AuthService;
class FriendService;
class LockerService;
class NetworkMonitor;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class SocialViewModelFactory final
{
public:
    SocialViewModelFactory(AuthService& authService, FriendService& friendService,
        LockerService& lockerService, NetworkMonitor& networkMonitor, AnalyticsHub& analytics,
        ViewManager& viewManager);

    AuthService& authService() const { return m_authService; }
    FriendService& friendService() const { return m_friendService; }
    LockerService& lockerService() const { return m_lockerService; }
    NetworkMonitor& networkMonitor() const { return m_networkMonitor; }
    AnalyticsHub& analytics() const { return m_analytics; }
    ViewManager& viewManager() const { return m_viewManager; }

private:
    AuthService& m_authService;
    FriendService& m_friendService;
    LockerService& m_lockerService;
    NetworkMonitor& m_networkMonitor;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
