/*
 * Binds the factory for the social area to its account, friend, locker, network, analytics and
 * navigation objects.
 */
#include "Tarnwick_Mac/Factories/SocialViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

// Construction only stores references and calls nothing on them; all six must stay alive as long
// as the factory does.
SocialViewModelFactory::SocialViewModelFactory(AuthService& authService, FriendService& friendService,
    LockerService& lockerService, NetworkMonitor& networkMonitor, AnalyticsHub& analytics,
    ViewManager& viewManager)
    : m_authService(authService)
    , m_friendService(friendService)
    , m_lockerService(lockerService)
    , m_networkMonitor(networkMonitor)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
{ }

} // namespace tarnwick
