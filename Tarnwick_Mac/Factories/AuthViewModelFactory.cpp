#include "Tarnwick_Mac/Factories/AuthViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Shell/MigrateAccountUseCase.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

AuthViewModelFactory::AuthViewModelFactory(AuthService& authService,
    MigrateAccountUseCase& migrateAccountUseCase, AnalyticsHub& analytics, ViewManager& viewManager)
    : m_authService(authService)
    , m_migrateAccountUseCase(migrateAccountUseCase)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
{ }

} // namespace tarnwick
