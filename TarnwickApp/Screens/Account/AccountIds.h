/*
 * Holds the object names of the sign-in and account mismatch controls, so code that sets a name
 * and code that searches for it share one spelling. Each value repeats the name of its constant.
 * The names must stay distinct, because a lookup by object name cannot tell two equal ones apart.
 */
#pragma once

#include <QString>

namespace tarnwick::AccountIds {

// Object names of the account screens' controls, for tests that find them as a user would.
inline const QString signInView = QStringLiteral("signInView");
inline const QString signInForm = QStringLiteral("signInForm");
inline const QString signInLogo = QStringLiteral("signInLogo");
inline const QString signInNote = QStringLiteral("signInNote");
inline const QString signInEmail = QStringLiteral("signInEmail");
inline const QString signInEmailHint = QStringLiteral("signInEmailHint");
inline const QString signInPassword = QStringLiteral("signInPassword");
inline const QString signInError = QStringLiteral("signInError");
inline const QString signInSubmit = QStringLiteral("signInSubmit");
inline const QString signInApple = QStringLiteral("signInApple");
inline const QString signInBack = QStringLiteral("signInBack");
inline const QString signInWaiting = QStringLiteral("signInWaiting");
inline const QString signInBrowserNote = QStringLiteral("signInBrowserNote");
inline const QString signInCancelBrowser = QStringLiteral("signInCancelBrowser");

// AccountMismatchView sets the names from here on, on itself and on the parts it builds.
inline const QString accountMismatchView = QStringLiteral("accountMismatchView");
inline const QString accountMismatchCards = QStringLiteral("accountMismatchCards");
// This name and the old account's replace the general row title name on their labels, which are
// then no longer found under ComponentIds::rowTitle.
inline const QString accountMismatchNewEmail = QStringLiteral("accountMismatchNewEmail");
inline const QString accountMismatchOldEmail = QStringLiteral("accountMismatchOldEmail");
inline const QString accountMismatchUseNew = QStringLiteral("accountMismatchUseNew");
inline const QString accountMismatchKeepOld = QStringLiteral("accountMismatchKeepOld");
inline const QString accountMismatchSpinner = QStringLiteral("accountMismatchSpinner");

} // namespace tarnwick::AccountIds
