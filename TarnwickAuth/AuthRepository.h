#pragma once

#include "TarnwickAuth/AuthRepositoryListener.h"
#include "TarnwickAuth/CreateAccountDto.h"
#include "TarnwickAuth/LinkedAuthAccount.h"
#include "TarnwickCore/AppLanguage.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace tarnwick {

// The auth service's way to the backend's authentication. Everything runs on the main thread.
// Failures matching an AuthError case arrive as that case.
class AuthRepository
{
public:
    virtual ~AuthRepository() = default;

    // The user of the session held now; none when there is none.
    virtual std::optional<QUuid> currentUserId() const = 0;
    // The signed-in user's "language" metadata when it is text.
    virtual std::optional<QString> currentUserLanguage() const = 0;
    // Reports each authentication change to the listener until the backend's stream ends.
    virtual QCoro::Task<> listenToAuthStateChanges() = 0;
    // Not owned; replaces any earlier listener.
    virtual void setListener(AuthRepositoryListener* listener) = 0;
    virtual QCoro::Task<> refreshSession() = 0;
    // Succeeds when a valid session can be had for the current user, renewing an expired one.
    virtual QCoro::Task<> validateSession() = 0;
    virtual QCoro::Task<> signIn(QString email, QString password) = 0;
    virtual QCoro::Task<> verifyEmailCode(QString email, QString code) = 0;
    virtual QCoro::Task<> signInWithApple(QString identityToken) = 0;
    // Sign-in with Apple through the browser, returning to `callbackURL`; a sign-in given up fails
    // with a cancellation.
    virtual QCoro::Task<> signInWithOAuth(QUrl callbackURL) = 0;
    // Gives up the browser sign-in that is waiting for its callback: it then fails with a cancellation.
    // Does nothing when none is waiting.
    virtual void cancelBrowserSignIn() = 0;
    // Ends the user's sessions on every device.
    virtual QCoro::Task<> signOut() = 0;
    virtual QCoro::Task<> signOutLocally() = 0;
    virtual QCoro::Task<> signUp(CreateAccountDto account) = 0;
    virtual QCoro::Task<> linkApple(QString identityToken) = 0;
    virtual QCoro::Task<> unlinkApple() = 0;
    virtual QCoro::Task<> resetPassword(QString email) = 0;
    virtual QCoro::Task<> resendConfirmation(QString email) = 0;
    virtual QCoro::Task<> updatePassword(QString newPassword) = 0;
    virtual QCoro::Task<> updateLanguage(AppLanguage language) = 0;
    // Finishes a sign-in that came back through the callback address; fails only with AuthError.
    virtual QCoro::Task<> handleCallbackURL(QUrl url) = 0;
    virtual QCoro::Task<QList<LinkedAuthAccount>> fetchLinkedAccounts() = 0;
    // Fails only with WalletLinkError.
    virtual QCoro::Task<> redeemWalletLink(QString message, QString signature) = 0;
};

} // namespace tarnwick
