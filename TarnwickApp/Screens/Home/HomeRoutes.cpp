/*
 * Puts the Home page and the notification permission popup into the app's routes. The services are
 * looked up once, during registration, and the two factories keep references to them for later
 * calls. The page factory builds the view model with its sub-models on its first call and keeps
 * them in a shared holder, so a later call makes only a new view over the same state. The popup
 * works the other way round: each opening gets a fresh view model, handed over together with its
 * view. The services, the view manager and the tick source therefore have to outlive the
 * registered routes.
 */
#include "TarnwickApp/Screens/Home/HomeRoutes.h"

#include "Platform/Notifications/NotificationServerProbe.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Home/DesktopWatchNoticeViewModel.h"
#include "TarnwickApp/Home/HomeViewModel.h"
#include "TarnwickApp/Home/NotificationAuthViewModel.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Screens/Home/DesktopWatchBanner.h"
#include "TarnwickApp/Screens/Home/HomePageView.h"
#include "TarnwickApp/Screens/Home/NotificationAuthView.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Sessions/SessionsViewModelFactory.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickApp/Shell/PopupHandle.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"

namespace tarnwick {

PageEntry homePageEntry()
{
    return { AppPage::home, { "Mac", "page.home.title", "Home" },
        { "Mac", "page.home.subtitle", "What's happening today" },
        { ShellImage::Source::designIcon, QStringLiteral("home") }, QStringLiteral("home"),
        SidebarPlace { SidebarGroup::main, 10 } };
}

void registerHomeRoutes(ScreenRoutes& routes, const ScreenContext& context,
    std::shared_ptr<const SessionsViewModelFactory> sessions)
{
    AuthService& auth = context.services.resolve<AuthService>();
    // Copied as a plain bool, so the page keeps the value read at registration even if the flag
    // object changes later.
    const bool accountsAvailable = context.services.resolve<FeatureFlags>().accountServiceConfigured;
    TickSource& ticks = context.ticks;
    ViewManager& viewManager = context.viewManager;
    NetworkMonitor& network = context.services.resolve<NetworkMonitor>();
    const ScheduleService& schedules = context.services.resolve<ScheduleService>();
    const AppGroupService& groups = context.services.resolve<AppGroupService>();
    FriendService& friends = context.services.resolve<FriendService>();
    LockerService& lockers = context.services.resolve<LockerService>();
    RemoteImageLoader& images = context.images;
    const Clock& clock = context.services.resolve<Clock>();
    // The page's model lives on while the user switches pages; it is made the first time it shows.
    auto page = std::make_shared<std::unique_ptr<HomeViewModel>>();
    // Made now, so a consent given in an earlier run turns the desktop's extension on at start.
    auto desktopWatch = std::make_shared<DesktopWatchNoticeViewModel>(
        context.services.resolve<platform::DesktopExtension>(), context.services.resolve<Settings>());
    // The locals captured with & are themselves references, so the lambda binds to the services
    // behind them and stays valid after this function returns. The two shared pointers are
    // captured by value, which keeps the model holder and the notice model alive as long as the
    // factory.
    routes.addPage(homePageEntry(),
        [page, desktopWatch, sessions, &auth, &ticks, &viewManager, accountsAvailable, &network, &schedules,
            &groups, &friends, &lockers, &images, &clock](QWidget* parent) {
            // The holder is a pointer to a pointer because a lambda's captures are const by
            // default: the shared pointer can't be changed here, but the empty slot it points to
            // can still be filled.
            if (!*page) {
                std::unique_ptr<SessionsViewModel> sessionsModel = sessions->makeSessionsViewModel(ticks);
                // Home holds on to the sessions model by reference, so that model has to exist
                // first. Until the hand-over below, the local unique pointer frees it if anything
                // in between throws.
                auto home = std::make_unique<HomeViewModel>(
                    *sessionsModel, auth, viewManager, ticks, accountsAvailable);
                // Parented to home, so this model and the lockers one are deleted along with it
                // and need no owner of their own.
                auto* friendsModel = new FriendsViewModel(
                    friends, auth, viewManager, network, accountsAvailable, home.get());
                auto* lockersModel = new LockersViewModel(
                    lockers, auth, viewManager, network, accountsAvailable, home.get());
                home->watch({ &network, &schedules, &groups, friendsModel, lockersModel, &lockers });
                // Releasing before setting the parent leaves exactly one owner. QObject deletes
                // its children in its base destructor, so the sessions model is still there while
                // home's own destructor runs.
                sessionsModel.release()->setParent(home.get());
                *page = std::move(home);
            }
            // The view only borrows the model: destroying the view leaves the state in the holder
            // for the next one.
            auto* view = new HomePageView(**page, images, ticks, clock, parent);
            view->addNotice(new DesktopWatchBanner(*desktopWatch, view));
            return view;
        });
    // Asked for by the start-session flow once a session runs, and by the settings' notifications row.
    AnalyticsHub& analytics = context.services.resolve<AnalyticsHub>();
    Settings& settings = context.services.resolve<Settings>();
    routes.addPopup(SessionsPopups::Id::notificationAuth,
        [&analytics, &settings, &viewManager](const AppPopup&, QWidget* parent) -> QWidget* {
            // The handle is copied into the close callback, so the callback doesn't depend on this
            // local once the factory has returned.
            const PopupHandle handle(viewManager);
            return ScreenRoutes::owning<NotificationAuthView>(
                std::make_unique<NotificationAuthViewModel>(analytics, settings,
                    &platform::notificationServerAvailable, [handle] { handle.close(); }),
                parent);
        });
}

} // namespace tarnwick
