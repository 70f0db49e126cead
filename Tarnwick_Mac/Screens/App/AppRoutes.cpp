/*
 * Assembles the one table from which the program's pages and popups are built. It starts from the
 * content model's page models, then passes through each feature's register function, which adds to
 * it. Some features take their view-model factory from the content model, others the screen
 * context, and sessions takes parts of both. The account builders keep a reference to their
 * factory, so the content model must outlive the table.
 */
#include "Tarnwick_Mac/Screens/App/AppRoutes.h"

#include "Tarnwick_Mac/Composition/AppPopupViewModel.h"
#include "Tarnwick_Mac/Composition/ContentViewModel.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/Screens/Account/AccountRoutes.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupsRoutes.h"
#include "Tarnwick_Mac/Screens/Articles/ArticlesRoutes.h"
#include "Tarnwick_Mac/Screens/Berries/BerriesRoutes.h"
#include "Tarnwick_Mac/Screens/Calendar/CalendarRoutes.h"
#include "Tarnwick_Mac/Screens/Friends/FriendsRoutes.h"
#include "Tarnwick_Mac/Screens/Home/HomeRoutes.h"
#include "Tarnwick_Mac/Screens/Lockers/LockersRoutes.h"
#include "Tarnwick_Mac/Screens/Packs/PacksRoutes.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesRoutes.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionsRoutes.h"
#include "Tarnwick_Mac/Screens/Settings/SettingsRoutes.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenContext.h"
#include "Tarnwick_Mac/Screens/Shell/ShellRoutes.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsRoutes.h"
#include "Tarnwick_Mac/Shell/FeatureFlags.h"

namespace tarnwick {

ScreenRoutes appRoutes(ContentViewModel& content, const ScreenContext& context)
{
    const AppPopupViewModel& models = content.appPopupViewModel();
    ScreenRoutes routes(content.pageModels());
    // Set on the table before any feature registers, so the value is already in place for all of
    // them.
    routes.setAccountServiceConfigured(context.services.resolve<FeatureFlags>().accountServiceConfigured);
    registerShellRoutes(routes);
    registerAccountRoutes(routes, models.authViewModelFactory());
    registerSessionsRoutes(routes, models.sessionsViewModelFactory(), context.ticks, context.viewManager);
    registerSchedulesRoutes(routes, models.schedulesViewModelFactory());
    registerTimeLimitsRoutes(routes, models.timeLimitsViewModelFactory());
    registerAppGroupsRoutes(routes, models.appGroupsViewModelFactory());
    registerHomeRoutes(routes, context);
    registerSettingsRoutes(routes, context);
    registerFriendsRoutes(routes, context);
    registerBerriesRoutes(routes, context);
    registerArticlesRoutes(routes, context);
    registerPacksRoutes(routes, context);
    registerLockersRoutes(routes, context);
    registerCalendarRoutes(routes, context);
    // The table leaves by value, so a register function must not keep the reference it was given
    // to this local.
    return routes;
}

} // namespace tarnwick
