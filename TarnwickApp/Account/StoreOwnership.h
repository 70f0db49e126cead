#pragma once

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/ValidateUserUseCase.h"
#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/AuthStateObserver.h"

#include <QCoroTask>
#include <QObject>
#include <exception>
#include <functional>

namespace tarnwick {

// Whether the local store belongs to the signed-in account, decided at each sign-in and kept in
// memory. Account-bound work (friends bootstrap, session-history upload) checks
// isOwnedBySignedInAccount first. Main thread.
class StoreOwnership final : public QObject, public AuthStateObserver
{
    Q_OBJECT

public:
    struct Status
    {
        enum class Kind
        {
            owner,
            anotherAccounts,
            unchecked
        };

        Kind kind = Kind::unchecked;
        QUuid accountId; // owner
        Account existingAccount; // anotherAccounts
        Account newAccount; // anotherAccounts

        static Status owner(QUuid id) { return { Kind::owner, id, {}, {} }; }
        static Status anotherAccounts(Account existing, Account newAccount)
        {
            return { Kind::anotherAccounts, {}, std::move(existing), std::move(newAccount) };
        }
        static Status unchecked() { return {}; }
        // Whether the verdict is about this user: the owner, or the newly signed-in account.
        bool concerns(const QUuid& userId) const;
        bool operator==(const Status&) const = default;
    };

    using ValidateAction = std::function<QCoro::Task<ValidateUserResult>(Account)>;

    StoreOwnership(const AuthService& authService, ValidateAction validateAction, QObject* parent = nullptr);

    const Status& status() const { return m_status; }
    bool isOwnedBySignedInAccount() const;

    void reset();
    void signInScreenWillSignIn();
    void signInScreenDidSignIn(bool handledMismatch);
    // After the store was wiped and handed to `account`: it owns the store from now on.
    void storeWasReassigned(const Account& account);

    QCoro::Task<> didSignIn(QUuid userId) override;
    QCoro::Task<> didSignOut() override;
    QCoro::Task<> didAuthenticate(QUuid userId) override;

Q_SIGNALS:
    void statusChanged();
    // The store belongs to another account: the user must choose which account to keep. Raised once
    // per verdict.
    void mismatchFound(const tarnwick::Account& existingAccount, const tarnwick::Account& newAccount);
    // A failed validation; the composition root sends it to the analytics error report.
    void errorLogged(std::exception_ptr error);

private:
    QCoro::Task<> validate(Account account);
    void setStatus(Status status);
    void checkPrompt();

    const AuthService& m_authService;
    ValidateAction m_validateAction;
    Status m_status;
    bool m_isSignInScreenSigningIn = false;
    bool m_hasAskedAboutMismatch = false;
    // Each validation takes a number; only the latest one started may set the verdict.
    quint64 m_validationTicket = 0;
};

} // namespace tarnwick
