#include "TarnwickApp/Composition/FeatureFactories.h"

#include "Platform/Autostart/LoginItem.h"
#include "Platform/Notifications/NotificationServerProbe.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Articles/ArticlesViewModelFactory.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarViewModelFactory.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Garden/BerriesViewModelFactory.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Onboarding/OnboardingViewModelFactory.h"
#include "TarnwickApp/Packs/PacksViewModelFactory.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Sessions/SessionRepository.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/FriendsViewModelFactory.h"
#include "TarnwickApp/Social/LockersViewModelFactory.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/ExploreRepository.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/PobbiRepository.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"

namespace tarnwick {

FeatureFactories makeFeatureFactories(DependencyContainer& services)
{
    FeatureFactories factories;
    factories.articles = std::make_shared<ArticlesViewModelFactory>(
        services.resolve<ExploreRepository>(), services.resolve<NetworkMonitor>());
    factories.berries = std::make_shared<BerriesViewModelFactory>(
        services.resolve<BerryService>(), services.resolve<Clock>(), services.resolve<TimerFactory>());
    factories.packs = std::make_shared<PacksViewModelFactory>(services.resolve<PobbiRepository>(),
        services.resolve<AuthService>(), services.resolve<AnalyticsHub>(), services.resolve<Clock>(),
        services.resolve<ViewManager>());
    const bool accountService = services.resolve<FeatureFlags>().accountServiceConfigured;
    factories.friends = std::make_shared<FriendsViewModelFactory>(services.resolve<FriendService>(),
        services.resolve<AuthService>(), services.resolve<ViewManager>(), services.resolve<NetworkMonitor>(),
        accountService);
    factories.lockers = std::make_shared<LockersViewModelFactory>(services.resolve<LockerService>(),
        services.resolve<AuthService>(), services.resolve<ViewManager>(), services.resolve<NetworkMonitor>(),
        services.resolve<AnalyticsHub>(), accountService);
    factories.onboarding = std::make_shared<OnboardingViewModelFactory>(OnboardingViewModelFactory::Services {
        services.resolve<AppGroupService>(), services.resolve<Clock>(), services.resolve<InstalledApps>(),
        &findInstalledDesktopApplication, services.resolve<platform::LoginItem>(),
        services.resolve<AuthService>(), services.resolve<AnalyticsHub>(), services.resolve<Settings>(),
        services.resolve<ViewManager>(), &platform::notificationServerAvailable });
    // The event service is handed over unmade: made, it starts reading the desktop's calendars.
    factories.calendar = std::make_shared<CalendarViewModelFactory>(
        services.resolve<ScheduleService>(), services.resolve<SessionService>(),
        services.resolve<SessionRepository>(), services.resolve<AppGroupService>(),
        [&services]() -> CalendarEventService& { return services.resolve<CalendarEventService>(); },
        services.resolve<Settings>(), services.resolve<Clock>());
    return factories;
}

} // namespace tarnwick
