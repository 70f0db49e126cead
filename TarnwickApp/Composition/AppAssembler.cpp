/*
 * Puts the program together in two steps. `assemble` registers a factory for each service in the
 * container, and `wire` then resolves the main ones, connects their signals and adds the account's
 * observers. A factory resolves what its object needs, so asking for one service builds the chain
 * beneath it, and the order of building follows those requests and not the order of registration.
 * The container owns the objects, which refer to one another by reference. The platform types that
 * the factories resolve must be in the container too before `wire` runs.
 */
#include "TarnwickApp/Composition/AppAssembler.h"

#include "BackendClient/AuthApi.h"
#include "BackendClient/BackendClient.h"
#include "BackendClient/KeychainSessionStore.h"
#include "BackendClient/RememberedSessionStore.h"
#include "BackendClient/SessionStore.h"
#include "Platform/AppActivity/ApplicationActivity.h"
#include "Platform/Browser/BrowserScripting.h"
#include "Platform/Calendar/CalendarReader.h"
#include "Platform/DesktopState/DesktopState.h"
#include "Platform/EventSounds/EventSounds.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Processes/AsyncProcessRunner.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/Workspace/Workspace.h"
#include "TarnwickAnalytics/AnalyticsContext.h"
#include "TarnwickAnalytics/AnalyticsEventQueue.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/BatchedAnalyticsSink.h"
#include "TarnwickAnalytics/PendingInstallDeletions.h"
#include "TarnwickAnalytics/UserDefaultsAnalyticsStore.h"
#include "TarnwickApp/Account/AccountLinks.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/NotificationPreferencesService.h"
#include "TarnwickApp/Account/StoreOwnership.h"
#include "TarnwickApp/Account/ValidateUserUseCase.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupStoreRepository.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Blocking/AppBlocker.h"
#include "TarnwickApp/Blocking/BrowserTabBlocker.h"
#include "TarnwickApp/Blocking/SessionBlocking.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Frontmost/FrontmostWatcher.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Garden/BerryStoreRepository.h"
#include "TarnwickApp/Presenters/FloatingPanelHost.h"
#include "TarnwickApp/Presenters/ForegroundSwitching.h"
#include "TarnwickApp/Presenters/SessionPresenter.h"
#include "TarnwickApp/Presenters/TimeLimitPresenter.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/ScheduleStoreRepository.h"
#include "TarnwickApp/Schedules/ScheduleWaker.h"
#include "TarnwickApp/Sessions/EmergencyExits.h"
#include "TarnwickApp/Sessions/SessionHistorySync.h"
#include "TarnwickApp/Sessions/SessionKeeper.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionStoreRepository.h"
#include "TarnwickApp/Shell/AccountScopedService.h"
#include "TarnwickApp/Shell/AccountState.h"
#include "TarnwickApp/Shell/AnalyticsLifecycleObserver.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickApp/Shell/LinkHandlers.h"
#include "TarnwickApp/Shell/Loadable.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/Shell/StartUpHandler.h"
#include "TarnwickApp/Shell/StoreOwnershipState.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/SocialLinks.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitStoreRepository.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/AppCache.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickInfrastructure/Backend/AuthRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/AvatarURLProviderSupabase.h"
#include "TarnwickInfrastructure/Backend/BackendErrorClassification.h"
#include "TarnwickInfrastructure/Backend/EmergencyModeRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/ExploreRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/FriendRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/KeyRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/LockerRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/NotificationPreferencesRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/PobbiRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/SessionHistoryRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/SupabaseAnalyticsSink.h"
#include "TarnwickInfrastructure/Backend/UserRepositorySupabase.h"
#include "TarnwickInfrastructure/Cache/FileCacheStorage.h"
#include "TarnwickInfrastructure/Network/NetworkMonitorProd.h"
#include "TarnwickInfrastructure/Store/StoreContainerFactory.h"
#include "TarnwickInfrastructure/Store/StoreLocation.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"

#include <QDir>
#include <QFileInfo>

namespace tarnwick {

namespace {

using BackendHandle = std::shared_ptr<backend::BackendClient>;
using ErrorLogger = std::function<void(const std::exception_ptr&)>;

// What the analytics hub is built over. Registered before the hub so that the hub, built after it,
// is destroyed first and never sees its sinks or store go.
struct AnalyticsParts
{
    // The parts own these objects, while the hub is handed references to what the pointers hold.
    std::unique_ptr<HostAnalyticsSystemInfo> systemInfo;
    std::unique_ptr<UserDefaultsAnalyticsStore> store;
    // Shared: the batched sink keeps itself alive across an upload in flight.
    std::vector<std::shared_ptr<BatchedAnalyticsSink>> sinks;
};

// Where the backend's clients point when there is none: nothing calls them without an account, and a
// stray request meets a closed port on this machine instead of leaving it.
SupabaseConfig localOnlyBackend()
{
    return SupabaseConfig { QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("local-only") };
}

// The stored "language" preference: "en" or "es-419"; anything else counts as absent.
std::optional<AppLanguage> storedLanguage(const Settings& settings)
{
    return appLanguageFromString(settings.get(ShellSettings::language));
}

// A coroutine of its own so that its arguments are kept in the coroutine's frame: the account is
// taken by value and stays valid while the call is suspended. The use case is passed as a plain
// pointer, so it must outlive the task.
QCoro::Task<ValidateUserResult> validateStoreOwner(ValidateUserUseCase* useCase, Account account)
{
    ValidateUserResult result = co_await useCase->validateStoreOwner(std::move(account));
    co_return result;
}

// Registers an adapter whose constructor takes just the service it wraps. The adapter is filed
// under its full template type, so a caller has to resolve exactly that type, for example
// LoadableService<SessionService>. The service is resolved when the adapter is made, not when this
// is called.
template <typename Adapter, typename Service> void registerAdapter(DependencyContainer& c)
{
    c.registerType<Adapter>(
        [](DependencyContainer& c) { return std::make_unique<Adapter>(c.resolve<Service>()); });
}

// Registers what the other groups build on: time, settings, flags, the backend client and the
// cache. The factories copy the options they need into their captures, because they run later,
// when the caller's `options` may be gone.
void registerFoundation(DependencyContainer& c, const AppAssemblyOptions& options)
{
    // Filed under the interface, so the users of Clock do not depend on which clock it is. The
    // timer factory, the network monitor and the cache storage are registered in the same way.
    c.registerType<Clock>([](DependencyContainer&) { return std::make_unique<SystemClock>(); });
    c.registerType<TimerFactory>([](DependencyContainer&) { return std::make_unique<QtTimerFactory>(); });
    // An empty file name gives the default Settings, any other name a Settings over that file.
    // Services that resolve Settings share this one object, which is how a change of preference
    // reaches those that read it at each call.
    c.registerType<Settings>([file = options.settingsFile](DependencyContainer&) {
        return file.isEmpty() ? std::make_unique<Settings>() : std::make_unique<Settings>(file);
    });
    // Whether there is a backend is settled once, here, at registration. Later code asks the flags
    // instead of the options: the analytics parts, the start-up handler and the account links all
    // branch on them.
    c.registerType<FeatureFlags>([localOnly = !options.backend](DependencyContainer&) {
        auto flags = std::make_unique<FeatureFlags>();
        if (localOnly)
            *flags = FeatureFlags::localOnly();
        return flags;
    });
    // "appTheme" (default "system") and "language" (default: the desktop's language), which both
    // windows follow.
    c.registerType<AppPreferences>([](DependencyContainer& c) {
        // The desktop's language is read when the preferences are made and handed over as the
        // fallback for a missing "language" entry.
        return std::make_unique<AppPreferences>(c.resolve<Settings>(), currentAppLanguage());
    });

    // The registered type is itself a shared pointer. The container owns one handle, and the
    // repositories copy it, so they share a single client and its session, and the client lives as
    // long as the last copy. The options are captured whole because both the session store and the
    // address come from them.
    c.registerType<BackendHandle>([options](DependencyContainer& c) {
        // The session store is chosen in order: a maker given in the options wins, even when there
        // is no backend; then the keychain store wrapped by the remembering one; and last a store
        // in memory.
        backend::BackendClientOptions clientOptions;
        if (options.makeSessionStore)
            clientOptions.sessionStore = options.makeSessionStore();
        else if (options.backend)
            clientOptions.sessionStore = std::make_unique<backend::RememberedSessionStore>(
                std::make_unique<backend::KeychainSessionStore>(), c.resolve<Settings>());
        else // local only: no account is ever signed in, so nothing reaches the desktop's secret store
            clientOptions.sessionStore = std::make_unique<backend::MemorySessionStore>();
        // The client is made even without a backend, so the repositories can be built the same way
        // in both cases and need no check for a null client.
        const SupabaseConfig config = options.backend.value_or(localOnlyBackend());
        return std::make_unique<BackendHandle>(
            std::make_shared<backend::BackendClient>(config.url, config.key, std::move(clientOptions)));
    });
    // Gets the client itself and not the handle, so unlike the repositories it takes no share in
    // the client's ownership.
    c.registerType<backend::AuthApi>([](DependencyContainer& c) {
        return std::make_unique<backend::AuthApi>(
            *c.resolve<BackendHandle>(), c.resolve<Clock>(), c.resolve<TimerFactory>());
    });
    c.registerType<NetworkMonitor>(
        [](DependencyContainer&) { return std::make_unique<NetworkMonitorProd>(); });
    // Uses the same fallback as the client, so both point at the same place whether or not a
    // backend is given.
    c.registerType<AvatarURLProvider>(
        [config = options.backend.value_or(localOnlyBackend())](
            DependencyContainer&) { return std::make_unique<AvatarURLProviderSupabase>(config); });
    c.registerType<CacheStorage>([folder = options.cacheFolder](DependencyContainer&) {
        return std::make_unique<CacheStorageFile>(folder);
    });
    c.registerType<AppCache>([](DependencyContainer& c) {
        return std::make_unique<AppCache>(c.resolve<CacheStorage>(), c.resolve<Clock>());
    });
}

// Registers the hub in two pieces: the parts own the sinks, the store and the system information,
// and the hub borrows them. Resolving the hub pulls in the flags, the settings and, if remote
// analytics are on, the backend client.
void registerAnalytics(DependencyContainer& c, const AppAssemblyOptions& options)
{
    c.registerType<AnalyticsParts>([dataFolder = options.dataFolder](DependencyContainer& c) {
        auto parts = std::make_unique<AnalyticsParts>();
        parts->systemInfo = std::make_unique<HostAnalyticsSystemInfo>();
        // With the flag off the list of sinks stays empty and the backend client is not resolved
        // from here. The hub is still made over the store and the system information, so other
        // services can report to it without asking whether analytics are on.
        if (c.resolve<FeatureFlags>().remoteAnalyticsEnabled) {
            // The event queue and the pending deletions are both built over the data folder.
            // Ownership of the two passes to the sink below.
            auto queue = std::make_unique<AnalyticsEventQueue>(analyticsQueuePath(dataFolder), 2000);
            auto deletions = std::make_unique<PendingInstallDeletions>(
                QDir(dataFolder).filePath(QStringLiteral("Analytics/pending-install-deletions.json")));
            parts->sinks.push_back(SupabaseAnalyticsSink::makeBatchedSink(c.resolve<BackendHandle>(), false,
                std::move(queue), std::move(deletions), c.resolve<TimerFactory>()));
        }
        parts->store = std::make_unique<UserDefaultsAnalyticsStore>(c.resolve<Settings>());
        return parts;
    });
    c.registerType<AnalyticsHub>([](DependencyContainer& c) {
        AnalyticsParts& parts = c.resolve<AnalyticsParts>();
        Settings& settings = c.resolve<Settings>();
        // The hub takes plain references to the sinks, and the shared pointers stay in the parts.
        // Adding to `parts.sinks` after this point would not reach the hub.
        std::vector<std::reference_wrapper<AnalyticsSink>> sinks;
        for (const auto& sink : parts.sinks)
            sinks.emplace_back(*sink);
        AnalyticsHubEnvironment environment { c.resolve<Clock>(), *parts.systemInfo,
            [&settings]() -> std::optional<QString> {
                // Looked up at each call, so a language changed in the settings is seen at once.
                // An absent or unknown value is passed on as nullopt and not replaced by the
                // desktop's language, which the next function reports separately.
                const std::optional<AppLanguage> language = storedLanguage(settings);
                return language ? std::optional<QString>(toString(*language)) : std::nullopt;
            },
            [] { return currentAppLanguage(); } };
        return std::make_unique<AnalyticsHub>(
            std::move(sinks), *parts.store, AppPlatform::desktopMac, environment);
    });
}

// Registers the repositories in two families. Those over the backend copy the shared client
// handle; those over the local store take PersistenceService. That service is registered by a
// later group, which works because nothing is resolved until a factory runs.
void registerRepositories(DependencyContainer& c, const AppAssemblyOptions& options)
{
    c.registerType<AuthRepository>([](DependencyContainer& c) {
        return std::make_unique<AuthRepositorySupabase>(
            c.resolve<BackendHandle>(), c.resolve<backend::AuthApi>(), c.resolve<platform::UrlOpener>());
    });
    // The callback keeps a reference to the hub, so the hub must outlive the repository. Resolving
    // the hub first also means that it is built first. The locker repository below follows the
    // same pattern.
    c.registerType<FriendRepository>([](DependencyContainer& c) {
        AnalyticsHub& analytics = c.resolve<AnalyticsHub>();
        return std::make_unique<FriendRepositorySupabase>(c.resolve<BackendHandle>(),
            [&analytics](std::exception_ptr e) { analytics.trackAnalyticsError(e); });
    });
    c.registerType<NotificationPreferencesRepository>([](DependencyContainer& c) {
        return std::make_unique<NotificationPreferencesRepositorySupabase>(
            c.resolve<BackendHandle>(), NotificationActivityColumns::mac);
    });
    c.registerType<LockerRepository>([](DependencyContainer& c) {
        AnalyticsHub& analytics = c.resolve<AnalyticsHub>();
        return std::make_unique<LockerRepositorySupabase>(c.resolve<BackendHandle>(),
            [&analytics](std::exception_ptr e) { analytics.trackAnalyticsError(e); });
    });
    c.registerType<PobbiRepository>([](DependencyContainer& c) {
        return std::make_unique<PobbiRepositorySupabase>(c.resolve<BackendHandle>());
    });
    c.registerType<KeyRepository>([](DependencyContainer& c) {
        return std::make_unique<KeyRepositorySupabase>(c.resolve<BackendHandle>());
    });
    // The language passed here is fixed to English and does not follow the stored preference,
    // unlike the one given to AuthService.
    c.registerType<ExploreRepository>([](DependencyContainer& c) {
        return std::make_unique<ExploreRepositorySupabase>(c.resolve<BackendHandle>(),
            QStringLiteral("app-content"), AppLanguage::en, c.resolve<AppCache>());
    });
    // Making this factory also runs the move from the legacy store, so the first resolve has
    // effects on disk and is more than a construction.
    c.registerType<PersistenceContainerFactory>([dataFolder = options.dataFolder](DependencyContainer& c) {
        AnalyticsHub& analytics = c.resolve<AnalyticsHub>();
        // Splits the data folder into its parent and its last part: "/home/u/data/app" gives
        // "/home/u/data" and "app". The path must not end in a slash, because QFileInfo would then
        // return an empty file name.
        const QFileInfo folder(dataFolder);
        const StoreLocation location(folder.path(), folder.fileName());
        auto factory = std::make_unique<StoreContainerFactory>(QStringLiteral("Tarnwick_Mac"),
            QStringLiteral("tarnwick_mac_data"), location.storeDirectory(), true, false);
        // Must come before the factory is returned. PersistenceService gets its containers from
        // this factory, so no store is opened through it until the legacy store has been dealt
        // with.
        location.migrateLegacyStore(*factory, analytics);
        return factory;
    });
    c.registerType<AppGroupRepository>([](DependencyContainer& c) {
        return std::make_unique<AppGroupStoreRepository>(
            c.resolve<PersistenceService>(), c.resolve<AnalyticsHub>(), c.resolve<Clock>());
    });
    c.registerType<ScheduleRepository>([](DependencyContainer& c) {
        return std::make_unique<ScheduleStoreRepository>(
            c.resolve<PersistenceService>(), c.resolve<AnalyticsHub>(), c.resolve<Clock>());
    });
    c.registerType<BerryRepository>([](DependencyContainer& c) {
        return std::make_unique<BerryStoreRepository>(c.resolve<PersistenceService>(), c.resolve<Clock>());
    });
    c.registerType<TimeLimitRepository>([](DependencyContainer& c) {
        return std::make_unique<TimeLimitStoreRepository>(
            c.resolve<PersistenceService>(), c.resolve<Clock>());
    });
    // The local side of the session history; the repository registered next is the backend side.
    // SessionHistorySync is built over the two.
    c.registerType<SessionRepository>([](DependencyContainer& c) {
        return std::make_unique<SessionStoreRepository>(
            c.resolve<PersistenceService>(), c.resolve<AnalyticsHub>());
    });
    c.registerType<SessionHistoryRepository>([](DependencyContainer& c) {
        return std::make_unique<SessionHistoryRepositorySupabase>(c.resolve<BackendHandle>());
    });
    // Registered as a shared pointer to the interface because EmergencyExits takes a share in it
    // and not a reference. The outer unique_ptr is merely how the container holds the pointer;
    // users must resolve the full shared_ptr type.
    c.registerType<std::shared_ptr<EmergencyModeRepository>>([](DependencyContainer& c) {
        return std::make_unique<std::shared_ptr<EmergencyModeRepository>>(
            std::make_shared<EmergencyModeRepositorySupabase>(
                c.resolve<BackendHandle>(), AppPlatform::desktopMac));
    });
    c.registerType<UserRepository>([](DependencyContainer& c) {
        return std::make_unique<UserRepositorySupabase>(
            c.resolve<BackendHandle>(), c.resolve<AppCache>(), c.resolve<Clock>());
    });
}

// Registers the services tied to the account, the local store with its ownership check, and the
// adapters through which the start-up handler and the account migration see the services.
void registerAccount(DependencyContainer& c)
{
    c.registerType<AuthService>([](DependencyContainer& c) {
        // Resolved into locals one by one, which fixes the order of building. As arguments of the
        // call below they could be built in any order, since C++ leaves the order of function
        // arguments open.
        UserRepository& users = c.resolve<UserRepository>();
        AuthRepository& auth = c.resolve<AuthRepository>();
        NetworkMonitor& network = c.resolve<NetworkMonitor>();
        AppCache& cache = c.resolve<AppCache>();
        AnalyticsHub& analytics = c.resolve<AnalyticsHub>();
        Settings& settings = c.resolve<Settings>();
        AuthService::Options options;
        options.platform = AppPlatform::desktopMac;
        // Read at each call: the settings screens change the same preference while the program runs.
        options.appLanguage = [&settings] { return storedLanguage(settings).value_or(currentAppLanguage()); };
        // Hands over the backend's own test for transient errors, so AuthService does not need to
        // know the backend's error types.
        options.isTemporaryError = isTransientBackendError;
        // Both values are in milliseconds: 5000 at intervals of 100 makes room for about 50
        // checks.
        options.initialAuthStateTimeoutMs = 5000;
        options.initialAuthStatePollIntervalMs = 100;
        return std::make_unique<AuthService>(
            users, auth, network, cache, analytics, c.resolve<Clock>(), c.resolve<TimerFactory>(), options);
    });
    c.registerType<FriendService>([](DependencyContainer& c) {
        return std::make_unique<FriendService>(
            c.resolve<FriendRepository>(), c.resolve<AnalyticsHub>(), c.resolve<Clock>());
    });
    c.registerType<NotificationPreferencesService>([](DependencyContainer& c) {
        return std::make_unique<NotificationPreferencesService>(
            c.resolve<NotificationPreferencesRepository>(), c.resolve<AnalyticsHub>());
    });
    c.registerType<LockerService>([](DependencyContainer& c) {
        return std::make_unique<LockerService>(
            c.resolve<LockerRepository>(), c.resolve<AnalyticsHub>(), c.resolve<Clock>());
    });
    // Resolving this service resolves the container factory, and with it triggers the legacy move.
    // Any service that needs a store-backed repository therefore does so too.
    c.registerType<PersistenceService>([](DependencyContainer& c) {
        return std::make_unique<PersistenceService>(c.resolve<PersistenceContainerFactory>());
    });
    c.registerType<ValidateUserUseCase>([](DependencyContainer& c) {
        return std::make_unique<ValidateUserUseCase>(c.resolve<PersistenceService>());
    });
    c.registerType<StoreOwnership>([](DependencyContainer& c) {
        ValidateUserUseCase& validate = c.resolve<ValidateUserUseCase>();
        return std::make_unique<StoreOwnership>(
            c.resolve<AuthService>(), [useCase = &validate](Account account) {
                // The lambda returns the task of a named coroutine instead of being one itself.
                // Captures of a lambda coroutine live in the lambda object, which can be gone when
                // the coroutine resumes; the function's parameters live in its frame.
                return validateStoreOwner(useCase, std::move(account));
            });
    });

    // The shell's seams, bound to the real services.
    registerAdapter<AccountStateAdapter<AuthService>, AuthService>(c);
    c.registerType<StoreOwnershipAdapter<StoreOwnership>>([](DependencyContainer& c) {
        return std::make_unique<StoreOwnershipAdapter<StoreOwnership>>(c.resolve<StoreOwnership>());
    });
    // The three adapter templates mark how a service is treated, and StartUpHandler takes its
    // services in these forms. Changing a service's adapter here means changing the type resolved
    // there as well.
    registerAdapter<InitiallyLoadedServiceAdapter<FriendService>, FriendService>(c);
    registerAdapter<InitiallyLoadedServiceAdapter<LockerService>, LockerService>(c);
    registerAdapter<AccountScopedServiceAdapter<NotificationPreferencesService>,
        NotificationPreferencesService>(c);
    // These five services are the ones the account migration needs as well as start-up. Both
    // resolve the same adapter types, so a further service of this kind has to be added here and
    // in both collaborator lists.
    registerAdapter<LoadableService<AppGroupService>, AppGroupService>(c);
    registerAdapter<LoadableService<SessionService>, SessionService>(c);
    registerAdapter<LoadableService<ScheduleService>, ScheduleService>(c);
    registerAdapter<LoadableService<BerryService>, BerryService>(c);
    registerAdapter<LoadableService<TimeLimitService>, TimeLimitService>(c);

    // The collaborators are matched by position. The adapters have distinct types, so swapping two
    // of them would not go unnoticed by the compiler.
    c.registerType<MigrateAccountUseCase>([](DependencyContainer& c) {
        return std::make_unique<MigrateAccountUseCase>(MigrateAccountUseCase::Collaborators {
            c.resolve<PersistenceService>(), c.resolve<LoadableService<AppGroupService>>(),
            c.resolve<LoadableService<SessionService>>(), c.resolve<LoadableService<ScheduleService>>(),
            c.resolve<LoadableService<BerryService>>(), c.resolve<LoadableService<TimeLimitService>>(),
            c.resolve<StoreOwnershipAdapter<StoreOwnership>>() });
    });
}

// Registers the services for groups, schedules, sessions and time limits. The dependencies run one
// way: schedules and time limits resolve SessionService and AppGroupService, and neither of these
// resolves them back. A factory that did would make the building go round in a circle.
void registerSessions(DependencyContainer& c, const AppAssemblyOptions& options)
{
    c.registerType<AppGroupService>([](DependencyContainer& c) {
        return std::make_unique<AppGroupService>(
            c.resolve<AppGroupRepository>(), c.resolve<AnalyticsHub>(), c.resolve<Clock>());
    });
    c.registerType<ScheduleWaker>([program = options.programPath](DependencyContainer& c) {
        platform::SystemdUserServices& services = c.resolve<platform::SystemdUserServices>();
        // Starts from the defaults and replaces three fields. The unit folder and the systemctl
        // path come from the SystemdUserServices object that SessionKeeper is also given, so both
        // work with the same user services.
        ScheduleWakerOptions wakerOptions = ScheduleWaker::defaultOptions();
        wakerOptions.program = program;
        wakerOptions.unitFolder = services.unitFolder();
        wakerOptions.systemctl = services.systemctlPath();
        return std::make_unique<ScheduleWaker>(c.resolve<platform::AsyncProcessRunner>(), wakerOptions,
            AppAssembler::logError(c.resolve<AnalyticsHub>()));
    });
    // Building the schedules also builds the session service, its blocking and the waker, since
    // they are all resolved before the constructor runs. The braces below are evaluated from left
    // to right, so the rest follow in the order written.
    c.registerType<ScheduleService>([](DependencyContainer& c) {
        ScheduleRepository& repository = c.resolve<ScheduleRepository>();
        SessionService& sessions = c.resolve<SessionService>();
        AppGroupService& appGroups = c.resolve<AppGroupService>();
        ScheduleWaker& waker = c.resolve<ScheduleWaker>();
        AnalyticsHub& analytics = c.resolve<AnalyticsHub>();
        return std::make_unique<ScheduleService>(
            ScheduleService::Collaborators { repository, sessions, appGroups, waker, analytics,
                c.resolve<Settings>(), c.resolve<platform::DesktopState>(), c.resolve<Clock>(),
                c.resolve<TimerFactory>() },
            AppAssembler::logError(analytics));
    });
    c.registerType<BerryService>([](DependencyContainer& c) {
        return std::make_unique<BerryService>(c.resolve<BerryRepository>(), c.resolve<AnalyticsHub>(),
            c.resolve<Settings>(), c.resolve<Clock>());
    });
    // The notification centre is registered as a shared pointer, so it is dereferenced here. The
    // notifier gets a reference, and the container's pointer keeps the centre alive.
    c.registerType<SessionNotifier>([](DependencyContainer& c) {
        return std::make_unique<SessionNotifier>(*c.resolve<std::shared_ptr<platform::NotificationCenter>>(),
            c.resolve<Settings>(), c.resolve<Clock>());
    });
    // No other factory here and no step of `wire` resolves this service, so start-up does not
    // build it. Resolving it in one of them would start the reading of the calendars with the
    // program.
    c.registerType<CalendarEventService>([](DependencyContainer& c) {
        return std::make_unique<CalendarEventService>(
            c.resolve<platform::CalendarReader>(), c.resolve<AnalyticsHub>(), c.resolve<Settings>());
    });

    // The blocking behind a session: one application blocker, one tab blocker and the keeper.
    c.registerType<AppBlocker>([](DependencyContainer& c) {
        // Built over the same Workspace and clock as the tab blocker and handed to SessionBlocking
        // together with it.
        return std::make_unique<AppBlocker>(
            c.resolve<platform::Workspace>(), c.resolve<TimerFactory>(), c.resolve<Clock>());
    });
    c.registerType<BrowserTabBlocker>([](DependencyContainer& c) {
        return std::make_unique<BrowserTabBlocker>(c.resolve<platform::Workspace>(),
            c.resolve<platform::BrowserScripting>(), c.resolve<TimerFactory>(), c.resolve<Clock>());
    });
    // Needs the data folder as well as the program's path, and keeps its own copy of the options.
    // The path is the one ScheduleWaker gets, so both refer to the same program.
    c.registerType<SessionKeeper>([options](DependencyContainer& c) {
        SessionKeeperOptions keeperOptions = SessionKeeper::defaultOptions();
        keeperOptions.dataFolder = options.dataFolder;
        keeperOptions.program = options.programPath;
        return std::make_unique<SessionKeeper>(c.resolve<platform::SystemdUserServices>(), keeperOptions,
            AppAssembler::logError(c.resolve<AnalyticsHub>()));
    });
    c.registerType<SessionBlocking>([](DependencyContainer& c) {
        return std::make_unique<SessionBlocking>(c.resolve<AppBlocker>(), c.resolve<BrowserTabBlocker>(),
            c.resolve<SessionKeeper>(), c.resolve<platform::Workspace>(), c.resolve<Settings>());
    });
    // Joins the local sessions with the backend's history. `wire` and the start-up handler resolve
    // this same object, one for syncing when the connection changes and the other for sending what
    // is pending.
    c.registerType<SessionHistorySync>([](DependencyContainer& c) {
        SessionRepository& repository = c.resolve<SessionRepository>();
        SessionHistoryRepository& history = c.resolve<SessionHistoryRepository>();
        const FeatureFlags& flags = c.resolve<FeatureFlags>();
        StoreOwnership& ownership = c.resolve<StoreOwnership>();
        // Ownership is passed as a question and not as a value, because the signed-in account and
        // the store's owner can change while the program runs. StoreOwnership must outlive the
        // sync, and is resolved before it for that reason too.
        return std::make_unique<SessionHistorySync>(
            repository, history, flags, [&ownership] { return ownership.isOwnedBySignedInAccount(); });
    });
    // Shared like the repository it holds. SessionService and TimeLimitService are both given this
    // one object, so they work with the same exits and not with separate ones.
    c.registerType<std::shared_ptr<EmergencyExits>>([](DependencyContainer& c) {
        auto repository = c.resolve<std::shared_ptr<EmergencyModeRepository>>();
        AuthService& auth = c.resolve<AuthService>();
        return std::make_unique<std::shared_ptr<EmergencyExits>>(std::make_shared<EmergencyExits>(
            repository, auth, c.resolve<NetworkMonitor>(), c.resolve<Settings>(), c.resolve<Clock>()));
    });
    c.registerType<SessionService>([](DependencyContainer& c) {
        SessionRepository& repository = c.resolve<SessionRepository>();
        AnalyticsHub& analytics = c.resolve<AnalyticsHub>();
        SessionBlocking& blocking = c.resolve<SessionBlocking>();
        SessionHistorySync& sync = c.resolve<SessionHistorySync>();
        // This copy of the pointer ends with the factory. The service is given a reference to the
        // object, which stays alive through the container's own pointer.
        auto exits = c.resolve<std::shared_ptr<EmergencyExits>>();
        SessionNotifier& notifier = c.resolve<SessionNotifier>();
        // Kept in a local so that the wake signal can be connected before the container takes the
        // service over. Qt removes the connection by itself when either object is destroyed.
        auto service = std::make_unique<SessionService>(repository, analytics, blocking, sync, *exits,
            notifier, c.resolve<Clock>(), c.resolve<TimerFactory>());
        // Timers do not count time asleep: a goal passed in sleep ends on waking.
        QObject::connect(&c.resolve<platform::DesktopState>(), &platform::DesktopState::didWake,
            service.get(), &SessionService::checkGoal);
        return service;
    });
    // Passed to TimeLimitService below as its `reader`. It shares the Workspace and the browser
    // scripting with the blockers.
    c.registerType<FrontmostWatcher>([](DependencyContainer& c) {
        return std::make_unique<FrontmostWatcher>(c.resolve<platform::DesktopState>(),
            c.resolve<platform::Workspace>(), c.resolve<platform::BrowserScripting>(), c.resolve<Clock>());
    });
    // Takes the session service as well as the groups, so resolving the time limits also builds
    // the sessions and their blocking.
    c.registerType<TimeLimitService>([](DependencyContainer& c) {
        TimeLimitRepository& repository = c.resolve<TimeLimitRepository>();
        AppGroupService& appGroups = c.resolve<AppGroupService>();
        SessionService& sessions = c.resolve<SessionService>();
        FrontmostWatcher& reader = c.resolve<FrontmostWatcher>();
        auto exits = c.resolve<std::shared_ptr<EmergencyExits>>();
        return std::make_unique<TimeLimitService>(repository, appGroups, sessions, reader, *exits,
            c.resolve<AnalyticsHub>(), c.resolve<Clock>(), c.resolve<TimerFactory>());
    });
}

// Registers the objects that sit on top of the services: start-up, analytics over the program's
// life, the presenters, the view manager and the link handlers. Their factories resolve much of
// what the other groups registered.
void registerShell(DependencyContainer& c)
{
    c.registerType<StartUpHandler>([](DependencyContainer& c) {
        // Filled by position and resolved from left to right, so this list has to keep the order
        // of the fields. The last entry can be an empty function: calling that would throw
        // std::bad_function_call, so it has to be tested before use.
        StartUpHandler::Collaborators collaborators { c.resolve<AccountStateAdapter<AuthService>>(),
            c.resolve<NetworkMonitor>(), c.resolve<InitiallyLoadedServiceAdapter<FriendService>>(),
            c.resolve<AccountScopedServiceAdapter<NotificationPreferencesService>>(),
            c.resolve<InitiallyLoadedServiceAdapter<LockerService>>(),
            c.resolve<LoadableService<AppGroupService>>(), c.resolve<LoadableService<SessionService>>(),
            c.resolve<LoadableService<ScheduleService>>(), c.resolve<LoadableService<BerryService>>(),
            c.resolve<LoadableService<TimeLimitService>>(),
            [&history = c.resolve<SessionHistorySync>()] { return history.syncPending(); },
            c.resolve<PersistenceService>(), c.resolve<StoreOwnershipAdapter<StoreOwnership>>(),
            c.resolve<ViewManager>(), c.resolve<platform::ApplicationActivity>(), c.resolve<Settings>(),
            // Nobody can sign in without an account service: nothing to ask for then.
            c.resolve<FeatureFlags>().accountServiceConfigured
                ? std::function<AppPopup()>([] { return AccountPopups::signIn(); })
                : std::function<AppPopup()>() };
        return std::make_unique<StartUpHandler>(
            collaborators, AppAssembler::logError(c.resolve<AnalyticsHub>()));
    });
    // Making the observer is not enough for it to work: `wire` adds it to the account's observers
    // and then calls start().
    c.registerType<AnalyticsLifecycleObserver>([](DependencyContainer& c) {
        return std::make_unique<AnalyticsLifecycleObserver>(AnalyticsLifecycleObserver::Collaborators {
            c.resolve<AnalyticsHub>(), c.resolve<AccountStateAdapter<AuthService>>(),
            c.resolve<platform::ApplicationActivity>(), c.resolve<Clock>() });
    });
    // The floating panels over the session and time-limit events; their windows, sounds and the
    // switching of windows come from the platform and screens registrations.
    c.registerType<SessionPresenter>([](DependencyContainer& c) {
        // `wire` does not resolve this presenter or the next one, nor does any factory here, so
        // each is made at its own first resolve.
        return std::make_unique<SessionPresenter>(c.resolve<SessionService>(), c.resolve<ViewManager>(),
            c.resolve<InstalledApps>(), c.resolve<FloatingPanelHost>(), c.resolve<platform::EventSounds>(),
            c.resolve<Clock>(), c.resolve<TimerFactory>());
    });
    c.registerType<TimeLimitPresenter>([](DependencyContainer& c) {
        return std::make_unique<TimeLimitPresenter>(c.resolve<TimeLimitService>(), c.resolve<ViewManager>(),
            c.resolve<FloatingPanelHost>(), c.resolve<platform::EventSounds>(),
            c.resolve<ForegroundSwitching>(), c.resolve<Clock>(), c.resolve<TimerFactory>());
    });
    // The hub is passed as a pointer here, not as a reference like elsewhere; since it comes from
    // the container, it is not null.
    c.registerType<ViewManager>([](DependencyContainer& c) {
        return std::make_unique<ViewManager>(&c.resolve<AnalyticsHub>(), c.resolve<TimerFactory>());
    });
    // Starts with the program's URL scheme alone. The features add their links to the same object
    // in `wire`.
    c.registerType<LinkHandlers>(
        [](DependencyContainer&) { return std::make_unique<LinkHandlers>(AppLaunch::urlScheme()); });
}

} // namespace

// Wraps the hub as a plain error callback, so a class can report errors without knowing about
// analytics. The callback keeps a reference, so the hub must outlive whatever holds it. In the
// factories here the hub is resolved before the new object is constructed, and so is built first.
std::function<void(const std::exception_ptr&)> AppAssembler::logError(AnalyticsHub& analytics)
{
    return [&analytics](const std::exception_ptr& error) { analytics.trackAnalyticsError(error); };
}

// Registers and builds nothing, so a group may name types that a later one adds: the repositories
// need PersistenceService, which comes with the account group. What has to be right is that all
// groups are in place before the first resolve.
void AppAssembler::assemble(DependencyContainer& container, const AppAssemblyOptions& options)
{
    registerFoundation(container, options);
    registerAnalytics(container, options);
    registerRepositories(container, options);
    registerAccount(container);
    registerSessions(container, options);
    registerShell(container);
}

// Must run once, after `assemble`. The resolves here build a large part of the program, including
// the local store, whose legacy move runs on the way. A second call would connect the signals and
// add the observers again, so an error would be reported twice.
void AppAssembler::wire(DependencyContainer& c)
{
    AnalyticsHub& analytics = c.resolve<AnalyticsHub>();
    AuthService& auth = c.resolve<AuthService>();
    StoreOwnership& ownership = c.resolve<StoreOwnership>();
    SessionHistorySync& historySync = c.resolve<SessionHistorySync>();
    ViewManager& viewManager = c.resolve<ViewManager>();
    AnalyticsLifecycleObserver& lifecycle = c.resolve<AnalyticsLifecycleObserver>();

    // What the services log goes to the analytics error report.
    QObject::connect(&auth, &AuthService::errorLogged, &analytics, &AnalyticsHub::trackAnalyticsError);
    QObject::connect(
        &ownership, &StoreOwnership::errorLogged, &analytics, &AnalyticsHub::trackAnalyticsError);
    QObject::connect(
        &historySync, &SessionHistorySync::errorLogged, &analytics, &AnalyticsHub::trackAnalyticsError);

    // When the connection comes back, the sessions still waiting are uploaded.
    QObject::connect(&c.resolve<NetworkMonitor>(), &NetworkMonitor::connectivityChanged, &historySync,
        &SessionHistorySync::syncIfTriggered);
    // A berry ripens for each session that finishes.
    c.resolve<BerryService>().listenTo(c.resolve<SessionService>());

    // A store that holds another account's data asks the user what to do with it.
    QObject::connect(&ownership, &StoreOwnership::mismatchFound, &viewManager,
        [&viewManager](const Account& existing, const Account& newAccount) {
            // The view manager is also the connection's context object, so Qt drops the connection
            // when it is destroyed and the captured reference is not used afterwards. The popup
            // gets both accounts, the store's existing one first.
            viewManager.present(AccountPopups::accountMismatch(existing, newAccount), true);
        });

    // The program's own addresses, taken by the features that answer them.
    LinkHandlers& links = c.resolve<LinkHandlers>();
    registerSocialLinks(links, viewManager);
    // The account links are told whether there is an account service, from the same flag that
    // decides if the start-up handler has a sign-in popup to show.
    registerAccountLinks(links, auth, c.resolve<FeatureFlags>().accountServiceConfigured);

    // The account's observers, told in this order: the store's owner is known before the start-up
    // handler decides anything. The start-up handler resets the social services itself before its
    // bootstrap loads them; told again after it, they would drop what it just loaded.
    auth.addObserver(ownership);
    // The first resolve of the start-up handler in this function. It builds those of its services
    // that do not exist yet, such as friends, locker, schedules and time limits. By now the error
    // reports and the mismatch popup are connected, so what these services set off is heard.
    auth.addObserver(c.resolve<StartUpHandler>());
    auth.addObserver(lifecycle);
    // Started last, when the observer is already registered with the account and the connections
    // above are made.
    lifecycle.start();
}

} // namespace tarnwick
