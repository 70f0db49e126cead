#pragma once

#include <functional>
#include <memory>

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class AuthService;
class DesktopWatchNoticeViewModel;
class FriendService;
class HomeViewModel;
class LockerService;
class NetworkMonitor;
class NotificationAuthViewModel;
class ScheduleService;
class SessionsViewModel;
class Settings;
class TickSource;
class ViewManager;

namespace platform {
class DesktopExtension;
}

// The Home page's models and the notification popup's, from the services they read, typed.
class HomeViewModelFactory final
{
public:
    // The running session's model, as the sessions feature makes it for its own page.
    using MakeSessionsViewModel = std::function<std::unique_ptr<SessionsViewModel>(TickSource&)>;

    struct Services
    {
        MakeSessionsViewModel makeSessionsViewModel;
        AuthService& auth;
        ViewManager& viewManager;
        NetworkMonitor& network;
        const ScheduleService& schedules;
        const AppGroupService& groups;
        FriendService& friends;
        LockerService& lockers;
        platform::DesktopExtension& desktopExtension;
        Settings& settings;
        AnalyticsHub& analytics;
        // Whether a notification server answers on the session bus.
        std::function<bool()> notificationServerAvailable;
        // False when the program runs without a backend.
        bool accountsAvailable = false;
    };

    explicit HomeViewModelFactory(Services services);

    // The page's model with the sessions, friends and lockers models it reads, which it owns; `ticks`
    // drives the clock and the running time it shows.
    std::unique_ptr<HomeViewModel> makeHomeViewModel(TickSource& ticks) const;
    std::unique_ptr<DesktopWatchNoticeViewModel> makeDesktopWatchNoticeViewModel() const;
    std::unique_ptr<NotificationAuthViewModel> makeNotificationAuthViewModel(
        std::function<void()> onFinished) const;

private:
    Services m_services;
};

} // namespace tarnwick
