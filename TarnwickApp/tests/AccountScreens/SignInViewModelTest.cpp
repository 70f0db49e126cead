/*
 * Checks when the sign-in form may be sent, then runs the model over a fake auth backend: email
 * sign-in, browser sign-in, going back, and destruction while work is pending. A test fills the
 * fields, starts an action, may hold it in the backend, and reads the model's state, the tracker's
 * events and a log of loading, idle and finished. submit() and startAppleSignIn() return at once,
 * while signIn() and signInWithApple() give tasks to run to their end. Calls and events pile up in
 * shared lists, so tests with several steps clear them in between.
 */
#include "TarnwickApp/Account/SignInViewModel.h"

#include "AccountScreensHarness.h"
#include "TarnwickAuth/AuthError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick::accountscreens {
namespace {

TEST(SignInCanSubmit, AValidEmailAsTypedAndAnyPassword)
{
    struct Case
    {
        const char* email;
        const char* password;
        bool canSubmit;
        bool hint;
    };
    const Case cases[] = {
        { "", "", false, false },
        { "", "secret", false, false },
        { "robin@example.com", "", false, false },
        { "robin@example.com", "x", true, false },
        { "robin@example.com", " ", true, false }, // any non-empty password
        { "robin@example", "secret", false, true }, // no final label
        { "robin@example.c", "secret", false, true }, // a final label of one letter
        { " robin@example.com", "secret", false, true }, // nothing is trimmed
        { "robin@example.com ", "secret", false, true },
        { "robin example@x.com", "secret", false, true },
        { "r.o_b+i%n-1@mail.example.co", "secret", true, false },
    };
    for (const Case& c : cases) {
        SignInViewModel::State state;
        state.email = QString::fromUtf8(c.email);
        state.password = QString::fromUtf8(c.password);
        EXPECT_EQ(state.canSubmit(), c.canSubmit) << c.email << " / " << c.password;
        EXPECT_EQ(state.showsInvalidEmailHint(), c.hint) << c.email;
    }
}

class SignInViewModelTest : public AuthServiceHarness
{
protected:
    SignInViewModelTest()
    {
        model = std::make_unique<SignInViewModel>(*service, tracker);
        QObject::connect(
            model.get(), &SignInViewModel::stateChanged, [this](const SignInViewModel::State& state) {
                // The signal carries the whole state, so only a change of isLoading is logged;
                // otherwise other changes could repeat "idle". wasLoading starts as false, which
                // matches a new model.
                if (state.isLoading != wasLoading)
                    log << (state.isLoading ? QStringLiteral("loading") : QStringLiteral("idle"));
                wasLoading = state.isLoading;
            });
        QObject::connect(
            model.get(), &SignInViewModel::finished, [this] { log << QStringLiteral("finished"); });
    }

    // The defaults make a form that can be sent, so a test names only the values it wants to be
    // different.
    void fill(const QString& email = QStringLiteral("robin@example.com"),
        const QString& password = QStringLiteral("correct horse"))
    {
        model->setEmail(email);
        model->setPassword(password);
    }

    std::unique_ptr<SignInViewModel> model;
    QStringList log;
    bool wasLoading = false;
};

TEST_F(SignInViewModelTest, ASuccessfulEmailSignInRecordsItEmptiesTheFormAndFinishes)
{
    // Holding the backend call makes the loading state visible and lets the test try to start a
    // second sign-in meanwhile.
    auth.holdSignIn = true;
    fill();
    model->submit();
    EXPECT_TRUE(model->state().isLoading);
    EXPECT_FALSE(model->state().isWaitingForBrowser);
    EXPECT_EQ(auth.calls, QStringList { QStringLiteral("signIn robin@example.com ***") });
    model->submit(); // nothing starts twice
    model->startAppleSignIn();
    EXPECT_EQ(auth.calls.size(), 1);

    auth.signInGate.open();
    test::processEvents();
    EXPECT_EQ(tracker.events, QStringList { QStringLiteral("signed_in method=email") });
    // "finished" comes before "idle", so whoever handles finished runs before the model has
    // reported the end of loading.
    EXPECT_EQ(
        log, (QStringList { QStringLiteral("loading"), QStringLiteral("finished"), QStringLiteral("idle") }));
    EXPECT_TRUE(model->state().email.isEmpty());
    EXPECT_TRUE(model->state().password.isEmpty());
    EXPECT_EQ(model->state().error, nullptr);
}

TEST_F(SignInViewModelTest, AFailedEmailSignInShowsTheErrorKeepsTheFieldsAndRecordsNothing)
{
    // Both kinds go through the same model, so the second round starts with the first error still
    // shown and has to replace it.
    for (const AuthError::Kind kind :
        { AuthError::Kind::invalidCredentials, AuthError::Kind::emailNotConfirmed }) {
        const AuthError error = AuthError::of(kind);
        auth.failNext(QStringLiteral("signIn"), std::make_exception_ptr(error));
        fill(QStringLiteral("robin@example.com"), QStringLiteral("wrong"));
        test::run(model->signIn());
        EXPECT_FALSE(model->state().isLoading);
        EXPECT_EQ(model->state().errorText(), error.message());
        EXPECT_FALSE(model->state().errorText().isEmpty());
        EXPECT_EQ(model->state().email, QStringLiteral("robin@example.com"));
        EXPECT_EQ(model->state().password, QStringLiteral("wrong"));
    }
    EXPECT_TRUE(tracker.events.isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("finished")));

    // The next success clears the error.
    auth.failures.clear();
    // The fields left by the failed attempts are sent again unchanged; with the failures cleared,
    // the fake accepts them.
    test::run(model->signIn());
    EXPECT_EQ(model->state().error, nullptr);
    EXPECT_EQ(log.count(QStringLiteral("finished")), 1);
}

TEST_F(SignInViewModelTest, SubmitStartsNothingUnlessTheFormCanBeSent)
{
    // One form lacks a password and the other has a malformed address. The empty lists show that
    // neither reached the backend nor even began loading.
    fill(QStringLiteral("robin@example.com"), QString());
    model->submit();
    fill(QStringLiteral("robin@example"), QStringLiteral("secret"));
    model->submit();
    EXPECT_TRUE(auth.calls.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SignInViewModelTest, TheBrowserSignInWaitsForTheBrowserAndCanBeGivenUpWithoutAnError)
{
    // An error from an earlier attempt stays visible after a cancelled one.
    auth.failNext(QStringLiteral("signIn"),
        std::make_exception_ptr(AuthError::of(AuthError::Kind::invalidCredentials)));
    fill();
    test::run(model->signIn());
    // Kept as a pointer so the check after the cancel can compare identity: two exception pointers
    // are equal only if they refer to the same exception object, so a new error with the same text
    // would not pass.
    const std::exception_ptr earlier = model->state().error;
    ASSERT_NE(earlier, nullptr);
    // Drops the traces of the failed attempt, so the checks below see only the browser sign-in.
    auth.calls.clear();
    log.clear();

    auth.holdBrowser = true;
    model->startAppleSignIn();
    EXPECT_TRUE(model->state().isLoading);
    EXPECT_TRUE(model->state().isWaitingForBrowser);
    EXPECT_EQ(auth.calls, QStringList { QStringLiteral("signInWithOAuth tarnwick-mac://auth-callback") });

    // Giving up ends the loading without "finished", so the form stays open with its email and its
    // earlier error.
    model->cancelBrowserSignIn();
    test::processEvents();
    EXPECT_TRUE(auth.calls.contains(QStringLiteral("cancelBrowserSignIn")));
    EXPECT_FALSE(model->state().isLoading);
    EXPECT_FALSE(model->state().isWaitingForBrowser);
    EXPECT_EQ(model->state().error, earlier);
    EXPECT_EQ(model->state().email, QStringLiteral("robin@example.com"));
    EXPECT_TRUE(tracker.events.isEmpty());
    EXPECT_EQ(log, (QStringList { QStringLiteral("loading"), QStringLiteral("idle") }));
}

TEST_F(SignInViewModelTest, ABrowserSignInThatFailsOtherwiseShowsTheError)
{
    // Unlike a cancel, a failure reported by the backend replaces the shown error, and the screen
    // does not finish.
    const AuthError error = AuthError::of(AuthError::Kind::invalidOAuthCredentials);
    auth.failNext(QStringLiteral("signInWithOAuth"), std::make_exception_ptr(error));
    test::run(model->signInWithApple());
    EXPECT_EQ(model->state().errorText(), error.message());
    EXPECT_FALSE(model->state().isLoading);
    EXPECT_TRUE(tracker.events.isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("finished")));
}

TEST_F(SignInViewModelTest, ASuccessfulBrowserSignInRecordsANewAccountOnlyWhenItStillNeedsAUsername)
{
    struct Case
    {
        bool signedIn;
        QString username;
        QList<LinkedAuthProvider> linked;
        QString event;
    };
    // Only the second row counts as a new account: it is loaded, is named Pobbi_4821 and has Apple
    // as its sole linked provider. Changing the name to Robin, or linking email as well, turns the
    // event into signed_in.
    const Case cases[] = {
        { false, {}, {}, QStringLiteral("signed_in method=apple") }, // the account is not loaded yet
        { true, QStringLiteral("Pobbi_4821"), { LinkedAuthProvider::apple },
            QStringLiteral("account_created had_used_event_mode=false method=apple") },
        { true, QStringLiteral("Robin"), { LinkedAuthProvider::apple },
            QStringLiteral("signed_in method=apple") },
        { true, QStringLiteral("Pobbi_4821"), { LinkedAuthProvider::apple, LinkedAuthProvider::email },
            QStringLiteral("signed_in method=apple") },
    };
    for (const Case& c : cases) {
        // The row without an account has to come first, because nothing in the loop signs out and
        // later rows leave Alice signed in.
        if (c.signedIn) {
            // Profile and links are in place before the sign-in, so the service picks up this
            // row's account. Each row reuses Alice's id and replaces the profile before it.
            users.profiles.insert(
                aliceId, Account { aliceId, c.username, QStringLiteral("a@example.com"), {} });
            auth.linkedAccounts.clear();
            for (const LinkedAuthProvider provider : c.linked)
                auth.linkedAccounts.append(LinkedAuthAccount { provider, QStringLiteral("a@example.com") });
            signInAs(aliceId);
        }
        // A new model for each row keeps its state and its finished count apart from the other
        // rows. The email is set to show that a browser sign-in, unlike an email one, does not
        // empty the form.
        SignInViewModel apple(*service, tracker);
        apple.setEmail(QStringLiteral("kept@example.com"));
        QSignalSpy finished(&apple, &SignInViewModel::finished);
        test::run(apple.signInWithApple());
        EXPECT_EQ(tracker.events, QStringList { c.event }) << c.username.toStdString();
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(apple.state().email, QStringLiteral("kept@example.com")); // the fields are left alone
        EXPECT_FALSE(apple.state().isLoading);
        // The tracker is shared by the rows, and each compares the whole list with a single event.
        tracker.events.clear();
    }
}

TEST_F(SignInViewModelTest, BackFinishesWithoutSigningInOrRecordingButNotWhileASignInRuns)
{
    fill();
    model->back();
    EXPECT_EQ(log, QStringList { QStringLiteral("finished") });
    EXPECT_TRUE(auth.calls.isEmpty());
    EXPECT_TRUE(tracker.events.isEmpty());

    log.clear();
    auth.holdSignIn = true;
    model->submit();
    // The sign-in is still held here, so going back must not close the screen under it.
    model->back();
    EXPECT_FALSE(log.contains(QStringLiteral("finished")));
    // Lets the held sign-in end inside the test, so it is not left suspended when the fixture goes
    // away.
    auth.signInGate.open();
    test::processEvents();
}

TEST_F(SignInViewModelTest, AScreenClosedWhileTheBrowserWaitsGivesThatSignInUp)
{
    auth.holdBrowser = true;
    model->startAppleSignIn();
    // The test does not call cancelBrowserSignIn() itself; destroying the model alone must make
    // the cancel reach the backend.
    model.reset();
    test::processEvents();
    EXPECT_TRUE(auth.calls.contains(QStringLiteral("cancelBrowserSignIn")));
    EXPECT_TRUE(tracker.events.isEmpty());
}

TEST_F(SignInViewModelTest, AModelDestroyedWhenItFinishesIsNotTouchedAfterwards)
{
    fill();
    // The popup host drops the model as soon as the popup closes.
    QObject::connect(model.get(), &SignInViewModel::finished, [this] { model.reset(); });
    auth.calls.clear();
    // The handler destroys the model from within its own finished signal. Since a successful
    // sign-in normally reports "idle" after that signal, the code that follows must notice that
    // the model is gone. The event is still recorded.
    model->submit();
    test::processEvents();
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(tracker.events, QStringList { QStringLiteral("signed_in method=email") });
}

} // namespace
} // namespace tarnwick::accountscreens
