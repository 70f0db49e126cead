#pragma once

#include "TarnwickAuth/Account.h"

#include <QCoroTask>
#include <QObject>

namespace tarnwick {

class Loadable;
class PersistenceService;
class StoreOwnershipState;

// Starts the local data afresh for a newly signed-in account: wipes the store, records the account as
// the owner of a fresh one, tells the store ownership at once (so account-bound work such as the
// history upload is not held back until the next launch) and reloads the domain services from it.
// Friends and lockers are not loaded here. Main thread.
class MigrateAccountUseCase final : public QObject
{
    Q_OBJECT

public:
    struct Collaborators
    {
        PersistenceService& persistenceService;
        Loadable& appGroupService;
        Loadable& sessionService;
        Loadable& scheduleService;
        Loadable& berryService;
        Loadable& timeLimitService;
        StoreOwnershipState& storeOwnership;
    };

    explicit MigrateAccountUseCase(Collaborators collaborators, QObject* parent = nullptr);

    // Throws the store's failure unchanged. When the old store was kept, the services keep what they
    // held; once it was wiped, they reload from whatever store took its place.
    QCoro::Task<> execute(Account newAccount);

private:
    Collaborators m_services;
};

} // namespace tarnwick
