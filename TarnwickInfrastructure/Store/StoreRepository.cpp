/*
 * Looks up the loaded store's context afresh for each use and writes its changes, giving callers
 * one family of errors for a failed save.
 */
#include "TarnwickInfrastructure/Store/StoreRepository.h"

#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreContainer.h"

namespace tarnwick {

StoreRepository::StoreRepository(PersistenceService& persistenceService)
    : m_persistenceService(persistenceService)
{ }

StoreRepository::~StoreRepository() = default;

StoreContext& StoreRepository::context() const
{
    // The cast yields null both when nothing is loaded and when the active container is of another
    // kind, so one check covers both.
    const auto container = std::dynamic_pointer_cast<StoreContainer>(m_persistenceService.container());
    if (!container) {
        throw PersistenceError::noContainerLoaded(QStringLiteral(
            "Store context requested before the persistence store was loaded (or another kind of "
            "container is active)"));
    }
    return container->viewContext();
}

void StoreRepository::save()
{
    StoreContext& storeContext = context();
    if (!storeContext.hasChanges())
        return;
    try {
        storeContext.save();
    } catch (const PersistenceError&) {
        // A store that takes no writes says why; that is the line the user sees.
        throw;
    } catch (...) {
        // Wraps whatever else was thrown, keeping the original exception inside for the caller.
        throw PersistenceError::saveFailed(std::current_exception());
    }
}

} // namespace tarnwick
