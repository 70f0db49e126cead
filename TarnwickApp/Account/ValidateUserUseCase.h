#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/PersistenceService.h"

#include <QCoroTask>

namespace tarnwick {

// The outcome of comparing the store's recorded owner with the signed-in account.
struct ValidateUserResult
{
    enum class Kind
    {
        authenticated,
        accountMismatch
    };

    Kind kind = Kind::authenticated;
    Account account; // authenticated: the signed-in account; mismatch: the new account
    Account existingAccount; // mismatch only: the recorded owner

    static ValidateUserResult authenticated(Account account)
    {
        return { Kind::authenticated, std::move(account), {} };
    }
    static ValidateUserResult accountMismatch(Account existing, Account newAccount)
    {
        return { Kind::accountMismatch, std::move(newAccount), std::move(existing) };
    }
    bool operator==(const ValidateUserResult&) const = default;
};

// Compares the store's owner with the signed-in account by id, and records the account as owner
// when the store has none. Main thread.
class ValidateUserUseCase
{
public:
    explicit ValidateUserUseCase(PersistenceService& persistenceService);

    QCoro::Task<ValidateUserResult> validateStoreOwner(Account account);

private:
    PersistenceService& m_persistenceService;
};

} // namespace tarnwick
