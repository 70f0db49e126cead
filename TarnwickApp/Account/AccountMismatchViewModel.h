#pragma once

#include "TarnwickAuth/Account.h"

#include <QCoroTask>
#include <QObject>

namespace tarnwick {

class AuthService;
class MigrateAccountUseCase;
class ViewManager;

// The account-mismatch popup: the local data belongs to `existingAccount` while `newAccount` has just
// signed in. The user either moves the local store to the new account (wiping it) or signs the new
// account out to sign back in with the old one. Failures replace the popup with the error popup. One
// per showing of the popup. Main thread.
class AccountMismatchViewModel final : public QObject
{
    Q_OBJECT

public:
    AccountMismatchViewModel(Account existingAccount, Account newAccount,
        MigrateAccountUseCase& migrateAccountUseCase, AuthService& authService, ViewManager& viewManager,
        QObject* parent = nullptr);

    const Account& existingAccount() const { return m_existingAccount; }
    const Account& newAccount() const { return m_newAccount; }
    // An action runs; the popup shows a spinner and takes no input.
    bool isWorking() const { return m_isWorking; }

public Q_SLOTS:
    // The two buttons. Ignored while an action runs.
    void chooseNewAccount();
    void chooseOldAccount();

public:
    // Wipes the local store for the new account and closes the popup. Never throws.
    QCoro::Task<> useNewAccount();
    // Signs the new account out everywhere, closes the popup and brings the sign-in popup up in place
    // of whatever shows then. Never throws.
    QCoro::Task<> keepOldAccount();

Q_SIGNALS:
    void isWorkingChanged(bool working);

private:
    void setWorking(bool working);

    Account m_existingAccount;
    Account m_newAccount;
    MigrateAccountUseCase& m_migrateAccountUseCase;
    AuthService& m_authService;
    ViewManager& m_viewManager;
    bool m_isWorking = false;
};

} // namespace tarnwick
