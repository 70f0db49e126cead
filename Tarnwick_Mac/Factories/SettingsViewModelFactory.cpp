/*
 * Binds the factory for the settings area to the account, notification, key, analytics and
 * navigation objects it is given.
 */
#include "Tarnwick_Mac/Factories/SettingsViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/KeyRepository.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Account/NotificationPreferencesService.h"
#include "Tarnwick_Mac/Sessions/SessionNotifier.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

// References cannot be rebound, so the factory keeps these same six objects for its whole life,
// and the caller has to destroy them after it.
SettingsViewModelFactory::SettingsViewModelFactory(AuthService& authService,
    NotificationPreferencesService& notificationPreferencesService, SessionNotifier& sessionNotifier,
    KeyRepository& keyRepository, AnalyticsHub& analytics, ViewManager& viewManager)
    : m_authService(authService)
    , m_notificationPreferencesService(notificationPreferencesService)
    , m_sessionNotifier(sessionNotifier)
    , m_keyRepository(keyRepository)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
{ }

} // namespace tarnwick
