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
// It builds none yet: the area's screens are still to come.
class SocialViewModelFactory final
{
public:
    SocialViewModelFactory(AuthService& authService, FriendService& friendService,
        LockerService& lockerService, NetworkMonitor& networkMonitor, AnalyticsHub& analytics,
        ViewManager& viewManager);

private:
    AuthService& m_authService;
    FriendService& m_friendService;
    LockerService& m_lockerService;
    NetworkMonitor& m_networkMonitor;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
