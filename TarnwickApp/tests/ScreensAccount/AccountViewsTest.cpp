/*
 * Drives the sign-in form and the account mismatch popup with key presses and mouse clicks, then
 * checks what is visible, what the fake auth service was asked to do and what the view models
 * report. Both fixtures build a SampleWorld first, then a view model on its services, then the
 * view on that model, and that order must hold. A test queues a failure with failNext, or sets a
 * hold flag to freeze a request half-way and opens the matching gate later. The event loop has to
 * run before the outcome of a request can be read from the view.
 */
#include "TarnwickApp/Account/AccountMismatchViewModel.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/SignInViewModel.h"
#include "TarnwickApp/Screens/Account/AccountIds.h"
#include "TarnwickApp/Screens/Account/AccountMismatchView.h"
#include "TarnwickApp/Screens/Account/AppleSignInButton.h"
#include "TarnwickApp/Screens/Account/SignInView.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Searches the whole subtree by object name. A missing widget is recorded as a test failure but
// null is still returned, because gtest's ASSERT macros cannot be used in a function that returns
// a value.
template <typename T = QWidget> T* child(const QWidget& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Shown: visible as far as its window goes, the way a user would see it.
bool shown(const QWidget* widget)
{
    // isVisibleTo looks only at the hide flags between the widget and its window, so the answer
    // does not depend on the window itself being on screen. Null counts as not shown.
    return widget && widget->isVisibleTo(widget->window());
}

class SignInViewTest : public ::testing::Test
{
protected:
    SignInViewTest()
    {
        view.show();
        // Qt gives keyboard focus only within the active window; without this the setFocus call in
        // type would merely be remembered.
        QApplication::setActiveWindow(&view);
    }

    void type(const QString& id, const QString& text)
    {
        QLineEdit* edit = child<TextInputView>(view, id)->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    QString errorLine() const { return view.findChild<ThemedLabel*>(AccountIds::signInError)->fullText(); }

    // Declaration order matters from here on: rig refers into world, model uses rig's service and
    // tracker, view refers to model, and finished listens to model. Destruction runs in reverse,
    // so nothing outlives what it refers to.
    fakes::SampleWorld world;
    fakes::AuthServiceRig& rig = world.account;
    SignInViewModel model { *rig.service, rig.tracker };
    SignInView view { model };
    QSignalSpy finished { &model, &SignInViewModel::finished };
};

// Submit needs two things at once, a complete address and a password. The address is typed in two
// parts so that the hint can be seen to appear for the unfinished half and go away with the rest,
// while submit stays disabled until the password arrives.
TEST_F(SignInViewTest, TheButtonAndTheHintFollowWhatIsTyped)
{
    auto* submit = child<ButtonView>(view, AccountIds::signInSubmit);
    auto* hint = child(view, AccountIds::signInEmailHint);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_FALSE(shown(hint));

    type(AccountIds::signInEmail, QStringLiteral("robin@example"));
    EXPECT_TRUE(shown(hint));
    EXPECT_FALSE(submit->isEnabled());

    type(AccountIds::signInEmail, QStringLiteral(".com"));
    EXPECT_FALSE(shown(hint));
    EXPECT_FALSE(submit->isEnabled());
    // Return in the password field starts nothing while the password is empty.
    QTest::keyClick(child<TextInputView>(view, AccountIds::signInPassword)->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(rig.auth.calls.isEmpty());

    type(AccountIds::signInPassword, QStringLiteral("secret"));
    EXPECT_TRUE(submit->isEnabled());
    // The model has to hold the password exactly as typed, even though the field stays in password
    // mode.
    EXPECT_EQ(model.state().password, QStringLiteral("secret"));
    EXPECT_TRUE(child<TextInputView>(view, AccountIds::signInPassword)->isPassword());
}

TEST_F(SignInViewTest, ReturnInThePasswordFieldSignsInAndAFailureShowsInPlace)
{
    const AuthError error = AuthError::of(AuthError::Kind::invalidCredentials);
    // Must be set before Return is pressed, since it applies to the next call named signIn. The
    // error is kept in a variable so its message can be compared with the line on the form.
    rig.auth.failNext(QStringLiteral("signIn"), std::make_exception_ptr(error));
    type(AccountIds::signInEmail, QStringLiteral("robin@example.com"));
    type(AccountIds::signInPassword, QStringLiteral("wrong"));
    QTest::keyClick(child<TextInputView>(view, AccountIds::signInPassword)->lineEdit(), Qt::Key_Return);
    test::processEvents();

    // Comparing the whole list proves there was exactly one call. The log has *** in place of the
    // password, so only the address is checked here.
    EXPECT_EQ(rig.auth.calls, QStringList { QStringLiteral("signIn robin@example.com ***") });
    EXPECT_TRUE(shown(child(view, AccountIds::signInForm)));
    EXPECT_TRUE(shown(child(view, AccountIds::signInError)));
    EXPECT_EQ(errorLine(), error.message());
    // After a failure both fields keep what was typed, so the user can correct it, and finished is
    // not emitted.
    EXPECT_EQ(
        child<TextInputView>(view, AccountIds::signInEmail)->text(), QStringLiteral("robin@example.com"));
    EXPECT_EQ(child<TextInputView>(view, AccountIds::signInPassword)->text(), QStringLiteral("wrong"));
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(SignInViewTest, WithTheHintAndAnErrorEveryPartStaysInsideTheFrame)
{
    // Checks one state of the form. Parts that are hidden in that state are skipped, so each
    // caller first has to bring about the state it names.
    const auto checkFits = [this](const char* when) {
        // Showing or hiding a part only posts a layout request; the geometry read below is stale
        // until that has run.
        QApplication::processEvents();
        const QWidget* form = child(view, AccountIds::signInForm);
        const QRect inside = form->rect();
        for (const QString& id : { AccountIds::signInLogo, AccountIds::signInEmail, AccountIds::signInError,
                 AccountIds::signInApple, AccountIds::signInNote, AccountIds::signInBack }) {
            const QWidget* part = child(view, id);
            if (!shown(part))
                continue;
            // A part may sit in a nested container, so its corner is mapped into the form's
            // coordinates before it is compared with the form's rectangle.
            const QRect box(part->mapTo(form, QPoint(0, 0)), part->size());
            EXPECT_TRUE(inside.contains(box)) << when << " " << id.toStdString();
        }
        // The note wraps onto every line it needs.
        const auto* note = child<ThemedLabel>(view, AccountIds::signInNote);
        // The height a wrapped label needs depends on its width; anything lower than
        // heightForWidth would cut off a line.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << when;
    };
    checkFits("empty");

    rig.auth.failNext(QStringLiteral("signIn"),
        std::make_exception_ptr(AuthError::of(AuthError::Kind::invalidCredentials)));
    type(AccountIds::signInEmail, QStringLiteral("robin@example.com"));
    type(AccountIds::signInPassword, QStringLiteral("wrong"));
    QTest::keyClick(child<TextInputView>(view, AccountIds::signInPassword)->lineEdit(), Qt::Key_Return);
    test::processEvents();
    // checkFits skips hidden parts, so without this assertion it could pass without ever measuring
    // the error line.
    ASSERT_TRUE(shown(child(view, AccountIds::signInError)));
    checkFits("error");

    // Setting the model replaces the whole address, where type would add to it. Without ".com" the
    // address is incomplete again and the hint returns.
    model.setEmail(QStringLiteral("robin@example"));
    ASSERT_TRUE(shown(child(view, AccountIds::signInEmailHint)));
    checkFits("hint");
}

TEST_F(SignInViewTest, ASuccessfulSignInEmptiesTheFieldsAndFinishes)
{
    // Keeps the fake's sign-in pending until its gate opens, which makes the state in between
    // observable.
    rig.auth.holdSignIn = true;
    type(AccountIds::signInEmail, QStringLiteral("robin@example.com"));
    type(AccountIds::signInPassword, QStringLiteral("secret"));
    QTest::mouseClick(child<ButtonView>(view, AccountIds::signInSubmit), Qt::LeftButton);

    // While it runs the form is replaced and nothing can be pressed.
    EXPECT_FALSE(shown(child(view, AccountIds::signInForm)));
    EXPECT_FALSE(child(view, AccountIds::signInForm)->isEnabled());
    // Escape normally closes the screen by emitting finished; during a running sign-in it must do
    // nothing.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 0);

    rig.auth.signInGate.open();
    test::processEvents();
    // Exactly one signal, from the success itself: the Escape pressed during the wait was dropped,
    // not saved up.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(shown(child(view, AccountIds::signInForm)));
    EXPECT_TRUE(child<TextInputView>(view, AccountIds::signInEmail)->text().isEmpty());
    EXPECT_TRUE(child<TextInputView>(view, AccountIds::signInPassword)->text().isEmpty());
    EXPECT_FALSE(shown(child(view, AccountIds::signInError)));
}

TEST_F(SignInViewTest, TheAppleButtonShowsTheBrowserWaitWhichCanBeCancelled)
{
    rig.auth.holdBrowser = true;
    auto* apple = child<AppleSignInButton>(view, AccountIds::signInApple);
    EXPECT_EQ(apple->size(), QSize(190, 34));
    EXPECT_EQ(apple->accessibleName(), QStringLiteral("Sign in with Apple"));
    QTest::mouseClick(apple, Qt::LeftButton);
    EXPECT_EQ(rig.auth.calls, QStringList { QStringLiteral("signInWithOAuth tarnwick-mac://auth-callback") });
    EXPECT_TRUE(shown(child(view, AccountIds::signInWaiting)));
    EXPECT_TRUE(shown(child(view, AccountIds::signInBrowserNote)));

    QTest::mouseClick(child<ButtonView>(view, AccountIds::signInCancelBrowser), Qt::LeftButton);
    test::processEvents();
    // Uses contains because the log already holds the call that started the browser sign-in.
    EXPECT_TRUE(rig.auth.calls.contains(QStringLiteral("cancelBrowserSignIn")));
    EXPECT_TRUE(shown(child(view, AccountIds::signInForm)));
    // Cancelling is the user's own choice, so it brings back the form with no error and without
    // finishing.
    EXPECT_FALSE(shown(child(view, AccountIds::signInError)));
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(SignInViewTest, TheFormAndTheBrowserWaitCrossFadeUnlessMotionIsReduced)
{
    rig.auth.holdBrowser = true;
    // The transition runs on the container that holds both the form and the waiting note, so it is
    // looked up on the form's parent.
    QWidget* frame = child(view, AccountIds::signInForm)->parentWidget();
    QTest::mouseClick(child<AppleSignInButton>(view, AccountIds::signInApple), Qt::LeftButton);
    SnapshotTransition* fade = SnapshotTransition::runningOn(frame);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->animation()->duration(), 300);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 1.0); // the form's picture over the browser note
    // Moving the animation's clock by hand avoids waiting in real time. At 150 of 300 ms the old
    // picture is at half opacity, and at 300 the transition is over and runningOn finds nothing.
    fade->animation()->setCurrentTime(150);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 0.5);
    fade->animation()->setCurrentTime(300);
    EXPECT_EQ(SnapshotTransition::runningOn(frame), nullptr);
    EXPECT_TRUE(shown(child(view, AccountIds::signInBrowserNote)));

    // This preference is one shared instance for the process, so it is set back at the end; a
    // later test expects a cross-fade.
    MotionPreference::instance().setReducedMotion(true);
    QTest::mouseClick(child<ButtonView>(view, AccountIds::signInCancelBrowser), Qt::LeftButton);
    test::processEvents();
    EXPECT_TRUE(shown(child(view, AccountIds::signInForm)));
    EXPECT_EQ(SnapshotTransition::runningOn(frame), nullptr);
    MotionPreference::instance().setReducedMotion(false);
}

TEST_F(SignInViewTest, BackAndEscapeCloseWithoutSigningIn)
{
    QTest::mouseClick(child<ButtonView>(view, AccountIds::signInBack), Qt::LeftButton);
    // Back only emits finished and does not close the view here, so Escape still reaches it and
    // emits a second time.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 2);
    EXPECT_TRUE(rig.auth.calls.isEmpty());
    EXPECT_TRUE(rig.tracker.events.isEmpty());
}

TEST_F(SignInViewTest, AnErrorWithMarkupShowsAsPlainText)
{
    // Carries a tag and a %1 placeholder. With its default text format a Qt label would guess rich
    // text from the tag, hence the check for PlainText below.
    const QString text = QStringLiteral("<b>Nope</b> %1");
    rig.auth.failNext(QStringLiteral("signIn"),
        std::make_exception_ptr(AuthError::sessionError(
            std::make_exception_ptr(UnexpectedError(QStringLiteral("X"), QStringLiteral("X"), 1, text)))));
    // Goes through the model because the keyboard path is not the subject; the view still has to
    // pick up the error from the model.
    model.setEmail(QStringLiteral("robin@example.com"));
    model.setPassword(QStringLiteral("x"));
    test::run(model.signIn());
    auto* label = child<ThemedLabel>(view, AccountIds::signInError);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_FALSE(label->fullText().isEmpty());
}

class AccountMismatchViewTest : public ::testing::Test
{
protected:
    // The members, including model and view, already exist when this body runs. It loads the
    // store, signs Bob in, and gives the view manager the matching popup so that tests can see it
    // stay, be replaced or go.
    AccountMismatchViewTest()
    {
        persistence.loadContainerIfNeeded();
        rig.signInAs(fakes::bobId);
        viewManager.present(AccountPopups::accountMismatch(alice, bob));
        view.show();
    }

    const Account alice = fakes::accountOf(fakes::aliceId, QStringLiteral("Alice"));
    const Account bob = fakes::accountOf(fakes::bobId, QStringLiteral("Bob"));
    fakes::SampleWorld world;
    fakes::AuthServiceRig& rig = world.account;
    fakes::ShellCallLog& log = world.storeLog;
    PersistenceService& persistence = world.persistence;
    MigrateAccountUseCase& migrate = world.migrate;
    ViewManager& viewManager = world.viewManager;
    // Alice is passed first as the owner of the store, Bob second as the account now signed in.
    AccountMismatchViewModel model { alice, bob, migrate, *rig.service, viewManager };
    AccountMismatchView view { model };
};

TEST_F(AccountMismatchViewTest, TheNewAccountIsOnTheFirstCardAndTheOwnerOnTheSecond)
{
    EXPECT_EQ(view.width(), 560);
    EXPECT_EQ(child<ThemedLabel>(view, AccountIds::accountMismatchNewEmail)->fullText(), bob.email);
    EXPECT_EQ(child<ThemedLabel>(view, AccountIds::accountMismatchOldEmail)->fullText(), alice.email);
    EXPECT_EQ(child<ThemedLabel>(view, AccountIds::accountMismatchNewEmail)->textFormat(), Qt::PlainText);
    EXPECT_FALSE(shown(child(view, AccountIds::accountMismatchSpinner)));
    // The mismatch has to be settled with one of the buttons, so Escape must leave the popup in
    // place.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(viewManager.currentPopup()->route(), AccountPopups::Id::accountMismatch);
}

TEST_F(AccountMismatchViewTest, WhileSigningOutTheCardsHideInPlaceUnderTheSpinnerAndTakeNoInput)
{
    rig.auth.holdSignOut = true;
    auto* cards = child(view, AccountIds::accountMismatchCards);
    // Taken before the click to prove that the cards are hidden through opacity, not with hide(),
    // which would let the layout give their space away.
    const QSize before = cards->size();
    QTest::mouseClick(child<ButtonView>(view, AccountIds::accountMismatchKeepOld), Qt::LeftButton);
    EXPECT_TRUE(model.isWorking());
    EXPECT_TRUE(shown(child(view, AccountIds::accountMismatchSpinner)));
    EXPECT_EQ(child<LoadingSpinner>(view, AccountIds::accountMismatchSpinner)->sizeHint(), QSize(45, 45));
    EXPECT_EQ(static_cast<QGraphicsOpacityEffect*>(cards->graphicsEffect())->opacity(), 0.0);
    EXPECT_EQ(cards->size(), before);
    // The cards give way to the spinner with a cross-fade.
    SnapshotTransition* fade = SnapshotTransition::runningOn(cards->parentWidget());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->animation()->duration(), 300);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 1.0);
    EXPECT_FALSE(child(view, AccountIds::accountMismatchUseNew)->isEnabled());
    // The click lands on a disabled button. If it got through, the migration would start while the
    // sign-out is still running.
    QTest::mouseClick(child<ButtonView>(view, AccountIds::accountMismatchUseNew), Qt::LeftButton);
    EXPECT_FALSE(log.calls.contains(QStringLiteral("store.destroy")));

    // Lets the sign-out complete. The cards return to full opacity first; the popup is replaced by
    // the sign-in popup only after a further run of the event loop, so that the owner can sign in.
    rig.auth.signOutGate.open();
    test::processEvents();
    EXPECT_FALSE(shown(child(view, AccountIds::accountMismatchSpinner)));
    EXPECT_EQ(static_cast<QGraphicsOpacityEffect*>(cards->graphicsEffect())->opacity(), 1.0);
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_EQ(viewManager.currentPopup()->route(), AccountPopups::Id::signIn);
}

TEST_F(AccountMismatchViewTest, UseNewAccountMovesTheStoreToTheSignedInAccount)
{
    QTest::mouseClick(child<ButtonView>(view, AccountIds::accountMismatchUseNew), Qt::LeftButton);
    test::processEvents();
    EXPECT_TRUE(log.calls.contains(QStringLiteral("store.owner Bob")));
    // Unlike keeping the old account, this choice needs no new sign-in, so no popup follows.
    EXPECT_FALSE(viewManager.currentPopup().has_value());
    EXPECT_FALSE(model.isWorking());
}

} // namespace
} // namespace tarnwick
