/*
 * Resolves the features' services from the container and binds them into one view-model factory
 * per feature, returned together in a struct. Because resolving builds a service on its first
 * request, the call also brings to life whichever of those services do not exist yet, so their
 * registrations must be in place beforehand. The factories share single instances: two that
 * resolve the same type get the same object, which the container goes on owning. Order matters in
 * one place, where the home factory captures the sessions factory made earlier. The calendar event
 * service is passed on as a callable, so nothing here builds it.
 */
#include "TarnwickApp/Composition/FeatureFactories.h"

#include "Platform/AppActivity/ApplicationActivity.h"
#include "Platform/Autostart/LoginItem.h"
#include "Platform/Notifications/NotificationServerProbe.h"
#include "Platform/Notifications/NotificationSettingsLink.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Platform/Workspace/DesktopBridge/DesktopExtension.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/AuthViewModelFactory.h"
#include "TarnwickApp/Account/NotificationPreferencesService.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModelFactory.h"
#include "TarnwickApp/AppGroups/DesktopInstalledApps.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Articles/ArticlesViewModelFactory.h"
#include "TarnwickApp/Calendar/CalendarDesktop.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarViewModelFactory.h"
#include "TarnwickApp/Composition/AppAssembler.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Garden/BerriesViewModelFactory.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Home/HomeViewModelFactory.h"
#include "TarnwickApp/Onboarding/OnboardingViewModelFactory.h"
#include "TarnwickApp/Packs/PacksViewModelFactory.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/SchedulesViewModelFactory.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Sessions/SessionRepository.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Sessions/SessionsViewModelFactory.h"
#include "TarnwickApp/Settings/SettingsViewModelFactory.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/FriendsViewModelFactory.h"
#include "TarnwickApp/Social/LockersViewModelFactory.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModelFactory.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/KeyRepository.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickExplore/ExploreRepository.h"
#include "TarnwickExplore/PobbiRepository.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"

namespace tarnwick {

// A type resolved here without a registration stops the program, so this runs after the platform
// and the services have been registered. A second call would make a second set of factories over
// the same services, since the container keeps one instance per type. The container has to outlive
// the result: the view services hold references into it, and the calendar callable holds a
// reference to the container itself.
FeatureFactories makeFeatureFactories(DependencyContainer& services)
{
    // Every pointer starts out null and is filled below, so a factory that needs another one can
    // only be made after the line that assigns it.
    FeatureFactories factories;
    // The core features first: a page that shows one beside its own (Home, the running session) builds on
    // its factory.
    factories.auth = std::make_shared<AuthViewModelFactory>(services.resolve<AuthService>(),
        services.resolve<MigrateAccountUseCase>(), services.resolve<AnalyticsHub>(),
        services.resolve<ViewManager>(), services.resolve<FeatureFlags>());
    // The last argument is whatever logError returns for the analytics hub. It is called once,
    // here, and the factory receives that result instead of the hub.
    factories.appGroups = std::make_shared<AppGroupsViewModelFactory>(services.resolve<AppGroupService>(),
        services.resolve<ViewManager>(), services.resolve<InstalledApps>(), services.resolve<Clock>(),
        AppAssembler::logError(services.resolve<AnalyticsHub>()));
    // Has to stay above the home factory, whose callback copies this pointer. Were the two
    // swapped, the copy would be null and the first sessions view model asked for by the home page
    // would be made through a null pointer.
    factories.sessions = std::make_shared<SessionsViewModelFactory>(services.resolve<SessionService>(),
        services.resolve<SessionNotifier>(), services.resolve<AppGroupService>(),
        services.resolve<AnalyticsHub>(), services.resolve<ViewManager>(), services.resolve<TimerFactory>(),
        services.resolve<InstalledApps>());
    // The session service, app groups and installed applications are the very instances the
    // sessions factory was given, so both features work on the same state.
    factories.schedules = std::make_shared<SchedulesViewModelFactory>(services.resolve<ScheduleService>(),
        services.resolve<SessionService>(), services.resolve<AppGroupService>(),
        services.resolve<ViewManager>(), services.resolve<TimerFactory>(), services.resolve<InstalledApps>());
    // Browsers are named from their desktop entries, like any other application.
    factories.timeLimits = std::make_shared<TimeLimitsViewModelFactory>(services.resolve<TimeLimitService>(),
        services.resolve<AppGroupService>(), services.resolve<AnalyticsHub>(),
        services.resolve<ViewManager>(), services.resolve<TimerFactory>(), services.resolve<InstalledApps>(),
        &desktopApplicationName);
    // The braces fill the struct by position, so the values must follow the order of its members.
    // Most members are references, which need their targets at construction and cannot be pointed
    // elsewhere later. The flag is different: it is copied, and a later change to the feature
    // flags would not show here.
    factories.views = std::make_shared<const ViewServices>(
        ViewServices { services.resolve<FeatureFlags>().accountServiceConfigured, services.resolve<Clock>(),
            services.resolve<TimerFactory>(), services.resolve<AppPreferences>(),
            services.resolve<AnalyticsHub>(), services.resolve<platform::UrlOpener>() });
    factories.articles = std::make_shared<ArticlesViewModelFactory>(
        services.resolve<ExploreRepository>(), services.resolve<NetworkMonitor>());
    factories.berries = std::make_shared<BerriesViewModelFactory>(
        services.resolve<BerryService>(), services.resolve<Clock>(), services.resolve<TimerFactory>());
    factories.packs = std::make_shared<PacksViewModelFactory>(services.resolve<PobbiRepository>(),
        services.resolve<AuthService>(), services.resolve<AnalyticsHub>(), services.resolve<Clock>(),
        services.resolve<ViewManager>());
    // Read once and passed by value to the friends, lockers, settings and home factories, so these
    // four agree on the answer for as long as they live. The view services above take the same
    // flag for themselves.
    const bool accountService = services.resolve<FeatureFlags>().accountServiceConfigured;
    factories.friends = std::make_shared<FriendsViewModelFactory>(services.resolve<FriendService>(),
        services.resolve<AuthService>(), services.resolve<ViewManager>(), services.resolve<NetworkMonitor>(),
        accountService);
    // Takes the same leading services as the friends factory except for its own service, but has
    // the analytics hub before the flag, so the two argument lists are not interchangeable.
    factories.lockers = std::make_shared<LockersViewModelFactory>(services.resolve<LockerService>(),
        services.resolve<AuthService>(), services.resolve<ViewManager>(), services.resolve<NetworkMonitor>(),
        services.resolve<AnalyticsHub>(), accountService);
    // Handed over unmade to the pages that show calendars: made, the service starts reading them.
    const auto calendarEvents
        = [&services]() -> CalendarEventService& { return services.resolve<CalendarEventService>(); };
    // Also filled by position, and a braced list is evaluated from left to right, so services not
    // built yet are built in the order written. The application activity is resolved at once and
    // passed as a pointer. The calendar callback only wraps the shared callable, turning its
    // reference into a pointer, and builds the calendar service when it is first called.
    factories.settings = std::make_shared<SettingsViewModelFactory>(SettingsViewModelFactory::Services {
        services.resolve<AuthService>(), services.resolve<AppPreferences>(), services.resolve<AnalyticsHub>(),
        services.resolve<ViewManager>(), services.resolve<platform::UrlOpener>(),
        services.resolve<platform::LoginItem>(), services.resolve<KeyRepository>(), accountService,
        SettingsViewModelFactory::NotificationServices { services.resolve<NotificationPreferencesService>(),
            services.resolve<SessionNotifier>(), services.resolve<Settings>(),
            services.resolve<platform::NotificationSettingsLink>() },
        &services.resolve<platform::ApplicationActivity>(), [calendarEvents] { return &calendarEvents(); },
        &openCalendarSettings });
    // The callback holds its own share of the sessions factory, which therefore stays alive with
    // it even after the returned struct is gone. It makes a new view model on each call, driven by
    // the tick source passed in. The notification server check is passed as a function, not as its
    // result, so nothing is probed while the factories are made.
    factories.home = std::make_shared<HomeViewModelFactory>(HomeViewModelFactory::Services {
        [sessions = std::shared_ptr<const SessionsViewModelFactory>(factories.sessions)](
            TickSource& ticks) { return sessions->makeSessionsViewModel(ticks); },
        services.resolve<AuthService>(), services.resolve<ViewManager>(), services.resolve<NetworkMonitor>(),
        services.resolve<ScheduleService>(), services.resolve<AppGroupService>(),
        services.resolve<FriendService>(), services.resolve<LockerService>(),
        services.resolve<platform::DesktopExtension>(), services.resolve<Settings>(),
        services.resolve<AnalyticsHub>(), &platform::notificationServerAvailable, accountService });
    // The application lookup and the notification server check go in as functions here too, so the
    // answers come from the moment they are called and not from launch.
    factories.onboarding = std::make_shared<OnboardingViewModelFactory>(OnboardingViewModelFactory::Services {
        services.resolve<AppGroupService>(), services.resolve<Clock>(), services.resolve<InstalledApps>(),
        &findInstalledDesktopApplication, services.resolve<platform::LoginItem>(),
        services.resolve<AuthService>(), services.resolve<AnalyticsHub>(), services.resolve<Settings>(),
        services.resolve<ViewManager>(), &platform::notificationServerAvailable });
    // Receives the same callable that the settings callback wraps. Whichever of the two is called
    // first builds the calendar service, and the other then gets that instance.
    factories.calendar = std::make_shared<CalendarViewModelFactory>(services.resolve<ScheduleService>(),
        services.resolve<SessionService>(), services.resolve<SessionRepository>(),
        services.resolve<AppGroupService>(), calendarEvents, services.resolve<Settings>(),
        services.resolve<Clock>());
    // Dropping the struct releases only its shares of the factories; the services behind them stay
    // with the container.
    return factories;
}

} // namespace tarnwick
