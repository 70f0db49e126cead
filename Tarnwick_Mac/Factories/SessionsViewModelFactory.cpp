/*
 * Binds the factory for the sessions area to its collaborators, which its accessors then hand out
 * again by reference.
 */
#include "Tarnwick_Mac/Factories/SessionsViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Sessions/SessionNotifier.h"
#include "Tarnwick_Mac/Sessions/SessionService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

// Nothing is copied or owned, so a reference taken from an accessor stays good after the factory
// is gone.
SessionsViewModelFactory::SessionsViewModelFactory(SessionService& sessionService,
    SessionNotifier& sessionNotifier, AppGroupService& appGroupService, AnalyticsHub& analytics,
    ViewManager& viewManager)
    : m_sessionService(sessionService)
    , m_sessionNotifier(sessionNotifier)
    , m_appGroupService(appGroupService)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
{ }

} // namespace tarnwick
