/*
 * Ties the two account popup ids to functions that build their views on demand. Both functions
 * hold their own copy of the shared factory pointer, so the factory lives at least as long as the
 * registered functions do.
 */
#include "TarnwickApp/Screens/Account/AccountRoutes.h"

#include "TarnwickApp/Account/AccountMismatchViewModel.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthViewModelFactory.h"
#include "TarnwickApp/Account/SignInViewModel.h"
#include "TarnwickApp/Screens/Account/AccountMismatchView.h"
#include "TarnwickApp/Screens/Account/SignInView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

void registerAccountRoutes(ScreenRoutes& routes, std::shared_ptr<const AuthViewModelFactory> models)
{
    routes.addPopup(AccountPopups::Id::signIn, [models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<SignInView>(models->makeSignInViewModel(), parent);
    });
    // The return type is spelled out because the two returns, nullptr and a view pointer, would
    // not deduce to one type.
    routes.addPopup(
        AccountPopups::Id::accountMismatch, [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            // Without a Mismatch payload there are no two accounts to choose between, so no view
            // is built.
            const AccountPopups::Mismatch* mismatch = popup.payload<AccountPopups::Mismatch>();
            if (!mismatch)
                return nullptr;
            return ScreenRoutes::owning<AccountMismatchView>(
                models->makeAccountMismatchViewModel(mismatch->existingAccount, mismatch->newAccount),
                parent);
        });
}

} // namespace tarnwick
