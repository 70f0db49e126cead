#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/AppMetadata.h"
#include "TarnwickCore/CoreErrors.h"

#include <QCoroTask>
#include <functional>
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

    // Why changes cannot be saved now (the store was loaded without writing, or its disk filled up);
    // absent while saves work.
    virtual std::optional<StoreWriteProblem> writeProblem() const { return std::nullopt; }
    // `listener` is called whenever writeProblem() changes.
    virtual void setWriteProblemListener(std::function<void()> listener) { Q_UNUSED(listener); }
};

} // namespace tarnwick
