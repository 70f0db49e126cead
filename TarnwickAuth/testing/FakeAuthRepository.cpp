/*
 * Imitates the backend by logging each operation and finishing at once. The operations go through
 * record first, which appends to calls and then throws if a failure is set for that name; only
 * afterwards do they change or return the public fields. A failing operation therefore appears in
 * the log but leaves userId and language as they were.
 */
#include "TarnwickAuth/testing/FakeAuthRepository.h"

namespace tarnwick::testing {

void FakeAuthRepository::record(const QString& operation, const QString& arguments)
{
    calls << (arguments.isEmpty() ? operation : operation + u' ' + arguments);
    // The key is the operation name alone, so a failure applies whatever the arguments are.
    const auto failure = failures.find(operation);
    if (failure != failures.end())
        std::rethrow_exception(failure->second);
}

QCoro::Task<> FakeAuthRepository::listenToAuthStateChanges()
{
    // Ends at once and reports nothing to the listener; a test that needs a change calls the
    // listener itself.
    record(QStringLiteral("listenToAuthStateChanges"));
    // Makes the function a coroutine, so a throw from record is held in the returned task and
    // reaches the caller when it awaits.
    co_return;
}

QCoro::Task<> FakeAuthRepository::refreshSession()
{
    record(QStringLiteral("refreshSession"));
    co_return;
}

QCoro::Task<> FakeAuthRepository::validateSession()
{
    record(QStringLiteral("validateSession"));
    co_return;
}

QCoro::Task<> FakeAuthRepository::signIn(QString email, QString)
{
    // Leaves userId alone: a test that needs a signed-in user sets the field itself.
    record(QStringLiteral("signIn"), email + QStringLiteral(" ***"));
    co_return;
}

QCoro::Task<> FakeAuthRepository::verifyEmailCode(QString email, QString code)
{
    record(QStringLiteral("verifyEmailCode"), email + u' ' + code);
    co_return;
}

QCoro::Task<> FakeAuthRepository::signInWithApple(QString)
{
    record(QStringLiteral("signInWithApple"), QStringLiteral("***"));
    co_return;
}

QCoro::Task<> FakeAuthRepository::signInWithOAuth(QUrl callbackURL)
{
    record(QStringLiteral("signInWithOAuth"), callbackURL.toString());
    co_return;
}

QCoro::Task<> FakeAuthRepository::signOut()
{
    record(QStringLiteral("signOut"));
    userId.reset();
    co_return;
}

QCoro::Task<> FakeAuthRepository::signOutLocally()
{
    record(QStringLiteral("signOutLocally"));
    userId.reset();
    co_return;
}

QCoro::Task<> FakeAuthRepository::signUp(CreateAccountDto account)
{
    // The mask keeps the password's place, so the order is fixed: username, email, "***", language
    // identifier.
    record(QStringLiteral("signUp"),
        account.username + u' ' + account.email + QStringLiteral(" *** ") + account.languageIdentifier);
    co_return;
}

QCoro::Task<> FakeAuthRepository::linkApple(QString)
{
    record(QStringLiteral("linkApple"), QStringLiteral("***"));
    co_return;
}

QCoro::Task<> FakeAuthRepository::unlinkApple()
{
    record(QStringLiteral("unlinkApple"));
    co_return;
}

QCoro::Task<> FakeAuthRepository::resetPassword(QString email)
{
    record(QStringLiteral("resetPassword"), email);
    co_return;
}

QCoro::Task<> FakeAuthRepository::resendConfirmation(QString email)
{
    record(QStringLiteral("resendConfirmation"), email);
    co_return;
}

QCoro::Task<> FakeAuthRepository::updatePassword(QString)
{
    record(QStringLiteral("updatePassword"), QStringLiteral("***"));
    co_return;
}

QCoro::Task<> FakeAuthRepository::updateLanguage(AppLanguage newLanguage)
{
    record(QStringLiteral("updateLanguage"), toString(newLanguage));
    // Kept as text, so currentUserLanguage() gives the new choice from here on.
    language = toString(newLanguage);
    co_return;
}

QCoro::Task<> FakeAuthRepository::handleCallbackURL(QUrl url)
{
    record(QStringLiteral("handleCallbackURL"), url.toString());
    co_return;
}

QCoro::Task<QList<LinkedAuthAccount>> FakeAuthRepository::fetchLinkedAccounts()
{
    record(QStringLiteral("fetchLinkedAccounts"));
    co_return linkedAccounts;
}

QCoro::Task<> FakeAuthRepository::redeemWalletLink(QString message, QString)
{
    record(QStringLiteral("redeemWalletLink"), message + QStringLiteral(" ***"));
    co_return;
}

} // namespace tarnwick::testing
