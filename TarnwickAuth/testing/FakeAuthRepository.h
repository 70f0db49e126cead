/*
 * A test double whose public fields are both its settings and its results. A test fills userId,
 * language, linkedAccounts and failures beforehand and reads calls afterwards. The two getters
 * answer straight from the fields, while the asynchronous operations log themselves through record
 * and may throw a failure set for them.
 */
#pragma once

#include "TarnwickAuth/AuthRepository.h"

#include <QStringList>
#include <exception>
#include <map>

namespace tarnwick::testing {

// An AuthRepository in memory. Every call is recorded by name with its arguments ("signIn a@b.co");
// a failure set for an operation's name is thrown by it until cleared. Secrets are recorded as "***".
class FakeAuthRepository : public AuthRepository
{
public:
    std::optional<QUuid> userId;
    std::optional<QString> language;
    QList<LinkedAuthAccount> linkedAccounts;
    // In call order. currentUserId, currentUserLanguage and setListener add no entry.
    QStringList calls;
    // Keyed by the operation name as it is logged, such as "signOut"; erasing the entry lets the
    // operation succeed again.
    std::map<QString, std::exception_ptr> failures;
    // Not owned, and not called by this class; a test uses it to deliver authentication changes.
    AuthRepositoryListener* listener = nullptr;

    void failNext(const QString& operation, std::exception_ptr error)
    {
        // Replaces a failure already set for the same operation.
        failures[operation] = std::move(error);
    }

    std::optional<QUuid> currentUserId() const override { return userId; }
    std::optional<QString> currentUserLanguage() const override { return language; }
    QCoro::Task<> listenToAuthStateChanges() override;
    void setListener(AuthRepositoryListener* newListener) override { listener = newListener; }
    QCoro::Task<> refreshSession() override;
    QCoro::Task<> validateSession() override;
    QCoro::Task<> signIn(QString email, QString password) override;
    QCoro::Task<> verifyEmailCode(QString email, QString code) override;
    QCoro::Task<> signInWithApple(QString identityToken) override;
    QCoro::Task<> signInWithOAuth(QUrl callbackURL) override;
    // Does not consult failures, so a failure set under this name has no effect.
    void cancelBrowserSignIn() override { calls << QStringLiteral("cancelBrowserSignIn"); }
    QCoro::Task<> signOut() override;
    QCoro::Task<> signOutLocally() override;
    QCoro::Task<> signUp(CreateAccountDto account) override;
    QCoro::Task<> linkApple(QString identityToken) override;
    QCoro::Task<> unlinkApple() override;
    QCoro::Task<> resetPassword(QString email) override;
    QCoro::Task<> resendConfirmation(QString email) override;
    QCoro::Task<> updatePassword(QString newPassword) override;
    QCoro::Task<> updateLanguage(AppLanguage language) override;
    QCoro::Task<> handleCallbackURL(QUrl url) override;
    QCoro::Task<QList<LinkedAuthAccount>> fetchLinkedAccounts() override;
    QCoro::Task<> redeemWalletLink(QString message, QString signature) override;

private:
    // May throw, so an operation has to call it before changing any field.
    void record(const QString& operation, const QString& arguments = {});
};

} // namespace tarnwick::testing
