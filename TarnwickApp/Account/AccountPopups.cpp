/*
 * Builds the popup values of the account feature. Four are plain ids with a string; the mismatch
 * popup is also keyed by the new account's id and carries both accounts as its payload.
 */
#include "TarnwickApp/Account/AccountPopups.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick::AccountPopups {

AppPopup signIn()
{
    return AppPopup::make(Id::signIn, QStringLiteral("sign_in"));
}

AppPopup accountMismatch(Account existingAccount, Account newAccount)
{
    // The key is taken before the next statement moves `newAccount` into the payload.
    const QString key = uuidString(newAccount.id);
    return AppPopup::keyed(Id::accountMismatch, key, QStringLiteral("account_mismatch"),
        SharedPayload::of(Mismatch { std::move(existingAccount), std::move(newAccount) }));
}

AppPopup editUsername()
{
    return AppPopup::make(Id::editUsername, QStringLiteral("edit_username"));
}

AppPopup editProfilePicture()
{
    return AppPopup::make(Id::editProfilePicture, QStringLiteral("edit_profile_picture"));
}

AppPopup signOutConfirmation()
{
    return AppPopup::make(Id::signOutConfirmation, QStringLiteral("sign_out_confirmation"));
}

} // namespace tarnwick::AccountPopups
