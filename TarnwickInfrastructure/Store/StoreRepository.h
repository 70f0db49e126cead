#pragma once

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreContext.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <utility>

namespace tarnwick {

class PersistenceService;

// Base of the local repositories. It keeps no context of its own: every use asks the persistence
// service again, so a repository keeps working after the store is destroyed and loaded anew.
// Main thread only.
class StoreRepository
{
public:
    explicit StoreRepository(PersistenceService& persistenceService);
    virtual ~StoreRepository();

    StoreRepository(const StoreRepository&) = delete;
    StoreRepository& operator=(const StoreRepository&) = delete;

protected:
    // The working context of the loaded store; throws PersistenceError::noContainerLoaded before a
    // store is loaded.
    virtual StoreContext& context() const;
    // Runs `read` on the working context. A failure of the database (a damaged page met part-way
    // through the rows, a closed store) comes out as PersistenceError::unknown wrapping it, never as
    // fewer rows.
    template <typename Read> auto read(Read&& read) const -> decltype(read(std::declval<StoreContext&>()))
    {
        StoreContext& storeContext = context();
        try {
            return read(storeContext);
        } catch (const SqlError&) {
            throw PersistenceError::unknown(std::current_exception());
        }
    }
    // Writes the context's changes, if any; throws the context's failure, PersistenceError::
    // storeNotWritable when the disk or folder takes no writes, or PersistenceError::saveFailed
    // wrapping the database's error (the changes are then dropped).
    virtual void save();

    PersistenceService& persistenceService() const { return m_persistenceService; }

private:
    PersistenceService& m_persistenceService;
};

} // namespace tarnwick
