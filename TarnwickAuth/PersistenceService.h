#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/AppMetadata.h"
#include "TarnwickAuth/PersistenceContainer.h"
#include "TarnwickAuth/PersistenceContainerFactory.h"

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

namespace tarnwick {

// Holds the loaded local store. Local repositories ask for the container on every use, so replacing
// it (after a wipe for another account) switches all of them at once. Main thread only.
class PersistenceService : public QObject
{
    Q_OBJECT

public:
    explicit PersistenceService(PersistenceContainerFactory& containerFactory, QObject* parent = nullptr);
    ~PersistenceService() override;

    // Absent before the first load, and between a destroy and the following load.
    std::shared_ptr<PersistenceContainer> container() const { return m_container; }
    // Why the loaded store takes no changes now; absent while it does (and while none is loaded).
    std::optional<StoreWriteProblem> writeProblem() const;

    // Asks the factory for a container when none is held; the factory's failure is passed on.
    void loadContainerIfNeeded();

    QCoro::Task<std::optional<AppMetadata>> fetchAppMetadata();
    QCoro::Task<void> saveAppMetadata(Account account);

    // Wipes the store and starts a fresh one owned by `newOwner`. Stops at the first failing step:
    // a failed destroy keeps the old container; a failed reload puts an empty store kept in memory
    // in its place (owned by `newOwner` too) and passes the reload's error on.
    QCoro::Task<void> destroyStore(Account newOwner);

Q_SIGNALS:
    void containerChanged();
    // writeProblem() may have changed: another container, or the loaded one failed or recovered.
    void writeProblemChanged();

private:
    void setContainer(std::shared_ptr<PersistenceContainer> container);

    PersistenceContainerFactory& m_containerFactory;
    // Shared: a metadata read, write or destroy keeps the container it started on across its co_await.
    std::shared_ptr<PersistenceContainer> m_container;
};

} // namespace tarnwick
