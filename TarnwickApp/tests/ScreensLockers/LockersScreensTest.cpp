/*
 * Drives the locker invite card, the lockers page and the create and join popups with simulated
 * clicks and keys over a fake lockers world. The tests share one rhythm: close a gate so a call
 * hangs, click, check what is busy or disabled, then open the gate and wait for the result. The
 * fixture's helpers look widgets up by name and accept only those on screen, since a page may also
 * hold hidden ones. A gate has to be closed before the click whose call it should hold.
 */
#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickApp/Screens/Friends/FriendSessionCardView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionStatusPillView.h"
#include "TarnwickApp/Screens/Lockers/CreateLockerView.h"
#include "TarnwickApp/Screens/Lockers/JoinLockerView.h"
#include "TarnwickApp/Screens/Lockers/LockerInviteCardView.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickApp/Screens/Lockers/LockersPageView.h"
#include "TarnwickApp/Social/CreateLockerPopupViewModel.h"
#include "TarnwickApp/Social/JoinLockerPopupViewModel.h"
#include "TarnwickApp/Social/LockerDetailViewModel.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickApp/testing/LockersWorld.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickSocial/LockerInviteViewModel.h"
#include "TestSupport/TestSupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using fakes::LockersWorld;

namespace {

struct LockersWidgetsTest : ::testing::Test
{
    QTemporaryDir cache;
    backend::NetworkHttpTransport network;
    RemoteImageLoader images { network, { cache.path() } };
    LockersWorld world;
    QStringList copied;

    // Laid out and on screen: what a user could click.
    template <typename T = QWidget> static T* visible(QWidget* root, const QString& name)
    {
        // Several widgets can share a name, such as the rows of a list; the first one on screen
        // wins. isVisible() is also false when a parent is hidden, and an empty size means the
        // widget has not been laid out yet.
        for (T* widget : root->findChildren<T*>(name))
            if (widget->isVisible() && !widget->size().isEmpty())
                return widget;
        return nullptr;
    }

    // Waits until the control is laid out and on screen.
    template <typename T = QWidget> static T* shown(QWidget* root, const QString& name)
    {
        // The result of the wait is not used: on a timeout the lookup at the end returns null, and
        // the caller checks for that.
        test::spinUntil([&] { return visible<T>(root, name) != nullptr; });
        // Then let the layouts that showing it asked for run, so it has its real place.
        test::processEvents();
        test::processEvents();
        // Looked up again, because the events just handled may have replaced the widget that ended
        // the wait.
        return visible<T>(root, name);
    }

    // Clicks the control once it is laid out and on screen; fails the test when it never is.
    template <typename T> static void clickShown(QWidget* root, const QString& name)
    {
        T* widget = shown<T>(root, name);
        // A fatal assertion leaves only this helper, so the calling test runs on. Callers that
        // depend on the click's effect assert that effect themselves.
        ASSERT_NE(widget, nullptr) << qPrintable(name);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    static QString textOf(QWidget* root, const QString& name)
    {
        // A missing button gives an empty string, so comparing with an expected caption fails
        // instead of crashing.
        auto* button = visible<ButtonView>(root, name);
        return button ? button->text() : QString();
    }
};

} // namespace

TEST_F(LockersWidgetsTest, TheInviteCardLoadsCopiesAndResetsItsCode)
{
    // The gate, code, failure and counter are captured by reference in the model's two calls, so
    // they are declared before the model and outlive it.
    tarnwick::testing::CallGate gate;
    QString nextCode = QStringLiteral("K7M2PQRS");
    std::exception_ptr resetFailure;
    int resets = 0;
    LockerInviteViewModel model(
        QUuid::createUuid(),
        [&](QUuid) -> QCoro::Task<QString> {
            co_await gate.pass();
            co_return QString(nextCode);
        },
        [&](QUuid) -> QCoro::Task<QString> {
            // Counted before the gate, so a second reset would show in the count even while the
            // first is still held.
            ++resets;
            co_await gate.pass();
            // Read after the gate, so what matters is the value at the moment the call is let
            // through.
            if (resetFailure)
                std::rethrow_exception(resetFailure);
            co_return QString(nextCode);
        });
    // Closed before the card exists, so its first load is held and the placeholders can be seen.
    gate.closed = true;
    LockerInviteCardView card(model, [&](const QString& text) { copied << text; });
    card.resize(640, 800);
    card.show();
    EXPECT_NE(shown(&card, LockersIds::invitePlaceholders), nullptr) << "placeholders while the code loads";
    gate.open();
    ASSERT_TRUE(test::spinUntil([&] { return visible(&card, LockersIds::copyCode) != nullptr; }));

    clickShown<ButtonView>(&card, LockersIds::copyCode);
    clickShown<ButtonView>(&card, LockersIds::copyLink);
    test::processEvents();
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied[0], QStringLiteral("K7M2PQRS"));
    EXPECT_TRUE(copied[1].endsWith(QStringLiteral("/locker-invite?code=K7M2PQRS"))) << qPrintable(copied[1]);
    EXPECT_EQ(card.copied(), LockerInviteCardView::Copied::link) << "the mark moves to the last one used";
    EXPECT_EQ(textOf(&card, LockersIds::copyCode), QStringLiteral("Copy"));
    EXPECT_EQ(textOf(&card, LockersIds::copyLink), QStringLiteral("Copied"));

    // A reset asks first, clears the mark, and a failure keeps the old code with its own subtitle.
    clickShown<ButtonView>(&card, LockersIds::resetCode);
    ASSERT_TRUE(card.showsResetConfirmation());
    // Set before the confirm click, so the held reset is certain to fail once the gate opens.
    resetFailure = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    gate.closed = true;
    clickShown<ButtonView>(&card, QStringLiteral("lockerInviteResetConfirmButton"));
    EXPECT_EQ(card.copied(), LockerInviteCardView::Copied::nothing);
    // The old code stays in view with Reset busy; it cannot be asked again nor the outgoing code copied.
    auto* reset = shown<ButtonView>(&card, LockersIds::resetCode);
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isBusy());
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_EQ(visible(&card, LockersIds::invitePlaceholders), nullptr);
    EXPECT_FALSE(visible(&card, LockersIds::copyCode)->isEnabled());
    // A click on the busy button must neither open the confirmation again nor reach the reset
    // call, so the count stays at 1.
    QTest::mouseClick(reset, Qt::LeftButton);
    test::processEvents();
    EXPECT_FALSE(card.showsResetConfirmation());
    EXPECT_EQ(resets, 1);
    gate.open();
    // The copy button stayed in view during the reset, so the useful part here is the event
    // handling inside shown(), which lets the failed reset reach the card.
    ASSERT_NE(shown(&card, LockersIds::copyCode), nullptr);
    // The error view would replace a code that is still good, so a failed reset is told in the
    // reset row's subtitle instead.
    EXPECT_EQ(visible(&card, LockersIds::inviteError), nullptr);
    auto* resetRow = shown(&card, LockersIds::resetSubtitle);
    ASSERT_NE(resetRow, nullptr);
    QStringList texts;
    for (auto* label : resetRow->findChildren<ThemedLabel*>())
        texts << label->fullText();
    EXPECT_TRUE(texts.contains(QStringLiteral("Couldn't reset the code. Try again.")))
        << qPrintable(texts.join(u'|'));
}

TEST_F(LockersWidgetsTest, TheAdminSeesInviteAndRequestsAndAMemberOnlyLeave)
{
    const Locker mine = world.addSampleLockers();
    // Stored under the locker's id before the load, so the invite card has a code to fetch.
    world.repository.codes.insert(mine.id, QStringLiteral("K7M2PQRS"));
    world.signInAndLoad();
    LockersViewModel model(world.lockers, *world.account.service, world.viewManager, world.network, true);
    LockersPageView page(model, images, world.ticks, world.clock, [](const QString&) {});
    page.resize(900, 1400);
    page.show();
    ASSERT_TRUE(test::spinUntil([&] { return visible(&page, LockersIds::listCard) != nullptr; }));
    QStringList rows;
    for (auto* name : page.findChildren<ThemedLabel*>(LockersIds::rowName))
        rows << name->fullText();
    // The expected order ignores letter case: compared by character code, "M" (77) would put the
    // study group before "b" (98) of the book club.
    EXPECT_EQ(rows,
        QStringList({ QStringLiteral("book club"), QStringLiteral("Morning study group"),
            QStringLiteral("The extraordinarily long lock-in") }));
    EXPECT_EQ(page.findChildren<QWidget*>(LockersIds::requestCount).size(), 1) << "only the admin's row";

    // Opening a locker or a member brings the new page in rising from 14 pixels below.
    const auto risingIn = [&page] {
        for (SnapshotTransition* rise : page.findChildren<SnapshotTransition*>())
            if (rise->isVisible() && rise->pictureOffset() == Motion::enterRise)
                return true;
        return false;
    };
    model.showLocker(mine.id);
    // Asked right after opening, before events run: risingIn compares the offset exactly, so it
    // matches a transition still at its starting point and would miss one that has moved on.
    EXPECT_TRUE(risingIn());
    ASSERT_TRUE(test::spinUntil([&] { return visible(&page, LockersIds::membersCard) != nullptr; }));
    EXPECT_NE(visible(&page, LockersIds::detailEdit), nullptr);
    EXPECT_NE(visible(&page, LockersIds::inviteCard), nullptr);
    EXPECT_EQ(page.findChildren<QWidget*>(LockersIds::requestRow).size(), 2);
    EXPECT_NE(visible(&page, LockersIds::disbandButton), nullptr);
    EXPECT_EQ(visible(&page, LockersIds::leaveButton), nullptr);
    // Each member row states the member's session of today in its status pill.
    QStringList statuses;
    for (auto* pill : page.findChildren<FriendSessionStatusPillView*>(LockersIds::memberStatus))
        statuses << pill->text();
    // Compared by position, so this also fixes the order of the member rows.
    EXPECT_EQ(statuses,
        QStringList(
            { QStringLiteral("ongoing tarnwick session 47m"), QStringLiteral("ongoing tarnwick session 12m"),
                QStringLiteral("no sessions today yet"), QStringLiteral("no sessions today yet") }));
    // A member's detail lists the member's sessions as session cards.
    clickShown<QAbstractButton>(&page, LockersIds::memberRow);
    EXPECT_TRUE(risingIn());
    ASSERT_NE(shown(&page, LockersIds::memberDetail), nullptr);
    int sessionCards = 0;
    // findChildren() returns hidden cards too, so only the visible ones are counted.
    for (auto* card : page.findChildren<FriendSessionCardView*>(LockersIds::memberSession))
        sessionCards += card->isVisible() ? 1 : 0;
    EXPECT_EQ(sessionCards, 1) << "ada's one session";
    clickShown<QAbstractButton>(&page, LockersIds::memberBack);
    ASSERT_NE(shown(&page, LockersIds::membersCard), nullptr);

    // While an answer runs the requests card is out of reach, the members card is not.
    world.repository.gate.closed = true;
    clickShown<ButtonView>(&page, LockersIds::approveButton);
    test::processEvents();
    EXPECT_FALSE(visible(&page, LockersIds::requestsCard)->isEnabled());
    EXPECT_TRUE(visible(&page, LockersIds::membersCard)->isEnabled());
    world.repository.gate.open();
    test::processEvents();

    QUuid joinedId;
    // Picks a locker the user joined but does not run. With several the last one would be taken,
    // and with none the id would stay null.
    for (const LockerSummary& summary : world.lockers.lockerSummaries())
        if (!summary.isSelfAdmin)
            joinedId = summary.id;
    model.showLocker(joinedId);
    ASSERT_TRUE(test::spinUntil([&] { return visible(&page, LockersIds::leaveButton) != nullptr; }));
    EXPECT_EQ(visible(&page, LockersIds::detailEdit), nullptr);
    EXPECT_EQ(visible(&page, LockersIds::inviteCard), nullptr);
    EXPECT_EQ(visible(&page, LockersIds::requestsCard), nullptr);
    EXPECT_EQ(visible(&page, LockersIds::disbandButton), nullptr);

    clickShown<QAbstractButton>(&page, LockersIds::detailBack);
    EXPECT_TRUE(test::spinUntil([&] { return visible(&page, LockersIds::listCard) != nullptr; }));
}

// Approving a request changes the locker and redraws its page: the invite card keeps its Copied mark
// and its open reset confirmation.
TEST_F(LockersWidgetsTest, TheInviteCardKeepsWhatTheUserDidWithItWhenTheLockerChanges)
{
    const Locker mine = world.addSampleLockers();
    world.repository.codes.insert(mine.id, QStringLiteral("K7M2PQRS"));
    world.signInAndLoad();
    LockersViewModel model(world.lockers, *world.account.service, world.viewManager, world.network, true);
    LockersPageView page(model, images, world.ticks, world.clock, [](const QString&) {});
    page.resize(900, 1400);
    page.show();
    model.showLocker(mine.id);
    // Both states are set up together: asking for a reset leaves the Copied mark alone, while
    // confirming one clears it, as the first test shows.
    clickShown<ButtonView>(&page, LockersIds::copyCode);
    clickShown<ButtonView>(&page, LockersIds::resetCode);
    // A QPointer turns null when the card is deleted. A plain pointer could match a new card
    // created at the same address, and the last check would then pass wrongly.
    QPointer<LockerInviteCardView> card = visible<LockerInviteCardView>(&page, LockersIds::inviteCard);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->showsResetConfirmation());

    clickShown<ButtonView>(&page, LockersIds::approveButton);
    // The sample locker starts with two requests, so one row left means the approval has gone
    // through and the page was redrawn.
    ASSERT_TRUE(
        test::spinUntil([&] { return page.findChildren<QWidget*>(LockersIds::requestRow).size() == 1; }));
    ASSERT_NE(shown(&page, LockersIds::membersCard), nullptr);
    auto* after = visible<LockerInviteCardView>(&page, LockersIds::inviteCard);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->copied(), LockerInviteCardView::Copied::code);
    EXPECT_EQ(textOf(&page, LockersIds::copyCode), QStringLiteral("Copied"));
    EXPECT_TRUE(after->showsResetConfirmation());
    EXPECT_EQ(after, card.data()) << "one card for the locker";
}

TEST_F(LockersWidgetsTest, TheJoinPopupFindsAPastedLinkAndSaysWhenTheFieldHoldsNone)
{
    world.signInAndLoad();
    // The name holds markup on purpose, for the plain-text check at the end.
    world.repository.preview = { QUuid::createUuid(), QStringLiteral("<b>Desk</b>"),
        QStringLiteral("Deep work"), 3, LockerInvitePreview::Status::none };
    auto model = world.factory.makeJoinLockerViewModel(std::nullopt);
    JoinLockerView view(*model);
    view.show();
    auto* find = visible<ButtonView>(&view, LockersIds::joinFind);
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->isEnabled()) << "nothing typed";
    auto* field = visible(&view, LockersIds::joinField);
    ASSERT_NE(field, nullptr);
    // Any typed text enables Find; whether it holds a code is decided when Find is pressed, which
    // is why the message appears only after the click.
    QTest::keyClicks(field->findChild<QLineEdit*>(), QStringLiteral("not a code"));
    QTest::mouseClick(find, Qt::LeftButton);
    test::processEvents();
    EXPECT_NE(visible(&view, LockersIds::joinInvalid), nullptr);

    // keyClicks() types into what is already there, so the old text has to go first.
    field->findChild<QLineEdit*>()->clear();
    QTest::keyClicks(
        field->findChild<QLineEdit*>(), QStringLiteral("tarnwick-mac://locker-invite?code=k7m2pqrs"));
    // Return must do the same as pressing Find. The link carries the code in lower case, and it
    // has to be accepted that way.
    QTest::keyClick(field->findChild<QLineEdit*>(), Qt::Key_Return);
    ASSERT_TRUE(test::spinUntil([&] { return visible(&view, LockersIds::joinSend) != nullptr; }));
    EXPECT_EQ(visible(&view, LockersIds::joinInvalid), nullptr);
    auto* name = visible<ThemedLabel>(&view, LockersIds::joinPreviewName);
    ASSERT_NE(name, nullptr);
    // As plain text the tags are shown as typed. Automatic format detection would take them for
    // markup and show a bold name, letting another user's locker name style the popup.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->fullText(), QStringLiteral("<b>Desk</b>"));
}

TEST_F(LockersWidgetsTest, CreatingShowsProgressInCreateAndIsSentOnce)
{
    world.signInAndLoad();
    auto model = world.factory.makeCreateLockerViewModel();
    CreateLockerView view(*model, {});
    view.show();
    // Set on the model directly, as typing is not what is tested here.
    model->setName(QStringLiteral("Desk"));
    model->setDescription(QStringLiteral("Deep work only"));
    world.repository.gate.closed = true;
    clickShown<ButtonView>(&view, LockersIds::createConfirm);
    test::processEvents();

    auto* create = visible<ButtonView>(&view, LockersIds::createConfirm);
    ASSERT_NE(create, nullptr) << "the form's buttons stay while the locker is made";
    EXPECT_TRUE(create->isBusy());
    EXPECT_FALSE(create->isEnabled());
    EXPECT_FALSE(visible(&view, LockersIds::createCancel)->isEnabled());
    auto* name = visible(&view, LockersIds::createName);
    ASSERT_NE(name, nullptr) << "the form stays in view";
    EXPECT_FALSE(name->isEnabled());
    // Tries both ways of sending the form, the button and Return in the name field, while the
    // first call is held.
    QTest::mouseClick(create, Qt::LeftButton);
    QTest::keyClick(name->findChild<QLineEdit*>(), Qt::Key_Return);
    test::processEvents();
    // The held call is already in the list, so a second one would make this 2 without opening the
    // gate.
    EXPECT_EQ(world.repository.calls.count(QStringLiteral("createLocker")), 1);

    world.repository.gate.open();
    EXPECT_NE(shown(&view, LockersIds::createOpen), nullptr);
    EXPECT_EQ(visible(&view, LockersIds::createName), nullptr);
}

// Finding the code keeps the form with Find busy; asking to join keeps the preview with its button busy;
// closing the popup while the request runs leaves the request to finish and touches nothing of it.
TEST_F(LockersWidgetsTest, JoiningShowsProgressInItsButtonsAndIsSentOnce)
{
    world.signInAndLoad();
    world.repository.preview = { QUuid::createUuid(), QStringLiteral("Desk"), QStringLiteral("Deep work"), 3,
        LockerInvitePreview::Status::none };
    // Owned by its view, as the popup host does.
    auto model = world.factory.makeJoinLockerViewModel(std::nullopt);
    auto* view = new JoinLockerView(*model);
    // The view becomes the model's owner, so deleting the view below deletes the model with it.
    // That is what makes the closing step a real test of a request outliving its popup.
    model.release()->setParent(view);
    view->show();
    auto* field = shown(view, LockersIds::joinField);
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field->findChild<QLineEdit*>(), QStringLiteral("K7M2PQRS"));
    // Closed after the typing and before the click, so the call that Find starts is the one held.
    world.repository.gate.closed = true;
    clickShown<ButtonView>(view, LockersIds::joinFind);
    test::processEvents();
    auto* find = visible<ButtonView>(view, LockersIds::joinFind);
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isBusy());
    EXPECT_FALSE(find->isEnabled());
    EXPECT_FALSE(field->isEnabled());
    QTest::mouseClick(find, Qt::LeftButton);
    QTest::keyClick(field->findChild<QLineEdit*>(), Qt::Key_Return);
    test::processEvents();
    EXPECT_EQ(world.repository.calls.count(QStringLiteral("fetchInvitePreview")), 1);
    world.repository.gate.open();

    auto* send = shown<ButtonView>(view, LockersIds::joinSend);
    ASSERT_NE(send, nullptr);
    // Closed again for the second request, as opening it above let the preview through.
    world.repository.gate.closed = true;
    QTest::mouseClick(send, Qt::LeftButton);
    test::processEvents();
    EXPECT_EQ(visible<ButtonView>(view, LockersIds::joinSend), send) << "the same button, now busy";
    EXPECT_TRUE(send->isBusy());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_NE(visible(view, LockersIds::joinPreviewName), nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    test::processEvents();
    EXPECT_EQ(world.repository.calls.count(QStringLiteral("sendJoinRequest")), 1);

    // Deleted while the join request still waits at the gate, so what runs after the gate opens
    // must not use the view or the model.
    delete view;
    world.repository.gate.open();
    test::processEvents();
    EXPECT_EQ(world.repository.calls.count(QStringLiteral("sendJoinRequest")), 1);
    // The event is recorded even though the popup is gone, so the request is not cancelled along
    // with its view.
    EXPECT_TRUE(world.analytics.names().contains(QStringLiteral("locker_join_requested")))
        << "the request itself went through";
}
