/*
 * Assembles the account view model from two small adapters, one over the auth service and one over
 * the view manager. The model is built on references to both, and ownership of them then passes
 * from the unique_ptrs to the model.
 */
#include "Tarnwick_Mac/Factories/AuthViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Composition/AuthServiceAccountSource.h"
#include "Tarnwick_Mac/Composition/ViewManagerAccountTileNavigation.h"
#include "Tarnwick_Mac/Shell/AccountViewModel.h"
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

std::unique_ptr<AccountViewModel> AuthViewModelFactory::makeAccountViewModel() const
{
    auto account = std::make_unique<AuthServiceAccountSource>(m_authService);
    auto navigation = std::make_unique<ViewManagerAccountTileNavigation>(m_viewManager);
    // The adapters have to exist before the model that refers to them; if building the model
    // throws, the unique_ptrs still free both.
    auto model = std::make_unique<AccountViewModel>(*account, *navigation);
    // The bindings live exactly as long as the model that reads them.
    account.release()->setParent(model.get());
    navigation.release()->setParent(model.get());
    // Deleting the returned model also deletes the two adapters, as its children.
    return model;
}

} // namespace tarnwick
