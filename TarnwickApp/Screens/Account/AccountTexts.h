/*
 * Holds the wording of the two account popups as compile-time constants, each made of the name
 * "Mac", a key and the English text. Nothing is looked up here: the code that shows an entry
 * resolves it at that moment, as AppleSignInButton does again after a language change.
 */
#pragma once

#include "TarnwickCore/Localization.h"

namespace tarnwick::AccountTexts {

// The sign-in popup.
inline constexpr LocalizedText signInTitle { "Mac", "auth.signIn.title", "Sign In" };
inline constexpr LocalizedText emailPlaceholder { "Mac", "auth.signIn.email.placeholder",
    "Enter your email address" };
// The leading asterisk is part of the text itself, so a translation has to carry it too.
inline constexpr LocalizedText emailInvalid { "Mac", "auth.signIn.email.invalid", "* enter a valid email" };
inline constexpr LocalizedText passwordPlaceholder { "Mac", "auth.signIn.password.placeholder",
    "Enter your password" };
inline constexpr LocalizedText divider { "Mac", "auth.signIn.divider", "or" };
// The length of this text in the current language decides the width of AppleSignInButton, which
// grows past its usual plate when the words need it.
inline constexpr LocalizedText appleButton { "Mac", "auth.signIn.apple", "Sign in with Apple" };
inline constexpr LocalizedText noAccount { "Mac", "auth.signIn.noAccount",
    "Don't have an account? Create one through your account service's sign-up." };
inline constexpr LocalizedText browserWaiting { "Mac", "auth.signIn.browser.waiting",
    "Continue in your browser to sign in with Apple." };

// The account-mismatch popup.
inline constexpr LocalizedText mismatchTitle { "Mac", "accountMismatch.title", "Account mismatch" };
inline constexpr LocalizedText mismatchSubtitle { "Mac", "accountMismatch.subtitle",
    "This computer's data belongs to another account, and multiple accounts aren't supported. Choose one:" };
inline constexpr LocalizedText newCardTitle { "Mac", "accountMismatch.new.card.title",
    "Use the new account" };
// Tells the user what newButton costs, so it has to stay in step with what that action really
// removes.
inline constexpr LocalizedText newSubtitle { "Mac", "accountMismatch.new.subtitle",
    "Wipes this computer's data, including app groups." };
inline constexpr LocalizedText newButton { "Mac", "accountMismatch.new.button", "Use New Account" };
inline constexpr LocalizedText oldCardTitle { "Mac", "accountMismatch.old.card.title",
    "Keep the old account" };
inline constexpr LocalizedText oldSubtitle { "Mac", "accountMismatch.old.subtitle",
    "Signs out of the new login, so you can sign back in with this one." };
inline constexpr LocalizedText oldButton { "Mac", "accountMismatch.old.button", "Sign In with Old Account" };

} // namespace tarnwick::AccountTexts
