#pragma once

#include "TarnwickAuth/Account.h"

#include <memory>

namespace tarnwick {

class AccountViewModel;
class AccountMismatchViewModel;
class AnalyticsHub;
class AuthService;
struct FeatureFlags;
class MigrateAccountUseCase;
class SignInViewModel;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class AuthViewModelFactory final
{
public:
    AuthViewModelFactory(AuthService& authService, MigrateAccountUseCase& migrateAccountUseCase,
        AnalyticsHub& analytics, ViewManager& viewManager, const FeatureFlags& featureFlags);

    // The account tile's model (shared with the settings page's account section), over the account
    // service and the navigation state.
    std::unique_ptr<AccountViewModel> makeAccountViewModel() const;
    // The sign-in popup's model; when it finishes, the popup closes and the next waiting one shows.
    std::unique_ptr<SignInViewModel> makeSignInViewModel() const;
    // The account-mismatch popup's model for the store's owner and the signed-in account.
    std::unique_ptr<AccountMismatchViewModel> makeAccountMismatchViewModel(
        Account existingAccount, Account newAccount) const;

private:
    AuthService& m_authService;
    MigrateAccountUseCase& m_migrateAccountUseCase;
    AnalyticsHub& m_analytics;
    ViewManager& m_viewManager;
    const FeatureFlags& m_featureFlags;
};

} // namespace tarnwick
