/*
 * Connects the sign-in and account-mismatch popups to builders that make a fresh view model and
 * hand it to its view; the builders keep a reference to the factory, which must outlive the
 * routes.
 */
#include "Tarnwick_Mac/Screens/Account/AccountRoutes.h"

#include "Tarnwick_Mac/Account/AccountMismatchViewModel.h"
#include "Tarnwick_Mac/Account/AccountPopups.h"
#include "Tarnwick_Mac/Account/SignInViewModel.h"
#include "Tarnwick_Mac/Factories/AuthViewModelFactory.h"
#include "Tarnwick_Mac/Screens/Account/AccountMismatchView.h"
#include "Tarnwick_Mac/Screens/Account/SignInView.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

void registerAccountRoutes(ScreenRoutes& routes, AuthViewModelFactory& models)
{
    routes.addPopup(AccountPopups::Id::signIn, [&models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<SignInView>(models.makeSignInViewModel(), parent);
    });
    // The return type is spelled out because nullptr and a view pointer would not deduce to one
    // type.
    routes.addPopup(
        AccountPopups::Id::accountMismatch, [&models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            // Without this payload there are no accounts to compare, so no view is built.
            const AccountPopups::Mismatch* mismatch = popup.payload<AccountPopups::Mismatch>();
            if (!mismatch)
                return nullptr;
            return ScreenRoutes::owning<AccountMismatchView>(
                models.makeAccountMismatchViewModel(mismatch->existingAccount, mismatch->newAccount), parent);
        });
}

} // namespace tarnwick
