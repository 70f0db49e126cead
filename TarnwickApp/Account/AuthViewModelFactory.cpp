/*
 * Wires view models to the shared services. The factory holds references only, so the services
 * have to outlive both it and the models it hands out. Helper objects a model depends on are tied
 * to that model's lifetime, and the sign-in model's finish is connected straight to the view
 * manager, so a model does not need the factory after it is made.
 */
#include "TarnwickApp/Account/AuthViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AccountMismatchViewModel.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/AuthServiceAccountSource.h"
#include "TarnwickApp/Account/SignInViewModel.h"
#include "TarnwickApp/Account/ViewManagerAccountTileNavigation.h"
#include "TarnwickApp/Shell/AccountViewModel.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

AuthViewModelFactory::AuthViewModelFactory(AuthService& authService,
    MigrateAccountUseCase& migrateAccountUseCase, AnalyticsHub& analytics, ViewManager& viewManager,
    const FeatureFlags& featureFlags)
    : m_authService(authService)
    , m_migrateAccountUseCase(migrateAccountUseCase)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
    , m_featureFlags(featureFlags)
{ }

std::unique_ptr<AccountViewModel> AuthViewModelFactory::makeAccountViewModel() const
{
    auto account
        = std::make_unique<AuthServiceAccountSource>(m_authService, m_featureFlags.accountServiceConfigured);
    auto navigation = std::make_unique<ViewManagerAccountTileNavigation>(m_viewManager);
    // The model is built from references to both helpers, so they must exist first. Until the
    // parent is set, the unique_ptrs still own them and would free them if this constructor threw.
    auto model = std::make_unique<AccountViewModel>(*account, *navigation);
    // The bindings live exactly as long as the model that reads them.
    account.release()->setParent(model.get());
    navigation.release()->setParent(model.get());
    return model;
}

std::unique_ptr<SignInViewModel> AuthViewModelFactory::makeSignInViewModel() const
{
    auto model = std::make_unique<SignInViewModel>(m_authService, m_analytics);
    // A local reference is captured instead of this, so the connection still works if the factory
    // is destroyed before the popup finishes.
    ViewManager& viewManager = m_viewManager;
    QObject::connect(model.get(), &SignInViewModel::finished, &viewManager,
        [&viewManager] { viewManager.dismissPopup(); });
    return model;
}

std::unique_ptr<AccountMismatchViewModel> AuthViewModelFactory::makeAccountMismatchViewModel(
    Account existingAccount, Account newAccount) const
{
    return std::make_unique<AccountMismatchViewModel>(std::move(existingAccount), std::move(newAccount),
        m_migrateAccountUseCase, m_authService, m_viewManager);
}

} // namespace tarnwick
