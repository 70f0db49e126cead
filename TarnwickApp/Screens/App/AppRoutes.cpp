#include "TarnwickApp/Screens/App/AppRoutes.h"

#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Composition/AppPopupViewModel.h"
#include "TarnwickApp/Composition/ContentViewModel.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Composition/FeatureFactories.h"
#include "TarnwickApp/Screens/Account/AccountRoutes.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsRoutes.h"
#include "TarnwickApp/Screens/Articles/ArticlesRoutes.h"
#include "TarnwickApp/Screens/Calendar/CalendarRoutes.h"
#include "TarnwickApp/Screens/Friends/FriendsRoutes.h"
#include "TarnwickApp/Screens/Garden/BerriesRoutes.h"
#include "TarnwickApp/Screens/Home/HomeRoutes.h"
#include "TarnwickApp/Screens/Lockers/LockersRoutes.h"
#include "TarnwickApp/Screens/Packs/PacksRoutes.h"
#include "TarnwickApp/Screens/Schedules/SchedulesRoutes.h"
#include "TarnwickApp/Screens/Sessions/SessionsRoutes.h"
#include "TarnwickApp/Screens/Settings/SettingsRoutes.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Screens/Shell/ShellRoutes.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsRoutes.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickCore/Clock.h"

namespace tarnwick {

ScreenRoutes appRoutes(
    ContentViewModel& content, const ScreenContext& context, const FeatureFactories& factories)
{
    const AppPopupViewModel& models = content.appPopupViewModel();
    ScreenRoutes routes(content.pageModels());
    routes.setAccountServiceConfigured(context.services.resolve<FeatureFlags>().accountServiceConfigured);
    registerShellRoutes(routes);
    registerAccountRoutes(routes, models.authViewModelFactory());
    registerSessionsRoutes(routes, models.sessionsViewModelFactory(), context.ticks, context.viewManager);
    registerSchedulesRoutes(routes, models.schedulesViewModelFactory());
    registerTimeLimitsRoutes(routes, models.timeLimitsViewModelFactory());
    registerAppGroupsRoutes(routes, models.appGroupsViewModelFactory());
    registerHomeRoutes(routes, factories.home, context.images, context.ticks,
        context.services.resolve<Clock>(), context.viewManager);
    registerSettingsRoutes(routes, factories.settings, &context.images);
    const Clock& clock = context.services.resolve<Clock>();
    registerFriendsRoutes(routes, factories.friends, context.images, context.ticks, clock);
    registerBerriesRoutes(routes, factories.berries, clock, context.services.resolve<TimerFactory>());
    registerArticlesRoutes(routes, factories.articles,
        { context.services.resolve<AppPreferences>(), context.viewManager,
            context.services.resolve<AnalyticsHub>(), context.services.resolve<platform::UrlOpener>(),
            context.images, context.services.resolve<TimerFactory>() });
    registerPacksRoutes(
        routes, factories.packs, context.services.resolve<platform::UrlOpener>(), context.viewManager);
    registerLockersRoutes(routes, factories.lockers, context.images, context.ticks, clock);
    registerCalendarRoutes(routes, factories.calendar, context.viewManager, context.ticks);
    return routes;
}

} // namespace tarnwick
