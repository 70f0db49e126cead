#pragma once

namespace tarnwick {

class AnalyticsHub;
class AuthService;
class KeyRepository;
class NotificationPreferencesService;
class SessionNotifier;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
// It builds none yet: the area's screens are still to come.
class SettingsViewModelFactory final
{
public:
    SettingsViewModelFactory(AuthService& authService,
        NotificationPreferencesService& notificationPreferencesService, SessionNotifier& sessionNotifier,
        KeyRepository& keyRepository, AnalyticsHub& analytics, ViewManager& viewManager);

private:
    AuthService& m_authService;
    NotificationPreferencesService& m_notificationPreferencesService;
    SessionNotifier& m_sessionNotifier;
    KeyRepository& m_keyRepository;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
