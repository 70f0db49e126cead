#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/AppMetadata.h"

#include <QCoroTask>
#include <optional>

namespace tarnwick {

// A loaded local store. Main thread only; every operation may throw.
class PersistenceContainer
{
public:
    virtual ~PersistenceContainer() = default;

    // Writes pending changes, if there are any.
    virtual QCoro::Task<void> save() = 0;
    // Removes the store and deletes its files; the container is unusable afterwards.
    virtual QCoro::Task<void> destroy() = 0;
    // The store's owner record; absent when the store holds none.
    virtual QCoro::Task<std::optional<AppMetadata>> fetchAppMetadata() = 0;
    // Records the account (its id and e-mail address) as the store's owner and saves.
    virtual QCoro::Task<AppMetadata> saveAppMetadata(Account owner) = 0;
};

} // namespace tarnwick
