/*
 * Runs one coroutine that reads the recorded owner, then either stops at a mismatch without
 * writing anything, or claims an ownerless store and reports success.
 */
#include "TarnwickApp/Account/ValidateUserUseCase.h"

namespace tarnwick {

ValidateUserUseCase::ValidateUserUseCase(PersistenceService& persistenceService)
    : m_persistenceService(persistenceService)
{ }

QCoro::Task<ValidateUserResult> ValidateUserUseCase::validateStoreOwner(Account account)
{
    const std::optional<AppMetadata> metadata = co_await m_persistenceService.fetchAppMetadata();
    // Absent metadata and metadata without an account both count as having no owner.
    const std::optional<Account> owner = metadata ? metadata->account : std::nullopt;
    if (owner && owner->id != account.id) {
        ValidateUserResult mismatch = ValidateUserResult::accountMismatch(*owner, account);
        co_return mismatch;
    }
    if (!owner)
        co_await m_persistenceService.saveAppMetadata(account);
    ValidateUserResult result = ValidateUserResult::authenticated(account);
    co_return result;
}

} // namespace tarnwick
