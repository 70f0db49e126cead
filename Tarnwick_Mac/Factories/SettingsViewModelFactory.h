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
class SettingsViewModelFactory final
{
public:
    SettingsViewModelFactory(AuthService& authService,
        NotificationPreferencesService& notificationPreferencesService, SessionNotifier& sessionNotifier,
        KeyRepository& keyRepository, AnalyticsHub& analytics, ViewManager& viewManager);

    AuthService& authService() const { return m_authService; }
    NotificationPreferencesService& notificationPreferencesService() const
    {
        return m_notificationPreferencesService;
    }
    SessionNotifier& sessionNotifier() const { return m_sessionNotifier; }
    KeyRepository& keyRepository() const { return m_keyRepository; }
    AnalyticsHub& analytics() const { return m_analytics; }
    ViewManager& viewManager() const { return m_viewManager; }

private:
    AuthService& m_authService;
    NotificationPreferencesService& m_notificationPreferencesService;
    SessionNotifier& m_sessionNotifier;
    KeyRepository& m_keyRepository;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
