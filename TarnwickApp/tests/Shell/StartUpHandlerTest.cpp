/*
 * Runs start-up, the sign-in bootstrap, the account migration and the service adapters over fakes
 * that write their calls into one shared log. Tests act on the handler, then take the log and
 * compare it as a list, which checks order as well as content. Start-up goes from network to
 * store, to the loads, to the account state; later account events reset the services or run the
 * bootstrap. Popups go to a real ViewManager on manual timers, so replacing one takes a turn of
 * the event loop and then a fired timer before the next is seen.
 */
#include "TarnwickApp/Shell/StartUpHandler.h"

#include "Platform/testing/FakeApplicationActivity.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "TestSupport/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace fakes;

// Rethrowing is how the message inside an exception_ptr is reached. The pointer must not be null,
// and something that is not a std::exception passes through to the caller.
QString what(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Holds the fakes the handler works on. GoogleTest builds a fresh fixture for each test, so
// settings, log and popups start empty.
class StartUpTest : public ::testing::Test
{
protected:
    StartUpTest()
    {
        // Built in the constructor body, when the members it works on exist. The history sync and
        // the sign-in popup are passed as functions, and the last argument collects the reported
        // errors as text.
        handler = std::make_unique<StartUpHandler>(
            StartUpHandler::Collaborators { auth, network, friends, notificationPreferences, lockers,
                appGroups, sessions, schedules, berries, timeLimits, [this] { return history.syncPending(); },
                persistence, ownership, views, activity, settings, [] { return AccountPopups::signIn(); } },
            [this](const std::exception_ptr& error) { logged.append(what(error)); });
    }

    // Empties the log as it returns it, so each check covers just the calls made since the
    // previous one.
    QStringList takeCalls()
    {
        QStringList calls = log.calls;
        log.calls.clear();
        return calls;
    }

    // Empty text stands for no popup, which keeps comparisons free of optional handling.
    QString currentPopup() const { return views.currentPopup() ? views.currentPopup()->id() : QString(); }

    // Declared ahead of the fakes that are constructed with it, because members are built in this
    // order.
    ShellCallLog log;
    // Comes before the settings that keep their file in it, so the directory is also removed after
    // they are gone.
    QTemporaryDir dir;
    Settings settings { dir.filePath(QStringLiteral("settings.ini")) };
    FakeAccountState auth { log };
    FakeNetworkMonitor network { log };
    FakeInitiallyLoadedService friends { log, QStringLiteral("friends") };
    FakeAccountScopedService notificationPreferences { log, QStringLiteral("notificationPreferences") };
    FakeInitiallyLoadedService lockers { log, QStringLiteral("lockers") };
    FakeLoadable appGroups { log, QStringLiteral("appGroups") };
    FakeLoadable sessions { log, QStringLiteral("sessions") };
    FakeLoadable schedules { log, QStringLiteral("schedules") };
    FakeLoadable berries { log, QStringLiteral("berries") };
    FakeLoadable timeLimits { log, QStringLiteral("timeLimits") };
    RecordingHistorySync history { log };
    // Has to exist before the persistence service below, which is constructed from it.
    std::shared_ptr<RecordingStoreFactory> storeFactory = std::make_shared<RecordingStoreFactory>(log);
    PersistenceService persistence { *storeFactory };
    FakeStoreOwnership ownership;
    ManualTimerFactory timers;
    // Runs without an analytics hub. The timers are fired by hand, so a popup transition takes no
    // real time.
    ViewManager views { nullptr, timers };
    platform::FakeApplicationActivity activity;
    // Messages of the errors that the handler reported without showing them.
    QStringList logged;
    // Declared last and so destroyed first, while the fakes it uses are still alive.
    std::unique_ptr<StartUpHandler> handler;
};

} // namespace

TEST_F(StartUpTest, LoadsInOrderThenFollowsTheAccount)
{
    test::run(handler->start());
    // The store opens before the first load that needs it, and the account is listened to only
    // after the last load. Moving a step in start() breaks this list on purpose.
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("network.start"), QStringLiteral("store.open"),
            QStringLiteral("appGroups.load"), QStringLiteral("berries.load"), QStringLiteral("sessions.load"),
            QStringLiteral("schedules.load"), QStringLiteral("timeLimits.load"),
            QStringLiteral("auth.startListening"), QStringLiteral("auth.waitForInitialState") }));
    // Signed out, but the onboarding was never finished: no prompt.
    EXPECT_FALSE(views.currentPopup());
}

TEST_F(StartUpTest, AStoreThatCannotLoadStopsStartUpWithTheFullScreenError)
{
    // Makes the next opening of the store fail.
    storeFactory->failNext = true;
    // Onboarding is finished and nobody is signed in, so a start that carried on would ask for
    // sign-in. The error has to be what shows instead.
    settings.set(ShellSettings::hasCompletedOnboarding, true);
    test::run(handler->start());

    // Nothing follows the failed opening: no loads and no listening to the account.
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("network.start"), QStringLiteral("store.open") }));
    ASSERT_TRUE(views.fullScreenPopup());
    EXPECT_EQ(what(views.fullScreenPopup()->error()), QStringLiteral("store"));

    // No session restore is wired for this run.
    activity.becomeActive();
    test::processEvents();
    EXPECT_TRUE(takeCalls().isEmpty());
}

TEST_F(StartUpTest, ASignedOutUserWhoFinishedOnboardingIsAskedToSignInInPlaceOfAnyPopup)
{
    settings.set(ShellSettings::hasCompletedOnboarding, true);
    // Keeps start() suspended at its wait for the first account state until the test releases it.
    auth.holdInitialState = true;
    // Something is already on screen, so the sign-in prompt has to replace it and not just be
    // shown.
    views.present(SessionsPopups::startSession());

    // The task is kept in a variable because it stays unfinished across the next steps.
    QCoro::Task<> running = handler->start();
    EXPECT_FALSE(running.isReady());
    // The activation restore is wired only once the first state is known.
    activity.becomeActive();
    test::processEvents();
    EXPECT_FALSE(takeCalls().contains(QStringLiteral("auth.restoreSession")));

    auth.resolveInitialState();
    ASSERT_TRUE(test::spinUntil([&] { return running.isReady(); }));
    // The order matters: the event loop closes the old popup and starts the transition, then the
    // timer shows the next one.
    test::processEvents();
    timers.fireAll();
    EXPECT_EQ(currentPopup(), QStringLiteral("sign-in"));
}

TEST_F(StartUpTest, NoSignInPromptWhenSignedIn)
{
    settings.set(ShellSettings::hasCompletedOnboarding, true);
    // The prompt needs two things, finished onboarding and no signed-in user. Here the second is
    // missing.
    auth.signedIn = true;
    test::run(handler->start());
    EXPECT_FALSE(views.currentPopup());
}

TEST_F(StartUpTest, EachActivationRestoresTheSessionAndAFailureShowsTheErrorSheet)
{
    test::run(handler->start());
    // Drops the start-up calls, leaving just what the activations cause.
    takeCalls();
    // One failure for two activations: the first restore fails, the second goes through.
    auth.restoreFailures = 1;
    activity.becomeActive();
    activity.becomeActive();
    test::processEvents();
    // Two activations in a row are not merged, and the first one failing does not stop the second.
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("auth.restoreSession"), QStringLiteral("auth.restoreSession") }));
    ASSERT_TRUE(views.sheetPopup());
    EXPECT_EQ(views.sheetPopup()->id(), QStringLiteral("error-sheet"));
    EXPECT_EQ(what(views.sheetPopup()->error()), QStringLiteral("suspended"));
}

TEST_F(StartUpTest, TheBootstrapRunsOncePerSignInAndOnlyForAnOwnedStore)
{
    // Store of another account: reset only.
    test::run(handler->didSignIn(QUuid::createUuid()));
    test::run(handler->didAuthenticate(QUuid()));
    // One set of resets for two calls: didAuthenticate adds nothing while the store belongs to
    // someone else.
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("friends.reset"), QStringLiteral("notificationPreferences.reset"),
            QStringLiteral("lockers.reset") }));
    EXPECT_FALSE(handler->hasCompletedSignedInBootstrap());

    // Ownership settled during authentication: the bootstrap runs there, once.
    ownership.owned = true;
    // Called twice, yet the list below holds one bootstrap; the completed flag stops the second.
    // There are no resets either, as those belong to signing in and out.
    test::run(handler->didAuthenticate(QUuid()));
    test::run(handler->didAuthenticate(QUuid()));
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("friends.loadInitial"), QStringLiteral("lockers.loadInitial"),
            QStringLiteral("history.syncPending") }));
    EXPECT_TRUE(handler->hasCompletedSignedInBootstrap());

    // Sign-out resets and clears the flag; the next sign-in to an owned store bootstraps again.
    test::run(handler->didSignOut());
    EXPECT_FALSE(handler->hasCompletedSignedInBootstrap());
    test::run(handler->didSignIn(QUuid::createUuid()));
    test::run(handler->didAuthenticate(QUuid()));
    // The first three resets come from the sign-out, the next three from the sign-in, and the
    // loads from that same sign-in. The authentication after it finds the bootstrap done and adds
    // nothing.
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("friends.reset"), QStringLiteral("notificationPreferences.reset"),
            QStringLiteral("lockers.reset"), QStringLiteral("friends.reset"),
            QStringLiteral("notificationPreferences.reset"), QStringLiteral("lockers.reset"),
            QStringLiteral("friends.loadInitial"), QStringLiteral("lockers.loadInitial"),
            QStringLiteral("history.syncPending") }));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(StartUpTest, AFailedBootstrapIsReportedAndTriedAgainOnTheNextAuthentication)
{
    ownership.owned = true;
    // The friends load fails once and then works again.
    friends.failures = 1;
    test::run(handler->didSignIn(QUuid::createUuid()));
    takeCalls();
    EXPECT_EQ(logged, QStringList { QStringLiteral("friends") });
    // The flag stays down after a failure, which is what lets the next authentication try again.
    EXPECT_FALSE(handler->hasCompletedSignedInBootstrap());
    // A failing friends load does not keep the lockers from loading.
    EXPECT_TRUE(lockers.loaded);

    test::run(handler->didAuthenticate(QUuid()));
    // Lockers were loaded already; the sync runs again.
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("friends.loadInitial"), QStringLiteral("history.syncPending") }));
    EXPECT_TRUE(handler->hasCompletedSignedInBootstrap());

    // Both loads failing: the locker error is the one reported.
    logged.clear();
    // Signing in resets the services first, so both are loaded anew and both can fail.
    friends.failures = 1;
    lockers.failures = 1;
    test::run(handler->didSignIn(QUuid::createUuid()));
    // A single error is logged for the two failures.
    EXPECT_EQ(logged, QStringList { QStringLiteral("lockers") });
}

TEST_F(StartUpTest, ABootstrapThatEndsAfterTheAccountChangedDoesNotCountForTheNewOne)
{
    ownership.owned = true;
    // Holds the friends load open, so the bootstrap is still running when the account changes.
    ShellGate gate;
    friends.gate = &gate;
    QCoro::Task<> first = handler->didSignIn(QUuid::createUuid());
    EXPECT_FALSE(first.isReady());

    test::run(handler->didSignOut());
    // With no ownership the second sign-in runs no bootstrap, so the flag could be raised only by
    // the old run.
    ownership.owned = false;
    test::run(handler->didSignIn(QUuid::createUuid())); // a store of another account: no bootstrap
    gate.open();
    ASSERT_TRUE(test::spinUntil([&] { return first.isReady(); }));
    // The first run finishes late, for an account that has since signed out, and must not mark the
    // new one as loaded.
    EXPECT_FALSE(handler->hasCompletedSignedInBootstrap());
}

TEST_F(StartUpTest, AnAuthenticationFailureShowsTheErrorSheet)
{
    // An open popup has to give way to the error.
    views.present(SessionsPopups::startSession());
    test::run(handler->didFailAuthentication(
        AuthError::accountLoadFailed(std::make_exception_ptr(std::runtime_error("x")))));
    test::processEvents();
    timers.fireAll();
    EXPECT_EQ(currentPopup(), QStringLiteral("error-sheet"));
    // The sheet carries the AuthError itself, not the inner exception it was made from.
    EXPECT_THROW(std::rethrow_exception(views.currentPopup()->error()), AuthError);
}

// Adds the migration on top of the same fakes; the start-up handler is present but not used in
// these tests.
class MigrationTest : public StartUpTest
{
protected:
    MigrateAccountUseCase migration { { persistence, appGroups, sessions, schedules, berries, timeLimits,
        ownership } };
    Account newAccount { QUuid::createUuid(), QStringLiteral("ana"), QStringLiteral("ana@example.com"),
        QString() };
};

TEST_F(MigrationTest, WipesTheStoreForTheNewOwnerThenReloadsTheServicesInItsOwnOrder)
{
    // Opens a store first, so that the migration has one to destroy, and then drops that opening
    // from the log.
    persistence.loadContainerIfNeeded();
    takeCalls();
    test::run(migration.execute(newAccount));
    // The new owner is written before the first load. The services then reload with berries after
    // schedules, unlike at start-up, where berries come second.
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("store.destroy"), QStringLiteral("store.open"),
            QStringLiteral("store.owner ana"), QStringLiteral("appGroups.load"),
            QStringLiteral("sessions.load"), QStringLiteral("schedules.load"), QStringLiteral("berries.load"),
            QStringLiteral("timeLimits.load") }));
    // Owned at once, so account-bound work need not wait for the next launch.
    EXPECT_EQ(ownership.reassignedTo, QList<Account> { newAccount });
    EXPECT_TRUE(ownership.isOwnedBySignedInAccount());
}

TEST_F(MigrationTest, AStoreFailureIsPassedOnAndNothingIsReloaded)
{
    // Set before the store is opened, because it applies to the next store made: that one will
    // fail when destroyed.
    storeFactory->failDestroyInNext = true;
    persistence.loadContainerIfNeeded();
    takeCalls();
    EXPECT_THROW(test::run(migration.execute(newAccount)), NamedFailure);
    // The failure ends the migration before a new store is opened, and ownership stays as it was.
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("store.destroy") });
    EXPECT_TRUE(ownership.reassignedTo.isEmpty());
}

TEST_F(MigrationTest, AFailedReloadAfterTheWipeLeavesAnEmptyStoreTheServicesReloadFrom)
{
    persistence.loadContainerIfNeeded();
    takeCalls();
    // Set after the first opening, so it is the reopening after the wipe that fails.
    storeFactory->failNext = true;
    EXPECT_THROW(test::run(migration.execute(newAccount)), NamedFailure);
    // The error still reaches the caller, but first an empty store is opened, given its owner and
    // loaded from, so the services do not keep data from the wiped one.
    EXPECT_EQ(takeCalls(),
        (QStringList { QStringLiteral("store.destroy"), QStringLiteral("store.open"),
            QStringLiteral("store.openEmpty"), QStringLiteral("store.owner ana"),
            QStringLiteral("appGroups.load"), QStringLiteral("sessions.load"),
            QStringLiteral("schedules.load"), QStringLiteral("berries.load"),
            QStringLiteral("timeLimits.load") }));
    // The persistence service has to hold the store made last, the empty one, and ownership moves
    // although the call threw.
    EXPECT_EQ(persistence.container(), storeFactory->made.back());
    EXPECT_EQ(ownership.reassignedTo, QList<Account> { newAccount });
}

} // namespace tarnwick

namespace tarnwick {

// The adapters bind the services by their own operation names; here over fakes with those names.
TEST(ShellSeamAdapters, ForwardToTheServices)
{
    fakes::ShellCallLog log;
    fakes::FakeLoadable appGroups(log, QStringLiteral("appGroups"));
    fakes::FakeInitiallyLoadedService friends(log, QStringLiteral("friends"));
    fakes::FakeAccountState auth(log);
    fakes::FakeStoreOwnership ownership;
    ownership.owned = true;

    LoadableService<fakes::FakeLoadable> loadable(appGroups);
    // Two adapters wrap the same fake, one for loading and one for resetting, so a service can
    // serve both roles.
    InitiallyLoadedServiceAdapter<fakes::FakeInitiallyLoadedService> social(friends);
    AccountScopedServiceAdapter<fakes::FakeInitiallyLoadedService> scoped(friends);
    AccountStateAdapter<fakes::FakeAccountState> account(auth);
    StoreOwnershipAdapter<fakes::FakeStoreOwnership> owner(ownership);

    loadable.load();
    test::run(social.loadInitial());
    scoped.reset();
    account.startAuthStateListening();
    test::run(account.waitForInitialAuthState());
    test::run(account.restoreSession());
    EXPECT_FALSE(account.isSignedIn());
    EXPECT_TRUE(owner.isOwnedBySignedInAccount());
    const Account ana { QUuid::createUuid(), QStringLiteral("ana"), QStringLiteral("ana@example.com"),
        QString() };
    owner.storeWasReassigned(ana);
    EXPECT_EQ(ownership.reassignedTo, QList<Account> { ana });
    // Each forwarded operation appears exactly once and in call order. The two queries and the
    // reassignment leave no entry in this log.
    EXPECT_EQ(log.calls,
        (QStringList { QStringLiteral("appGroups.load"), QStringLiteral("friends.loadInitial"),
            QStringLiteral("friends.reset"), QStringLiteral("auth.startListening"),
            QStringLiteral("auth.waitForInitialState"), QStringLiteral("auth.restoreSession") }));
}

} // namespace tarnwick
