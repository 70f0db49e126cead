/*
 * Binds the factory for the time limits area to its collaborators by reference; they are lent, not
 * owned, and have to outlive both the factory and whatever uses its accessors.
 */
#include "Tarnwick_Mac/Factories/TimeLimitsViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitService.h"

namespace tarnwick {

TimeLimitsViewModelFactory::TimeLimitsViewModelFactory(TimeLimitService& timeLimitService,
    AppGroupService& appGroupService, AnalyticsHub& analytics, ViewManager& viewManager)
    : m_timeLimitService(timeLimitService)
    , m_appGroupService(appGroupService)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
{ }

} // namespace tarnwick
