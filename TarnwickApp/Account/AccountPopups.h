#pragma once

#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickAuth/Account.h"

namespace tarnwick {

// The account feature's popups: their route ids and how to make them.
namespace AccountPopups {

namespace Id {
inline constexpr QLatin1String signIn { "sign-in" };
inline constexpr QLatin1String accountMismatch { "account-mismatch" };
inline constexpr QLatin1String editUsername { "edit-username" };
inline constexpr QLatin1String editProfilePicture { "edit-profile-picture" };
inline constexpr QLatin1String signOutConfirmation { "sign-out-confirmation" };
// Every id above: a test checks that each has a route.
inline constexpr QLatin1String all[] { signIn, accountMismatch, editUsername, editProfilePicture,
    signOutConfirmation };
} // namespace Id

// The payload of the account-mismatch popup.
struct Mismatch
{
    Account existingAccount;
    Account newAccount;
    bool operator==(const Mismatch&) const = default;
};

AppPopup signIn();
// Named after the new account.
AppPopup accountMismatch(Account existingAccount, Account newAccount);
AppPopup editUsername();
AppPopup editProfilePicture();
AppPopup signOutConfirmation();

} // namespace AccountPopups

} // namespace tarnwick
