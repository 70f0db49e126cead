/*
 * Hands derived repositories the loaded store's context and writes its pending changes. save()
 * goes through context(), so a missing container shows up there as noContainerLoaded, outside the
 * try block and unwrapped.
 */
#include "TarnwickInfrastructure/Store/CoreDataRepository.h"

#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/CoreDataPersistenceContainer.h"

namespace tarnwick {

CoreDataRepository::CoreDataRepository(PersistenceService& persistenceService)
    : m_persistenceService(persistenceService)
{ }

CoreDataRepository::~CoreDataRepository() = default;

StoreContext& CoreDataRepository::context() const
{
    const auto container
        = std::dynamic_pointer_cast<CoreDataPersistenceContainer>(m_persistenceService.container());
    // The cast yields null both for no container and for a container of another type, so one check
    // covers both.
    if (!container) {
        throw PersistenceError::noContainerLoaded(QStringLiteral(
            "CoreData context requested before the persistence store was loaded (or a non-CoreData "
            "container is active)"));
    }
    return container->viewContext();
}

void CoreDataRepository::save()
{
    StoreContext& storeContext = context();
    if (!storeContext.hasChanges())
        return;
    // PersistenceError must be caught first: the catch-all would otherwise wrap it in saveFailed.
    try {
        storeContext.save();
    } catch (const PersistenceError&) {
        // A store that takes no writes says why; that is the line the user sees.
        throw;
    } catch (...) {
        throw PersistenceError::saveFailed(std::current_exception());
    }
}

} // namespace tarnwick
