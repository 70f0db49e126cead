/*
 * Binds the factory for the explore area to its repositories, services and view manager, and does
 * no other work.
 */
#include "Tarnwick_Mac/Factories/ExploreViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/ExploreRepository.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/PobbiRepository.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

// The members are references and own nothing, so the caller must keep all six objects alive for
// longer than the factory.
ExploreViewModelFactory::ExploreViewModelFactory(ExploreRepository& exploreRepository,
    PobbiRepository& pobbiRepository, AuthService& authService, NetworkMonitor& networkMonitor,
    AnalyticsHub& analytics, ViewManager& viewManager)
    : m_exploreRepository(exploreRepository)
    , m_pobbiRepository(pobbiRepository)
    , m_authService(authService)
    , m_networkMonitor(networkMonitor)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
{ }

} // namespace tarnwick
