#include "BackendClient/SessionStore.h"
#include "Platform/testing/FakeDesktopState.h"
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/AuthViewModelFactory.h"
#include "TarnwickApp/Account/SignInViewModel.h"
#include "TarnwickApp/Account/StoreOwnership.h"
#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Composition/AppAssembler.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Composition/ContentViewModel.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Composition/FeatureFactories.h"
#include "TarnwickApp/Presenters/SessionPresenter.h"
#include "TarnwickApp/Presenters/TimeLimitPresenter.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Sessions/SessionsViewModelFactory.h"
#include "TarnwickApp/Settings/GeneralSettingsViewModel.h"
#include "TarnwickApp/Settings/NotificationSettingsViewModel.h"
#include "TarnwickApp/Settings/SettingsViewModelFactory.h"
#include "TarnwickApp/Shell/AccountViewModel.h"
#include "TarnwickApp/Shell/AnalyticsLifecycleObserver.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/PageModels.h"
#include "TarnwickApp/Shell/StartUpHandler.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/testing/FakePanelHost.h"
#include "TarnwickApp/testing/FakePlatformAssembly.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickAuth/testing/FakeAuthRepository.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickInfrastructure/Store/StoreContainerFactory.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/LockerService.h"
#include "TestSupport/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

namespace tarnwick {
namespace {

// The real assembly over temporary folders, with the platform's fakes; the backend address is a
// closed loopback port that nothing here ever calls.
class CompositionTest : public test::TempDirTest
{
protected:
    AppAssemblyOptions options() const
    {
        AppAssemblyOptions options;
        if (!localOnly)
            options.backend = SupabaseConfig { QUrl(QStringLiteral("http://127.0.0.1:9")),
                QStringLiteral("public-test-key") };
        options.dataFolder = path(QStringLiteral("data/app.tarnwick.desktop"));
        options.cacheFolder = path(QStringLiteral("cache/AppCache"));
        options.settingsFile = path(QStringLiteral("settings.ini"));
        options.programPath = path(QStringLiteral("bin/tarnwick"));
        options.makeSessionStore = [] { return std::make_unique<backend::MemorySessionStore>(); };
        return options;
    }

    // A 25-minute session of a group of one app ("chat"), started in a program assembled in `before`.
    SessionService& startChatsSession(DependencyContainer& before, bool strict)
    {
        AppAssembler::assemble(before, options());
        registerFakePlatform(before, path(QStringLiteral("config")));
        before.resolve<PersistenceService>().loadContainerIfNeeded();
        SessionService& sessions = before.resolve<SessionService>();
        sessions.load();
        AppGroup chats;
        chats.id = QUuid::createUuid();
        chats.name = QStringLiteral("Chats");
        chats.apps = { { QStringLiteral("chat"), QStringLiteral("Chat") } };
        chats.createdAt = chats.updatedAt = before.resolve<Clock>().now();
        sessions.start(chats, AppGroup::emptyPreset(chats.createdAt), 25, strict, std::nullopt);
        return sessions;
    }

    void assemble()
    {
        AppAssembler::assemble(container, options());
        registerFakePlatform(container, path(QStringLiteral("config")));
    }

    AppGroup chatsGroup()
    {
        AppGroup chats;
        chats.id = QUuid::createUuid();
        chats.name = QStringLiteral("Chats");
        chats.apps = { { QStringLiteral("chat"), QStringLiteral("Chat") } };
        chats.createdAt = chats.updatedAt = container.resolve<Clock>().now();
        return chats;
    }

    DependencyContainer container;
    // Assembled without a backend configuration.
    bool localOnly = false;
};

// A session started through the container's service shows on both sessions models the windows read:
// the pages, the tray window and the services below them are one graph.
TEST_F(CompositionTest, ASessionStartedThroughTheServiceShowsOnThePageAndTrayModels)
{
    assemble();
    AppLaunch launch(container);
    // The launch resolutions build the whole graph: services only reached through others exist too.
    EXPECT_TRUE(container.isBuilt<StoreOwnership>());
    EXPECT_TRUE(container.isBuilt<StartUpHandler>());
    EXPECT_TRUE(container.isBuilt<AnalyticsLifecycleObserver>());
    EXPECT_TRUE(container.isBuilt<MigrateAccountUseCase>());

    container.resolve<PersistenceService>().loadContainerIfNeeded();
    SessionService& sessions = container.resolve<SessionService>();
    sessions.load();
    const ContentViewModel& content = launch.contentViewModel();
    // The sessions page's model as its route makes it, and the tray window's own, as the program makes
    // it.
    const SessionsViewModelFactory& factory = *launch.featureFactories().sessions;
    const std::unique_ptr<SessionsViewModel> page = factory.makeSessionsViewModel(content.ticks());
    const std::unique_ptr<SessionsViewModel> tray = factory.makeSessionsViewModel(content.ticks());
    ASSERT_FALSE(page->state().activeSession);

    sessions.start(
        chatsGroup(), AppGroup::emptyPreset(container.resolve<Clock>().now()), 25, false, std::nullopt);
    ASSERT_TRUE(page->state().activeSession);
    EXPECT_EQ(page->state().activeSession->id, sessions.activeSession()->id);
    ASSERT_TRUE(tray->state().activeSession);
    EXPECT_EQ(tray->state().activeSession->id, sessions.activeSession()->id);
}

// Timers do not count time asleep: the desktop's wake is what ends a session whose goal passed in sleep.
TEST_F(CompositionTest, ASessionWhoseGoalPassedInSleepEndsWhenTheDesktopWakes)
{
    assemble();
    AppLaunch launch(container);
    container.resolve<PersistenceService>().loadContainerIfNeeded();
    SessionService& sessions = container.resolve<SessionService>();
    sessions.load();
    auto& clock = static_cast<ManualClock&>(container.resolve<Clock>());
    sessions.start(chatsGroup(), AppGroup::emptyPreset(clock.now()), 25, false, std::nullopt);
    ASSERT_TRUE(sessions.activeSession());

    clock.advance(60 * 60);
    static_cast<platform::FakeDesktopState&>(container.resolve<platform::DesktopState>())
        .send(platform::FakeDesktopState::Event::didWake);
    EXPECT_FALSE(sessions.activeSession());
    ASSERT_FALSE(sessions.recentSessions().isEmpty());
    EXPECT_EQ(sessions.recentSessions().front().outcome, LockSession::Outcome::completed);
}

// A popup's model made by the launch's factories closes the popup the program shows: the factories
// and the launch share one navigation state.
TEST_F(CompositionTest, APopupModelOfTheLaunchsFactoriesClosesThePopupTheProgramShows)
{
    assemble();
    AppLaunch launch(container);
    ViewManager& viewManager = launch.viewManager();
    viewManager.present(AccountPopups::signIn(), true);
    ASSERT_TRUE(viewManager.currentPopup());

    const std::unique_ptr<SignInViewModel> signIn = launch.featureFactories().auth->makeSignInViewModel();
    Q_EMIT signIn->finished();
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewManager.currentPopup());
}

// Building the graph connects nothing: the observers are added by the launch's wiring step alone.
TEST_F(CompositionTest, BuildingTheGraphAddsNoObserverUntilTheWiringStep)
{
    assemble();
    container.resolve<StartUpHandler>();
    container.resolve<AnalyticsLifecycleObserver>();
    AuthService& auth = container.resolve<AuthService>();
    EXPECT_TRUE(auth.observers().isEmpty());

    AppLaunch launch(container);
    EXPECT_EQ(auth.observers().size(), 3);
}

// No screen asks for the presenters: the launch builds them, so a session running when the program
// stopped, restored by the start-up work with no window open, knocks when a blocked application starts.
TEST_F(CompositionTest, ARunningSessionRestoredAtStartKnocksWithoutAWindow)
{
    {
        DependencyContainer before;
        SessionService& sessions = startChatsSession(before, false);
        ASSERT_TRUE(sessions.activeSession());
    }

    assemble();
    AppLaunch launch(container);
    test::run(launch.start());
    ASSERT_TRUE(launch.hasStarted());
    ASSERT_TRUE(container.resolve<SessionService>().activeSession())
        << "the running session was not restored";

    auto& host = dynamic_cast<fakes::FakePanelHost&>(container.resolve<FloatingPanelHost>());
    auto& workspace = dynamic_cast<platform::FakeWorkspace&>(container.resolve<platform::Workspace>());
    workspace.launch({ QStringLiteral("chat"), QStringLiteral("Chat"), 40, true });
    ASSERT_NE(host.knockWindow, nullptr) << "the blocked launch knocked nowhere";
    EXPECT_TRUE(host.knockWindow->isOnScreen());
}

// The presenters hear the very services the pages drive: a session started on the sessions factory's
// service plays the lock-on scene, a blocked launch knocks on the knock panel, its end plays the unlock
// scene and queues the session-ended popup; a heads-up of the time-limit pages' service shows.
TEST_F(CompositionTest, PresentersShowTheEventsOfThePagesServices)
{
    assemble();
    AppLaunch launch(container);
    auto& host = dynamic_cast<fakes::FakePanelHost&>(container.resolve<FloatingPanelHost>());
    auto& workspace = dynamic_cast<platform::FakeWorkspace&>(container.resolve<platform::Workspace>());
    container.resolve<PersistenceService>().loadContainerIfNeeded();
    SessionService& sessions = container.resolve<SessionService>();
    sessions.load();

    const AppGroup chats = chatsGroup();
    sessions.start(chats, AppGroup::emptyPreset(chats.createdAt), 25, false, std::nullopt);
    ASSERT_NE(host.overlayWindow, nullptr);
    EXPECT_TRUE(host.overlayWindow->isOnScreen());
    ASSERT_TRUE(host.overlayWindow->scene);

    workspace.launch({ QStringLiteral("chat"), QStringLiteral("Chat"), 40, true });
    ASSERT_NE(host.knockWindow, nullptr) << "the blocked launch knocked nowhere";
    EXPECT_TRUE(host.knockWindow->isOnScreen());
    EXPECT_EQ(workspace.hideRequests.size(), 1);

    dynamic_cast<ManualClock&>(container.resolve<Clock>()).advance(6 * 60);
    sessions.endEarly();
    EXPECT_EQ(host.overlaysMade, 1) << "the unlock scene reuses the overlay";
    ASSERT_TRUE(launch.viewManager().currentPopup());
    EXPECT_EQ(launch.viewManager().currentPopup()->route(), SessionsPopups::Id::sessionEnded);

    TimeLimitService& limits = container.resolve<TimeLimitService>();
    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = chats.id;
    Q_EMIT limits.headsUp(limit, 5);
    ASSERT_NE(host.headsUpWindow, nullptr);
    EXPECT_TRUE(host.headsUpWindow->isOnScreen());
}

// A strict session running when the program stopped is restored and enforced at the next start even
// when the data folder takes no writes (here a read-only mount, which rights cannot stand for when
// the tests run as root); saves then say why they fail.
TEST_F(CompositionTest, AStoreThatCannotBeWrittenStillRestoresAndEnforcesTheRunningStrictSession)
{
    QUuid running;
    {
        DependencyContainer before;
        SessionService& sessions = startChatsSession(before, true);
        ASSERT_TRUE(sessions.activeSession());
        running = sessions.activeSession()->id;
    }

    assemble();
    container.registerType<PersistenceContainerFactory>([this](DependencyContainer&) {
        auto factory = std::make_unique<StoreContainerFactory>(QStringLiteral("Tarnwick_Mac"),
            QStringLiteral("tarnwick_mac_data"), options().dataFolder, true, false);
        factory->setDiskAccess({ [](const QString&) {
                                    throw FileSystemError(QStringLiteral("Couldn't create the folder"),
                                        QStringLiteral("data"), QStringLiteral("read-only"), EROFS);
                                },
            [](const QString&) { return false; } });
        return factory;
    });
    AppLaunch launch(container);
    auto& workspace = dynamic_cast<platform::FakeWorkspace&>(container.resolve<platform::Workspace>());
    PersistenceService& store = container.resolve<PersistenceService>();
    ASSERT_NO_THROW(store.loadContainerIfNeeded()) << "an unwritable store stopped the start";
    SessionService& sessions = container.resolve<SessionService>();
    sessions.load();

    ASSERT_TRUE(sessions.activeSession()) << "the running session was not restored";
    EXPECT_EQ(sessions.activeSession()->id, running);
    EXPECT_TRUE(sessions.activeSession()->isStrict);
    workspace.launch({ QStringLiteral("chat"), QStringLiteral("Chat"), 40, true });
    EXPECT_EQ(workspace.hideRequests.size() + workspace.terminateRequests.size(), 1)
        << "the restored session blocks nothing";
    EXPECT_ANY_THROW(sessions.endEarly());
    EXPECT_TRUE(sessions.activeSession());

    EXPECT_EQ(store.writeProblem(), StoreWriteProblem::readOnly);
    try {
        test::run(store.saveAppMetadata(Account { QUuid::createUuid(), QStringLiteral("ana"),
            QStringLiteral("ana@example.com"), QStringLiteral("x") }));
        ADD_FAILURE() << "a save to a read-only store passed for done";
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Changes can't be saved: the data folder is read-only."));
    }
}

TEST_F(CompositionTest, AccountObserversAreToldInTheOrderStoreStartUpThenAnalytics)
{
    assemble();
    AppLaunch launch(container);

    // The social services are reset by the start-up handler before its bootstrap loads them; as
    // observers of their own, told after the bootstrap, they would throw the loaded friends away.
    const std::vector<AuthStateObserver*> expected { &container.resolve<StoreOwnership>(),
        &container.resolve<StartUpHandler>(), &container.resolve<AnalyticsLifecycleObserver>() };
    const QList<AuthStateObserver*>& observers = container.resolve<AuthService>().observers();
    EXPECT_EQ(std::vector<AuthStateObserver*>(observers.begin(), observers.end()), expected);
}

TEST_F(CompositionTest, EachAccountModelIsItsOwnOverTheSameServices)
{
    assemble();
    AppLaunch launch(container);
    const AuthViewModelFactory& factory = *launch.featureFactories().auth;

    const std::unique_ptr<AccountViewModel> other = factory.makeAccountViewModel();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other.get(), &launch.contentViewModel().accountViewModel());
    // The tray window reads models of its own: no page's model is made before its page is shown.
    const ContentViewModel& content = launch.contentViewModel();
    EXPECT_EQ(content.pageModels()->find(sessionsPageId), nullptr);
    EXPECT_EQ(content.pageModels()->find(timeLimitsPageId), nullptr);

    // The tile follows the navigation state it was built over.
    other->openSettings();
    EXPECT_EQ(launch.viewManager().currentPage(), AppPage::settings);
}

TEST_F(CompositionTest, BuildingTheLaunchObjectsTouchesNoStoredData)
{
    assemble();
    AppLaunch launch(container);

    EXPECT_FALSE(QFile::exists(options().dataFolder + QStringLiteral("/tarnwick_mac_data.sqlite")));
    EXPECT_FALSE(launch.hasStarted());
}

// The settings factory as the program wires it: the notifications section has its services, and the
// calendar service (it opens the calendar store) is built only once the general section is made.
TEST_F(CompositionTest, TheSettingsFactoryHasNotificationsAndReachesTheCalendarOnlyForTheGeneralSection)
{
    assemble();
    const FeatureFactories factories = makeFeatureFactories(container);
    ASSERT_NE(factories.settings, nullptr);
    EXPECT_NE(factories.settings->makeNotifications(), nullptr);
    EXPECT_FALSE(container.isBuilt<CalendarEventService>());

    const std::unique_ptr<GeneralSettingsViewModel> general = factories.settings->makeGeneral();
    EXPECT_TRUE(container.isBuilt<CalendarEventService>());
    EXPECT_TRUE(general->state().calendar.has_value());
}

// Invite addresses handed over in a burst leave one invite popup, the latest, not one each.
TEST_F(CompositionTest, InviteAddressesShareOnePopup)
{
    assemble();
    AppLaunch launch(container);
    for (int i = 0; i < 100; ++i) {
        const QString kind = i % 2 ? QStringLiteral("locker-invite") : QStringLiteral("friend-invite");
        launch.handleUrl(QUrl(QStringLiteral("tarnwick-mac://%1?code=C%2").arg(kind).arg(i % 60)));
    }
    const ViewManager& views = launch.viewManager();
    ASSERT_TRUE(views.currentPopup());
    EXPECT_EQ(views.currentPopup()->id(), QStringLiteral("add-friend-C0"));
    ASSERT_EQ(views.popupStack().size(), 1u);
    const QString waiting = views.popupStack().front().id();
    EXPECT_TRUE(
        waiting.startsWith(QStringLiteral("join-locker-")) && waiting.endsWith(QStringLiteral("=C39")))
        << qPrintable(waiting);
}

TEST_F(CompositionTest, WithoutABackendTheAccountIsUnavailableAndNothingIsQueuedForSending)
{
    localOnly = true;
    assemble();
    AppLaunch launch(container);
    const FeatureFlags& flags = container.resolve<FeatureFlags>();
    EXPECT_FALSE(flags.accountServiceConfigured);
    EXPECT_FALSE(flags.remoteAnalyticsEnabled);
    EXPECT_FALSE(flags.sessionHistorySyncEnabled);
    EXPECT_EQ(launch.contentViewModel().accountViewModel().state().account, AccountSnapshot::unavailable());

    container.resolve<AnalyticsHub>().trackAnalyticsError(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_FALSE(QFileInfo::exists(options().dataFolder + QStringLiteral("/Analytics")));

    // The local features stand on their own.
    container.resolve<PersistenceService>().loadContainerIfNeeded();
    SessionService& sessions = container.resolve<SessionService>();
    sessions.load();
    sessions.start(
        chatsGroup(), AppGroup::emptyPreset(container.resolve<Clock>().now()), 25, false, std::nullopt);
    const ContentViewModel& content = launch.contentViewModel();
    const std::unique_ptr<SessionsViewModel> page
        = launch.featureFactories().sessions->makeSessionsViewModel(content.ticks());
    EXPECT_TRUE(page->state().activeSession);
}

// A sign-in callback handed to the program reaches the account service only where one is configured.
TEST_F(CompositionTest, ASignInCallbackIsIgnoredWithoutABackend)
{
    for (const bool withoutBackend : { false, true }) {
        SCOPED_TRACE(withoutBackend ? "local only" : "with a backend");
        DependencyContainer fresh;
        localOnly = withoutBackend;
        AppAssembler::assemble(fresh, options());
        registerFakePlatform(fresh, path(QStringLiteral("config")));
        testing::FakeAuthRepository* repository = nullptr;
        fresh.registerType<AuthRepository>([&repository](DependencyContainer&) {
            auto made = std::make_unique<testing::FakeAuthRepository>();
            repository = made.get();
            return made;
        });
        AppLaunch launch(fresh);
        launch.handleUrl(SignInViewModel::authCallbackURL);
        QCoreApplication::processEvents();
        const bool reached = repository
            && !repository->calls.filter(QRegularExpression(QStringLiteral("^handleCallbackURL"))).isEmpty();
        EXPECT_EQ(reached, !withoutBackend);
    }
}

struct PreferenceCase
{
    const char* name;
    QVariant appTheme; // invalid: absent
    QVariant language; // invalid: absent
    AppearanceChoice appearance;
    std::optional<AppLanguage> language_; // absent: the desktop's language
};

class PreferenceDefaults : public CompositionTest, public ::testing::WithParamInterface<PreferenceCase>
{
};

TEST_P(PreferenceDefaults, StoredValuesOrTheirDefaults)
{
    const PreferenceCase& c = GetParam();
    {
        Settings settings(options().settingsFile);
        if (c.appTheme.isValid())
            settings.setValue(QStringLiteral("appTheme"), c.appTheme);
        if (c.language.isValid())
            settings.setValue(QStringLiteral("language"), c.language);
        settings.sync();
    }
    assemble();
    const AppPreferences& preferences = container.resolve<AppPreferences>();
    EXPECT_EQ(preferences.appearance(), c.appearance);
    EXPECT_EQ(preferences.language(), c.language_.value_or(currentAppLanguage()));
}

INSTANTIATE_TEST_SUITE_P(Composition, PreferenceDefaults,
    ::testing::Values(PreferenceCase { "absent", {}, {}, AppearanceChoice::system, std::nullopt },
        PreferenceCase { "dark", QStringLiteral("dark"), QStringLiteral("es-419"), AppearanceChoice::dark,
            AppLanguage::esLatin },
        PreferenceCase { "light", QStringLiteral("light"), QStringLiteral("en"), AppearanceChoice::light,
            AppLanguage::en },
        PreferenceCase { "unknown", QStringLiteral("blue"), QStringLiteral("fr"), AppearanceChoice::system,
            std::nullopt }),
    [](const ::testing::TestParamInfo<PreferenceCase>& info) { return std::string(info.param.name); });

// The container on its own.
struct Recorder
{
    std::vector<std::string>& log;
    std::string name;
    ~Recorder() { log.push_back(name); }
};
struct First : Recorder
{
};
struct Second : Recorder
{
};
struct Third : Recorder
{
};

TEST(DependencyContainerTest, BuildsOnFirstRequestAndDestroysInReverseOrderOfBuilding)
{
    std::vector<std::string> destroyed;
    int builds = 0;
    {
        DependencyContainer c;
        c.registerType<Third>([&](DependencyContainer& c) {
            ++builds;
            c.resolve<Second>();
            return std::make_unique<Third>(Third { { destroyed, "third" } });
        });
        c.registerType<Second>([&](DependencyContainer& c) {
            ++builds;
            c.resolve<First>();
            return std::make_unique<Second>(Second { { destroyed, "second" } });
        });
        c.registerType<First>([&](DependencyContainer&) {
            ++builds;
            return std::make_unique<First>(First { { destroyed, "first" } });
        });
        EXPECT_FALSE(c.isBuilt<First>());

        Third& third = c.resolve<Third>();
        EXPECT_EQ(&c.resolve<Third>(), &third);
        EXPECT_EQ(builds, 3);
        EXPECT_TRUE(c.isBuilt<First>());
        EXPECT_EQ(c.tryResolve<std::string>(), nullptr);
    }
    // Temporaries of the factories are destroyed as they go; the owned instances last, newest first.
    const std::vector<std::string> owned(destroyed.end() - 3, destroyed.end());
    EXPECT_EQ(owned, (std::vector<std::string> { "third", "second", "first" }));
}

TEST(DependencyContainerTest, ALaterRegistrationReplacesOneNotYetBuilt)
{
    DependencyContainer c;
    c.registerType<int>([](DependencyContainer&) { return std::make_unique<int>(1); });
    c.registerType<int>([](DependencyContainer&) { return std::make_unique<int>(2); });
    EXPECT_EQ(c.resolve<int>(), 2);
}

TEST(DependencyContainerDeathTest, AMissingRegistrationStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DependencyContainer c;
    EXPECT_DEATH(c.resolve<double>(), "no registration");
}

} // namespace
} // namespace tarnwick
