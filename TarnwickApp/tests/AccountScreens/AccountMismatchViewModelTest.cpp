/*
 * Drives the model behind the account mismatch popup, from either choice through the store or
 * sign-out work to the popup that follows. The fixture gathers store calls, popup changes and the
 * working flag in one list, so the tests can compare whole sequences. Actions are run to their end
 * as tasks, or started through the button methods while the fake backend holds the sign-out
 * midway. Popups change through queued events and, when one replaces another, navigation timers,
 * so these must be run before the list is complete.
 */
#include "TarnwickApp/Account/AccountMismatchViewModel.h"

#include "AccountScreensHarness.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickAuth/PersistenceService.h"

#include <gtest/gtest.h>

namespace tarnwick::accountscreens {
namespace {

// Bob signed in on a Mac whose data is Alice's; the mismatch popup is on screen. One log holds, in
// order, the store's work, the services' reloads, the popup on screen ("popup <id>", "popup -") and
// the model's working flag.
class AccountMismatchViewModelTest : public AuthServiceHarness
{
protected:
    AccountMismatchViewModelTest()
    {
        persistence.loadContainerIfNeeded();
        signInAs(bobId);
        viewManager.present(AccountPopups::accountMismatch(alice, bob));
        model = std::make_unique<AccountMismatchViewModel>(alice, bob, migrate, *service, viewManager);
        QObject::connect(&viewManager, &ViewManager::currentPopupChanged, [this] {
            const auto& popup = viewManager.currentPopup();
            log.calls << (popup ? QStringLiteral("popup ") + popup->id() : QStringLiteral("popup -"));
        });
        // arg() formats the bool as a number, which gives "working 1" and "working 0".
        QObject::connect(model.get(), &AccountMismatchViewModel::isWorkingChanged,
            [this](bool working) { log.calls << QStringLiteral("working %1").arg(working); });
        // Cleared last, so the entries caused by this setup do not show up in the sequences the
        // tests expect.
        log.calls.clear();
    }

    // Lets a replacing popup's transition run to its end.
    void finishTransition()
    {
        // The order matters: queued work is delivered first so that the transition can set its
        // timers, the timers are then fired by hand instead of waited for, and the last turn
        // delivers what they queued.
        test::processEvents();
        test::processEvents();
        world.navigationTimers.fireAll();
        test::processEvents();
    }

    const Account alice = accountOf(aliceId, QStringLiteral("Alice"));
    const Account bob = accountOf(bobId, QStringLiteral("Bob"));
    // This and the references below are short names for parts of the world, which belongs to the
    // base class and is therefore built before they bind.
    fakes::ShellCallLog& log = world.storeLog;
    PersistenceService& persistence = world.persistence;
    fakes::RecordingStoreFactory& storeFactory = world.storeFactory;
    MigrateAccountUseCase& migrate = world.migrate;
    ViewManager& viewManager = world.viewManager;
    // Held by pointer because it is created only after Bob is signed in and the popup is up, and
    // because a test destroys it in the middle of an action.
    std::unique_ptr<AccountMismatchViewModel> model;
};

TEST_F(AccountMismatchViewModelTest, UsingTheNewAccountWipesTheStoreForItThenClosesAndShowsTheNextPopup)
{
    // The mismatch popup is already on screen, so this one waits behind it and comes up when it
    // closes.
    viewManager.present(SocialPopups::inviteFriend());
    log.calls.clear();
    test::run(model->useNewAccount());
    test::processEvents(); // the popup closes from the event loop, after the model is done
    // The store is destroyed, reopened and given to Bob before the first reload, so no service
    // reads Alice's data again. The working flag drops before the popup closes.
    EXPECT_EQ(log.calls,
        (QStringList { QStringLiteral("working 1"), QStringLiteral("store.destroy"),
            QStringLiteral("store.open"), QStringLiteral("store.owner Bob"), QStringLiteral("appGroups.load"),
            QStringLiteral("sessions.load"), QStringLiteral("schedules.load"), QStringLiteral("berries.load"),
            QStringLiteral("timeLimits.load"), QStringLiteral("working 0"), QStringLiteral("popup -"),
            QStringLiteral("popup invite-friend") }));
    EXPECT_EQ(service->accountId(), bobId); // still signed in with the new account
    EXPECT_TRUE(auth.calls.isEmpty());
}

TEST_F(AccountMismatchViewModelTest, AFailedWipeReplacesThePopupWithTheErrorAndReloadsNothing)
{
    // The list below stops the store's work at "store.destroy": with the wipe refused, nothing is
    // reopened, given a new owner or reloaded.
    storeFactory.made.back()->failDestroy = true;
    test::run(model->useNewAccount());
    EXPECT_FALSE(model->isWorking());
    finishTransition();
    EXPECT_EQ(log.calls,
        (QStringList { QStringLiteral("working 1"), QStringLiteral("store.destroy"),
            QStringLiteral("working 0"), QStringLiteral("popup -"), QStringLiteral("popup error-sheet") }));
    ASSERT_TRUE(viewManager.currentPopup());
    EXPECT_EQ(viewManager.currentPopup()->route(), AppPopup::errorSheetRoute);
    EXPECT_NE(viewManager.currentPopup()->error(), nullptr);
    EXPECT_TRUE(viewManager.popupStack().empty()); // the mismatch popup does not come back
}

TEST_F(AccountMismatchViewModelTest, KeepingTheOldAccountSignsOutThenBringsTheSignInPopupInPlaceOfTheNextOne)
{
    viewManager.present(SocialPopups::inviteFriend());
    log.calls.clear();
    test::run(model->keepOldAccount());
    EXPECT_EQ(auth.calls, QStringList { QStringLiteral("signOut") });
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_FALSE(model->isWorking());
    finishTransition();
    // The waiting popup comes up briefly when the mismatch popup closes and is then replaced,
    // hence two "popup -" entries. There is no store entry, so Alice's data stays as it was.
    EXPECT_EQ(log.calls,
        (QStringList { QStringLiteral("working 1"), QStringLiteral("working 0"), QStringLiteral("popup -"),
            QStringLiteral("popup invite-friend"), QStringLiteral("popup -"),
            QStringLiteral("popup sign-in") }));
    EXPECT_EQ(viewManager.currentPopup()->id(), QStringLiteral("sign-in"));
}

TEST_F(AccountMismatchViewModelTest, KeepingTheOldAccountWithNothingWaitingShowsSignInAtOnce)
{
    test::run(model->keepOldAccount());
    test::processEvents(); // the popup closes from the event loop, after the model is done
    // With no popup to replace there is only one "popup -", and no timers have to be fired.
    EXPECT_EQ(log.calls,
        (QStringList { QStringLiteral("working 1"), QStringLiteral("working 0"), QStringLiteral("popup -"),
            QStringLiteral("popup sign-in") }));
}

TEST_F(AccountMismatchViewModelTest, AFailedSignOutShowsTheErrorAndTheNewAccountStaysSignedIn)
{
    auth.failNext(
        QStringLiteral("signOut"), std::make_exception_ptr(AuthError::of(AuthError::Kind::rateLimited)));
    test::run(model->keepOldAccount());
    EXPECT_FALSE(model->isWorking());
    finishTransition();
    EXPECT_EQ(log.calls,
        (QStringList { QStringLiteral("working 1"), QStringLiteral("working 0"), QStringLiteral("popup -"),
            QStringLiteral("popup error-sheet") }));
    EXPECT_EQ(service->accountId(), bobId);
}

TEST_F(AccountMismatchViewModelTest, TheButtonsStartNothingWhileAnActionRuns)
{
    // Holding the sign-out keeps the first action running while the other buttons are pressed. One
    // "signOut" call shows that the second press was ignored, and the absent "store.destroy" shows
    // the same for the other button.
    auth.holdSignOut = true;
    model->chooseOldAccount();
    EXPECT_TRUE(model->isWorking());
    model->chooseOldAccount();
    model->chooseNewAccount();
    EXPECT_EQ(auth.calls, QStringList { QStringLiteral("signOut") });
    EXPECT_FALSE(log.calls.contains(QStringLiteral("store.destroy")));
    auth.signOutGate.open();
    test::processEvents();
    test::processEvents();
    EXPECT_FALSE(model->isWorking());
    EXPECT_EQ(viewManager.currentPopup()->id(), QStringLiteral("sign-in"));
}

TEST_F(AccountMismatchViewModelTest, APopupClosedWhileTheActionRunsStillNavigates)
{
    auth.holdSignOut = true;
    model->chooseOldAccount();
    // The model goes away while its sign-out is held, so whatever runs after the gate opens cannot
    // rely on the model's members. The sign-in popup must still appear.
    model.reset();
    auth.signOutGate.open();
    test::processEvents();
    test::processEvents();
    EXPECT_EQ(viewManager.currentPopup()->id(), QStringLiteral("sign-in"));
}

} // namespace
} // namespace tarnwick::accountscreens
