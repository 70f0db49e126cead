#pragma once

#include "TarnwickInfrastructure/Store/StoreContext.h"

namespace tarnwick {

class PersistenceService;

// Base of the local repositories. It keeps no context of its own: every use asks the persistence
// service again, so a repository keeps working after the store is destroyed and loaded anew.
// Main thread only.
class CoreDataRepository
{
public:
    explicit CoreDataRepository(PersistenceService& persistenceService);
    virtual ~CoreDataRepository();

    CoreDataRepository(const CoreDataRepository&) = delete;
    CoreDataRepository& operator=(const CoreDataRepository&) = delete;

protected:
    // The working context of the loaded store; throws PersistenceError::noContainerLoaded before a
    // store is loaded.
    virtual StoreContext& context() const;
    // Writes the context's changes, if any; throws the context's failure, or
    // PersistenceError::saveFailed wrapping the database's error (the changes are then dropped).
    virtual void save();

    PersistenceService& persistenceService() const { return m_persistenceService; }

private:
    PersistenceService& m_persistenceService;
};

} // namespace tarnwick
