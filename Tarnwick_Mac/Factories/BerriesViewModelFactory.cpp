/*
 * Binds the factory for the berries area to its services by reference, so each service must
 * outlive the factory.
 */
#include "Tarnwick_Mac/Factories/BerriesViewModelFactory.h"

#include "Tarnwick_Mac/Garden/BerryService.h"
#include "Tarnwick_Mac/Sessions/SessionService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

BerriesViewModelFactory::BerriesViewModelFactory(
    BerryService& berryService, SessionService& sessionService, ViewManager& viewManager)
    : m_berryService(berryService)
    , m_sessionService(sessionService)
    , m_viewManager(viewManager)
{ }

} // namespace tarnwick
