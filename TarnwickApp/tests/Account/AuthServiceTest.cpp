/*
 * Drives AuthService through its public calls and checks the shared log, the fakes' recorded calls
 * and the resulting account. A typical test signs in, sets a failure or the connectivity in a
 * fake, runs one flow to its end and compares the log with an exact order. The log accumulates, so
 * tests of several flows clear it where they need a fresh start. Where a call has to stay pending,
 * a small coroutine starts it and notes its end in a flag.
 */
#include "TarnwickApp/tests/Account/AccountHarness.h"
#include "TarnwickAuth/WalletLinkError.h"

#include <QSignalSpy>

using namespace tarnwick;
using namespace tarnwick::accounttest;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// Turns an error into text a test can compare: the id when the error has one, such as
// "account_suspended", otherwise its message. Null is handled first because rethrowing a null
// pointer is undefined; "no error" then shows up as an ordinary mismatch.
QString idOf(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const NewAppDetailedError& detailed) {
        return detailed.id();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    }
}

class AuthServiceTest : public AuthHarness
{
};

} // namespace

// The order in which the observers and the service's own state hear of each flow.
TEST_F(AuthServiceTest, NotificationOrderOfEachFlow)
{
    // New sign-in: account set, record written, didSignIn, then the load finishes.
    run(service->authStateDidChange(alice));
    // The load counts as finished only after the observers have heard didSignIn, and the initial
    // state resolves last.
    EXPECT_EQ(log,
        (QStringList { QStringLiteral("account Alice"), QStringLiteral("didSignIn AAAAAAAA"),
            QStringLiteral("loading false"), QStringLiteral("resolved") }));
    EXPECT_TRUE(hasSavedAccount());

    // Re-authentication of the same account.
    log.clear();
    // The profile changes between the two reports, so the new name proves that it is fetched again
    // and not reused.
    users.profiles[alice].username = QStringLiteral("Alicia");
    run(service->authStateDidChange(alice));
    // The same id gives didAuthenticate in place of didSignIn, and neither a loading nor a
    // resolved line.
    EXPECT_EQ(
        log, (QStringList { QStringLiteral("account Alicia"), QStringLiteral("didAuthenticate AAAAAAAA") }));

    // Sign-out, then the backend's own report of it.
    log.clear();
    run(service->signOut());
    run(service->didSignOut());
    // By the time the backend reports the sign-out nobody is signed in, so that report adds only
    // didResolveSignedOut and no second didSignOut.
    EXPECT_EQ(log,
        (QStringList { QStringLiteral("willSignOut AAAAAAAA"), QStringLiteral("account -"),
            QStringLiteral("didSignOut"), QStringLiteral("didResolveSignedOut") }));
    EXPECT_FALSE(hasSavedAccount());
    // One event for the two calls together: the backend's report is not tracked again.
    EXPECT_EQ(tracker.events.count(QStringLiteral("signed_out")), 1);
}

TEST_F(AuthServiceTest, FailedLoadWhileReachableSignsOutLocallyAndReportsTheFailure)
{
    signInAs(alice);
    // The entry stays in place, so the second report further down fails in the same way without
    // being set up again.
    users.failures[QStringLiteral("fetchAccount")]
        = std::make_exception_ptr(std::runtime_error("profile gone"));
    run(service->authStateDidChange(bob));
    // The failed load was Bob's, but the account being closed is Alice's, so willSignOut carries
    // her id. The failure reaches the observers only after the sign-out is complete.
    EXPECT_EQ(log,
        (QStringList { QStringLiteral("logError"), QStringLiteral("willSignOut AAAAAAAA"),
            QStringLiteral("account -"), QStringLiteral("didSignOut"),
            QStringLiteral("didFail account_load_failed"), QStringLiteral("loading false") }));
    EXPECT_TRUE(auth.calls.contains(QStringLiteral("signOutLocally")));
    EXPECT_FALSE(hasSavedAccount());

    // With nobody signed in: no willSignOut, and didResolveSignedOut in place of didSignOut.
    log.clear();
    run(service->authStateDidChange(bob));
    EXPECT_EQ(log,
        (QStringList { QStringLiteral("logError"), QStringLiteral("didResolveSignedOut"),
            QStringLiteral("didFail account_load_failed"), QStringLiteral("loading false") }));
}

TEST_F(AuthServiceTest, OfflineFallsBackToTheCachedAccountOfTheSameUserOnly)
{
    network.connected = false;
    saveAccount(accountOf(alice, QStringLiteral("Alice")));
    run(service->authStateDidChange(alice));
    // The initial state resolves before didSignIn here, while an online sign-in logs it last, and
    // no loading line appears.
    EXPECT_EQ(log,
        (QStringList { QStringLiteral("account Alice"), QStringLiteral("resolved"),
            QStringLiteral("didSignIn AAAAAAAA") }));
    EXPECT_TRUE(users.calls.isEmpty()) << "no profile request while offline with a cached account";

    // A cached record of another user is ignored; the failing profile request leaves nobody signed in.
    AuthHarness::log.clear();
    // Bob's report has to start with nobody signed in. Alice's record is saved again afterwards,
    // so that there is a cached record and it belongs to someone else.
    run(service->signOutLocally());
    saveAccount(accountOf(alice, QStringLiteral("Alice")));
    log.clear();
    users.failures[QStringLiteral("fetchAccount")] = std::make_exception_ptr(std::runtime_error("offline"));
    run(service->authStateDidChange(bob));
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_TRUE(service->hasResolvedInitialAuthState());
    // A failure while reachable would also log logError, didResolveSignedOut and didFail; offline
    // only the end of the load shows.
    EXPECT_EQ(log, QStringList { QStringLiteral("loading false") }) << "no observer is told";
}

TEST_F(AuthServiceTest, TemporaryFailureKeepsTheSignedInAccountAndTellsNobody)
{
    signInAs(alice);
    // The network stays up, so this flag alone separates the case from the failed load that signs
    // the user out.
    temporaryErrors = true;
    users.failures[QStringLiteral("fetchAccount")] = std::make_exception_ptr(std::runtime_error("503"));
    run(service->authStateDidChange(alice));
    EXPECT_TRUE(service->isSignedIn());
    // An empty log also means that the error was not logged and no load was announced as finished.
    EXPECT_EQ(log, QStringList {});
}

TEST_F(AuthServiceTest, ASignOutDuringALoadWinsAndTheLateLoadIsDropped)
{
    users.hold = true;
    bool loadDone = false;
    // Running the load to its end here would block on the held fetch, so it is started and left at
    // the gate. The service and the flag are parameters, not captures: a coroutine keeps its
    // parameters in its own frame, while captures would be lost with the temporary lambda.
    [](AuthService& s, bool& done) -> QCoro::Task<> {
        co_await s.authStateDidChange(alice);
        done = true;
    }(*service, loadDone);
    EXPECT_TRUE(service->isLoadingSignedInData());
    // Completes while the fetch is still held, so the load resumes into a service that is already
    // signed out.
    run(service->signOut());
    // Affects later fetches only; opening the gate is what releases the waiting one.
    users.hold = false;
    users.gate.open();
    test::spinUntil([&] { return loadDone; });
    // The checks below mean something only once the late load has really ended.
    ASSERT_TRUE(loadDone);
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_FALSE(service->isLoadingSignedInData());
    EXPECT_FALSE(hasSavedAccount());
    EXPECT_FALSE(log.contains(QStringLiteral("didSignIn AAAAAAAA")));
}

TEST_F(AuthServiceTest, AFailedSignOutTellsTheObserversTheAccountStaysAndFails)
{
    signInAs(alice);
    auth.failNext(QStringLiteral("signOut"), std::make_exception_ptr(std::runtime_error("network down")));
    const auto error = failureOf(service->signOut());
    EXPECT_EQ(idOf(error), u"network down");
    EXPECT_TRUE(service->isSignedIn());
    // willSignOut has already gone out when the backend refuses, so didAuthenticate follows with
    // the same id to tell the observers that the account stays.
    EXPECT_EQ(log,
        (QStringList { QStringLiteral("willSignOut AAAAAAAA"), QStringLiteral("didAuthenticate AAAAAAAA") }));
    // A sign-out is tracked only when it succeeds, so the failed attempt leaves no signed_out
    // event.
    EXPECT_TRUE(tracker.events.isEmpty());
    EXPECT_TRUE(hasSavedAccount());
}

TEST_F(AuthServiceTest, SessionReportsWithoutASession)
{
    // No stored session: resolved, user scope dropped, didResolveSignedOut.
    saveAccount(accountOf(alice, QStringLiteral("Alice")));
    run(service->didSignOut());
    // This is the first report a fresh service gets, which is why "resolved" appears; the sign-out
    // in the flow test above lacks it because the state was already resolved.
    EXPECT_EQ(log, (QStringList { QStringLiteral("resolved"), QStringLiteral("didResolveSignedOut") }));
    EXPECT_FALSE(hasSavedAccount());

    // An unusable stored session while offline keeps the same account.
    signInAs(alice);
    network.connected = false;
    run(service->sessionUnavailable(alice));
    EXPECT_TRUE(service->isSignedIn());
    // ... and clears it while reachable.
    network.connected = true;
    run(service->sessionUnavailable(alice));
    // The log was not cleared between the two reports, so this also proves that the offline one
    // added nothing. Unlike signOut, this path sends no willSignOut.
    EXPECT_EQ(log, (QStringList { QStringLiteral("account -"), QStringLiteral("didSignOut") }));
}

TEST_F(AuthServiceTest, RestoreSessionReportsOnlyASuspendedAccount)
{
    run(service->restoreSession());
    EXPECT_TRUE(auth.calls.isEmpty()) << "signed out: no backend call";

    signInAs(alice);
    auth.failNext(QStringLiteral("validateSession"), std::make_exception_ptr(std::runtime_error("offline")));
    // An ordinary failure is swallowed: the call ends without an error and the account stays.
    EXPECT_EQ(failureOf(service->restoreSession()), nullptr);
    EXPECT_TRUE(service->isSignedIn());

    auth.failNext(QStringLiteral("validateSession"),
        std::make_exception_ptr(AuthError::of(AuthError::Kind::accountSuspended)));
    EXPECT_EQ(idOf(failureOf(service->restoreSession())), u"account_suspended");
    // The ordinary failure before it shares this log, so it too is shown to have notified nobody.
    EXPECT_EQ(log,
        (QStringList { QStringLiteral("willSignOut AAAAAAAA"), QStringLiteral("account -"),
            QStringLiteral("didSignOut") }));
    // A suspension ends the session at the backend as well as in the service.
    EXPECT_TRUE(auth.calls.contains(QStringLiteral("signOut")));
}

TEST_F(AuthServiceTest, SignInFlowsReportThePlatformAndPassFailuresOn)
{
    run(service->signIn(QStringLiteral("a@example.com"), QStringLiteral("secret")));
    // The name comes from the platform chosen in the harness's options, and nothing else is asked
    // of the user store.
    EXPECT_EQ(users.calls, QStringList { QStringLiteral("setSignupPlatform desktop-mac") });

    users.calls.clear();
    users.failures[QStringLiteral("setSignupPlatform")] = std::make_exception_ptr(std::runtime_error("nope"));
    // Reporting the platform is secondary: its failure does not become a failure of the sign-in.
    EXPECT_EQ(
        failureOf(service->signInWithOAuth(QUrl(QStringLiteral("tarnwick-mac://auth-callback")))), nullptr);

    users.calls.clear();
    run(service->resetPassword(QStringLiteral("a@example.com")));
    run(service->signUp(CreateAccountDto {}));
    EXPECT_TRUE(users.calls.isEmpty()) << "only sign-ins report the platform";

    auth.calls.clear();
    // With neither an error nor a token there is nothing to send, so the call fails with an error
    // of its own.
    EXPECT_EQ(idOf(failureOf(service->signInWithApple(AppleAuthorization { nullptr, std::nullopt }))),
        u"invalid_oauth_credentials");
    const auto cancelled = std::make_exception_ptr(std::runtime_error("cancelled"));
    // A token is present as well, yet the authorization's error is the one passed on.
    EXPECT_EQ(
        idOf(failureOf(service->signInWithApple(AppleAuthorization { cancelled, QByteArray("token") }))),
        u"cancelled");
    // Both attempts end before the backend is called.
    EXPECT_TRUE(auth.calls.isEmpty());
}

TEST_F(AuthServiceTest, AccountOperations)
{
    EXPECT_EQ(idOf(failureOf(service->requestAccountDeletion())), u"unauthenticated");
    // The missing account is noticed before any request is made.
    EXPECT_TRUE(users.calls.isEmpty());

    signInAs(alice);
    // signInAs only tells the service who is signed in; the fake user store's own id is set
    // separately.
    users.signedInId = alice;
    const Account renamed = run(service->updateUsername(QStringLiteral("Ally")));
    EXPECT_EQ(renamed.username, u"Ally");
    // The result is both returned and stored, so the service's account changes along with the
    // returned copy.
    EXPECT_EQ(service->account()->username, u"Ally");
    EXPECT_EQ(tracker.events.last(), u"profile_updated field=username");

    auth.failNext(QStringLiteral("redeemWalletLink"),
        std::make_exception_ptr(WalletLinkError(WalletLinkError::Kind::tokenUnusableOrExpired)));
    EXPECT_EQ(
        idOf(failureOf(service->linkWallet(QStringLiteral("m"), QStringLiteral("s")))), u"token-expired");
    // The tracked reason is the same id that the caller receives.
    EXPECT_EQ(tracker.events.last(), u"wallet_link_failed reason=token-expired");
}

TEST_F(AuthServiceTest, LanguageSyncsRunOneAfterAnotherAndWriteOnlyAChange)
{
    signInAs(alice);
    auth.language = QStringLiteral("es-419");
    language = AppLanguage::esLatin;
    auth.calls.clear();
    run(service->waitForLanguageSync(service->syncAccountLanguage()));
    // esLatin corresponds to "es-419", which the account already holds, so nothing is written.
    EXPECT_FALSE(auth.calls.contains(QStringLiteral("updateLanguage es-419")));

    // With no stored language the next sync has something to write.
    auth.language.reset();
    service->syncAccountLanguage();
    const quint64 last = service->syncAccountLanguage();
    // Syncs run in turn, so waiting for the last number also waits for the one before it.
    run(service->waitForLanguageSync(last));
    // The second sync checks only after the first has written, so it finds the language stored.
    EXPECT_EQ(auth.calls.count(QStringLiteral("updateLanguage es-419")), 1);
}

TEST_F(AuthServiceTest, WaitForTheFirstStateEndsWhenResolvedOrAtTheTimeout)
{
    bool returned = false;
    [](AuthService& s, bool& done) -> QCoro::Task<> {
        co_await s.waitForInitialAuthState();
        done = true;
    }(*service, returned);
    ASSERT_EQ(timers.timers().size(), 1u);
    // The wait looks at the clock every 100 ms, so a test must both move the clock and fire the
    // timer for a timeout to be noticed.
    EXPECT_EQ(timers.timers().front()->interval(), 100);
    // The limit is five seconds: the poll at 4.9 s keeps waiting, and the one at 5.0 s ends the
    // wait without any resolved state.
    clock.advance(4.9);
    timers.fireAll();
    test::processEvents();
    EXPECT_FALSE(returned);
    clock.advance(0.1);
    timers.fireAll();
    test::processEvents();
    EXPECT_TRUE(returned);

    returned = false;
    [](AuthService& s, bool& done) -> QCoro::Task<> {
        co_await s.waitForInitialAuthState();
        done = true;
    }(*service, returned);
    // Neither the clock nor the timers are touched in this half, so only the report can end the
    // wait.
    run(service->didSignOut());
    test::processEvents();
    EXPECT_TRUE(returned) << "resolution ends the wait without waiting for the next poll";
}

TEST_F(AuthServiceTest, ListeningStartsOnceAndReconnectionRenewsTheSession)
{
    service->startAuthStateListening();
    service->startAuthStateListening();
    EXPECT_EQ(auth.calls.count(QStringLiteral("listenToAuthStateChanges")), 1);
    // Going offline first makes the next change a reconnection. The count of one covers both
    // changes, so the loss of the network does not itself cause a refresh.
    network.change(false);
    network.change(true);
    EXPECT_EQ(auth.calls.count(QStringLiteral("refreshSession")), 1);
}

TEST_F(AuthServiceTest, UsernameSetupIsNeededOnlyForAnAppleOnlyGeneratedName)
{
    // Replaces the harness's default email account, leaving Apple as the only way to sign in.
    auth.linkedAccounts = { LinkedAuthAccount { LinkedAuthProvider::apple, std::nullopt } };
    users.profiles[alice].username = QStringLiteral("Pobbi_1234");
    signInAs(alice);
    EXPECT_TRUE(service->needsUsernameSetup());
    // Only the first letter differs, so the check for a generated name depends on case.
    users.profiles[alice].username = QStringLiteral("pobbi_1234");
    // Signing in again with the same id fetches the profile anew, which is how the changed name
    // reaches the service.
    signInAs(alice);
    EXPECT_FALSE(service->needsUsernameSetup());
    users.profiles[alice].username = QStringLiteral("Pobbi_1234");
    // The generated name is back, so the added email account alone accounts for the different
    // answer.
    auth.linkedAccounts.append(
        LinkedAuthAccount { LinkedAuthProvider::email, QStringLiteral("a@example.com") });
    signInAs(alice);
    EXPECT_FALSE(service->needsUsernameSetup());
}
