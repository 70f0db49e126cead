/*
 * Declares one error type for authentication failures, told apart by kind instead of by subclass.
 * Instances come from the static factories, since the constructor is private, and there are no
 * setters. A handler checks kind() first and then reads the payload accessor that belongs to it.
 */
#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/LinkedAuthProvider.h"
#include "TarnwickCore/DetailedError.h"

#include <exception>

namespace tarnwick {

// Failures of sign-in, sign-up, the backend session, the profile and the account's state.
class AuthError final : public NewAppDetailedError
{
public:
    // The first six kinds have a factory that takes their payload; the others are made with of(),
    // and unauthenticated() is a shortcut for one of them.
    enum class Kind
    {
        sessionCodeError,
        sessionError,
        authLinkError,
        accountMismatch,
        providerNotLinked,
        accountLoadFailed,
        missingAuthCode,
        unauthenticated,
        invalidOAuthCredentials,
        unknownAuthProvider,
        usernameTaken,
        invalidCredentials,
        emailNotConfirmed,
        weakPassword,
        emailInUse,
        codeExpired,
        samePassword,
        rateLimited,
        accountSuspended,
    };

    static AuthError sessionCodeError(std::exception_ptr error);
    static AuthError sessionError(std::exception_ptr error);
    static AuthError authLinkError(QString errorString);
    static AuthError accountMismatch(Account existingAccount, Account newAccount);
    static AuthError providerNotLinked(LinkedAuthProvider provider);
    static AuthError accountLoadFailed(std::exception_ptr error);
    // The cases without payload.
    static AuthError of(Kind kind);
    static AuthError unauthenticated() { return of(Kind::unauthenticated); }

    Kind kind() const { return m_kind; }
    // Null unless the error came from one of the three factories that take an exception pointer.
    const std::exception_ptr& underlyingError() const { return m_error; }
    const QString& errorString() const { return m_errorString; }
    const Account& existingAccount() const { return m_existingAccount; }
    const Account& newAccount() const { return m_newAccount; }
    // Returns apple for every other kind too, so the value means something only when kind() is
    // providerNotLinked.
    LinkedAuthProvider provider() const { return m_provider; }

    QString typeName() const override { return QStringLiteral("AuthError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Auth"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    explicit AuthError(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    std::exception_ptr m_error;
    QString m_errorString;
    Account m_existingAccount;
    Account m_newAccount;
    LinkedAuthProvider m_provider = LinkedAuthProvider::apple;
};

} // namespace tarnwick
