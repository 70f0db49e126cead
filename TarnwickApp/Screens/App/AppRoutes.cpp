/*
 * Builds the program's table of pages and popups: a ScreenRoutes is made over the content model's
 * page models, passed through one register call per feature, and returned by value. Most calls
 * pair a feature's factory with just the services its views read, some from the window's
 * ScreenContext (images, ticks, view manager) and some from the factories' ViewServices (clock,
 * timers, URL opener). Nothing is kept here between calls, so a second call makes a second,
 * separate table.
 */
#include "TarnwickApp/Screens/App/AppRoutes.h"

#include "TarnwickApp/Composition/ContentViewModel.h"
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

namespace tarnwick {

// TarnwickApp::routes() makes the context as a local that ends soon after this call, so its
// members are handed on one by one and the struct itself is not.
ScreenRoutes appRoutes(
    ContentViewModel& content, const ScreenContext& context, const FeatureFactories& factories)
{
    // Dereferenced without a test: the factories must already carry their view services.
    const ViewServices& views = *factories.views;
    ScreenRoutes routes(content.pageModels());
    routes.setAccountServiceConfigured(views.accountServiceConfigured);
    registerShellRoutes(routes);
    registerAccountRoutes(routes, factories.auth);
    registerSessionsRoutes(routes, factories.sessions, context.ticks, context.viewManager);
    registerSchedulesRoutes(routes, factories.schedules);
    registerTimeLimitsRoutes(routes, factories.timeLimits);
    registerAppGroupsRoutes(routes, factories.appGroups);
    const Clock& clock = views.clock;
    registerHomeRoutes(routes, factories.home, context.images, context.ticks, clock, context.viewManager);
    registerSettingsRoutes(routes, factories.settings, &context.images);
    registerFriendsRoutes(routes, factories.friends, context.images, context.ticks, clock);
    registerBerriesRoutes(routes, factories.berries, clock, views.timers);
    // The braced values are matched by position, so their order must follow the declaration that
    // receives them.
    registerArticlesRoutes(routes, factories.articles,
        { views.preferences, context.viewManager, views.analytics, views.urlOpener, context.images,
            views.timers });
    registerPacksRoutes(routes, factories.packs, views.urlOpener, context.viewManager);
    registerLockersRoutes(routes, factories.lockers, context.images, context.ticks, clock);
    registerCalendarRoutes(routes, factories.calendar, context.viewManager, context.ticks);
    return routes;
}

} // namespace tarnwick
