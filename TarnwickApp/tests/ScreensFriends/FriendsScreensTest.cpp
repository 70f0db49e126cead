/*
 * Drives the friends page, its cards and the add-friend form as real widgets, with a FriendsWorld
 * standing in for the account, the backend and the clock. A test puts data into the world, builds
 * a view model and then a view over it, and acts through mouse clicks, key presses or model calls.
 * Results are read back from the widgets found by object name, from the model's state, or from
 * what the world recorded. Since replies and redraws can arrive later, tests pump events or spin
 * until a condition holds before they look.
 */
#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickApp/Screens/Friends/AddFriendView.h"
#include "TarnwickApp/Screens/Friends/FriendCardView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickApp/Screens/Friends/FriendsPageView.h"
#include "TarnwickApp/Social/AddFriendPopupViewModel.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/testing/FriendsWorld.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TestSupport/TestSupport.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using fakes::FriendsWorld;

namespace {

struct FriendsScreensTest : ::testing::Test
{
    // Declared first because the image loader below takes its path. Members are destroyed in
    // reverse order, so the folder and the transport both outlive the loader that uses them.
    QTemporaryDir cache;
    backend::NetworkHttpTransport network;
    RemoteImageLoader images { network, { cache.path() } };
    FriendsWorld world;

    // The closing true builds the model with a backend; the signed-out test passes false by hand
    // to get the local-only page. The model refers to the fixture's world, so a test must keep it
    // within its own body.
    std::unique_ptr<FriendsViewModel> pageModel()
    {
        return std::make_unique<FriendsViewModel>(
            world.friends, *world.account.service, world.viewManager, world.network, true);
    }

    // The one of that name on screen: the body a render replaced is deleted later.
    static QWidget* shown(QWidget* root, const QString& name)
    {
        for (auto* widget : root->findChildren<QWidget*>(name))
            if (widget->isVisible())
                return widget;
        // Null means that nothing of that name is visible, so callers assert on the result before
        // using it.
        return nullptr;
    }

    static QStringList cardNames(QWidget* root)
    {
        // Unlike shown(), this takes hidden cards too. The names come in child order, which the
        // one-card comparisons don't depend on.
        QStringList names;
        for (auto* card : root->findChildren<FriendCardView*>())
            names << card->friendRecord().username;
        return names;
    }
};

} // namespace

TEST_F(FriendsScreensTest, CardsShowTheStatusOfTodayAndTheRingOnlyWithOne)
{
    // 26 * 60 + 5 is 1565 minutes: 1440 make a day, and the 125 left over are 2 h 5 min, hence "1d
    // 2h 5m" below.
    const Friend running = world.inSession(QStringLiteral("ada"), 26 * 60 + 5);
    FriendCardView live(running, images, world.ticks, world.clock);
    EXPECT_TRUE(live.isRingShown());
    EXPECT_TRUE(live.isPulsing());
    EXPECT_EQ(live.statusText(), QStringLiteral("1d 2h 5m"));

    // A finished session keeps the ring but not the pulse, which marks a running one. 95 minutes
    // read as 1 h 35 min.
    FriendCardView done(
        world.finishedToday(QStringLiteral("bo"), 95, true), images, world.ticks, world.clock);
    EXPECT_TRUE(done.isRingShown());
    EXPECT_FALSE(done.isPulsing());
    EXPECT_EQ(done.statusText(), QStringLiteral("1h 35m"));

    FriendCardView idle(FriendsWorld::idle(QStringLiteral("<b>cy</b>")), images, world.ticks, world.clock);
    EXPECT_FALSE(idle.isRingShown());
    EXPECT_EQ(idle.statusText(), QStringLiteral("No activity"));
    auto* name = idle.findChild<ThemedLabel*>(FriendsIds::friendCardName);
    ASSERT_NE(name, nullptr);
    // Names are chosen by other users, so the label must show the tags as typed instead of
    // rendering them as bold text.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->fullText(), QStringLiteral("<b>cy</b>"));
}

TEST_F(FriendsScreensTest, AcceptingARequestMovesItIntoTheCardsAndACardOpensTheDetail)
{
    const FriendRequest eli = FriendsWorld::request(QStringLiteral("eli"));
    world.signInAndLoad({ FriendsWorld::idle(QStringLiteral("ada")) }, { eli });
    auto model = pageModel();
    FriendsPageView page(*model, images, world.ticks, world.clock);
    page.resize(1100, 800);
    page.show();
    test::processEvents();
    EXPECT_EQ(cardNames(&page), QStringList { QStringLiteral("ada") });

    // The list the fake serves once the request is accepted; it has to be in place before the
    // click below sets off the accept.
    world.repository.friendsAfterAccept
        = { FriendsWorld::idle(QStringLiteral("ada")), { eli.userId, eli.username, QString(), {} } };
    auto* accept = page.findChild<ButtonView*>(FriendsIds::acceptButton);
    ASSERT_NE(accept, nullptr);
    QTest::mouseClick(accept, Qt::LeftButton);
    // The accept and the reload finish through the event loop, so wait for the second card instead
    // of checking right after the click.
    ASSERT_TRUE(test::spinUntil([&] { return cardNames(&page).size() == 2; }));
    EXPECT_NE(page.findChild<QWidget*>(FriendsIds::requestsEmpty), nullptr);

    FriendCardView* ada = nullptr;
    for (auto* card : page.findChildren<FriendCardView*>()) {
        if (card->friendRecord().username == QStringLiteral("ada"))
            ada = card;
    }
    ASSERT_NE(ada, nullptr);
    // The point lies 4 pixels in from the left and 4 above the bottom edge, so the card must open
    // from its corner and not just from its middle.
    QTest::mouseClick(ada, Qt::LeftButton, {}, QPoint(4, ada->height() - 4));
    test::processEvents();
    EXPECT_EQ(model->state().shows, FriendsViewModel::Shows::detail);
    QTest::mouseClick(page.findChild<ButtonView*>(FriendsIds::detailRemove), Qt::LeftButton);
    // Remove asks first: the click only brings up a popup, identified here by its route.
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_EQ(world.viewManager.currentPopup()->route(), QString(SocialPopups::Id::removeFriend));
}

TEST_F(FriendsScreensTest, SignedOutShowsSignInAndNoBackendSaysSo)
{
    // Nobody signs in here, so the page starts on its signed-out card. It is never shown, which is
    // enough for findChild, as that ignores visibility.
    auto model = pageModel();
    FriendsPageView page(*model, images, world.ticks, world.clock);
    EXPECT_NE(page.findChild<QWidget*>(FriendsIds::signedOutCard), nullptr);
    QTest::mouseClick(page.findChild<ButtonView*>(FriendsIds::signInButton), Qt::LeftButton);
    EXPECT_TRUE(world.viewManager.currentPopup().has_value());

    FriendsViewModel local(world.friends, *world.account.service, world.viewManager, world.network, false);
    FriendsPageView localPage(local, images, world.ticks, world.clock);
    EXPECT_NE(localPage.findChild<QWidget*>(FriendsIds::localOnlyCard), nullptr);
    EXPECT_EQ(localPage.findChild<ButtonView*>(FriendsIds::signInButton), nullptr);
}

TEST_F(FriendsScreensTest, AddFriendFormMarksAnInvalidTextAndFindsAValidLink)
{
    int lookups = 0;
    // Counts how often the form asks for a lookup, which separates text rejected in the form from
    // a code passed on. It captures locals by reference, so the model using it must not outlive
    // this test.
    auto makeLookup = [&](const QString& code) {
        ++lookups;
        return std::make_unique<AddFriendViewModel>(
            code, true, [this](QString c) { return world.friends.fetchInvitePreview(std::move(c)); },
            [this](QString c) { return world.friends.sendFriendRequest(std::move(c)); });
    };
    world.account.signInAs(fakes::bobId);
    world.repository.preview
        = { QUuid::createUuid(), QStringLiteral("ada"), QString(), FriendInvitePreview::Status::none };
    AddFriendPopupViewModel model(std::nullopt, makeLookup, {});
    AddFriendView view(model, images);
    view.show();
    auto* find = view.findChild<ButtonView*>(FriendsIds::addFriendFind);
    EXPECT_FALSE(find->isEnabled());
    QLineEdit* field = view.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("nonsense"));
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_TRUE(view.findChild<QWidget*>(FriendsIds::addFriendInvalid)->isVisible());
    // The text was refused before any lookup model was made, so nothing was sent for it.
    EXPECT_EQ(lookups, 0);

    // Typed keys are added to what the field holds; without the clear the link would follow
    // "nonsense" and not parse.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("tarnwick-mac://friend-invite?code=k7m2pqrs"));
    // Return submits the form just as the Find button does.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(
        test::spinUntil([&] { return view.findChild<ButtonView*>(FriendsIds::addFriendSend) != nullptr; }));
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(world.repository.calls.last(), QStringLiteral("fetchInvitePreview"));
}

TEST_F(FriendsScreensTest, OpeningAFriendEntersWithTheSharedMotionUnlessMotionIsReduced)
{
    const Friend ada = FriendsWorld::idle(QStringLiteral("ada"));
    world.signInAndLoad({ ada, FriendsWorld::idle(QStringLiteral("bo")) });
    auto model = pageModel();
    FriendsPageView page(*model, images, world.ticks, world.clock);
    page.resize(1100, 800);
    page.show();
    test::processEvents();
    // The same round trip runs twice: with full motion both the detail and the list must have a
    // transition running, with reduced motion neither may.
    for (const bool reduced : { false, true }) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        MotionPreference::instance().setReducedMotion(reduced);
        model->showFriend(ada);
        // Looked up afresh after each switch, because showing or closing a friend replaces the
        // body and an older pointer could name the one on its way out.
        QWidget* detail = shown(&page, FriendsIds::detail);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(SnapshotTransition::runningOn(detail) != nullptr, !reduced);
        model->closeFriend();
        QWidget* list = shown(&page, FriendsIds::list);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(SnapshotTransition::runningOn(list) != nullptr, !reduced);
        test::processEvents();
    }
    // The preference is one instance shared by the whole process. Resetting it protects later
    // tests and gives the check below its meaning: under reduced motion a missing entrance would
    // prove nothing.
    MotionPreference::instance().setReducedMotion(false);

    // New data for the list on screen redraws it in place, without an entrance.
    world.repository.friends = { ada };
    test::run(world.friends.refresh(true));
    test::processEvents();
    // Bo's card being gone proves that the new data was drawn before the missing transition is
    // judged.
    ASSERT_EQ(cardNames(&page), QStringList { QStringLiteral("ada") });
    QWidget* list = shown(&page, FriendsIds::list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SnapshotTransition::runningOn(list), nullptr);
}

TEST_F(FriendsScreensTest, ThreeCardsShareARowWhereTheFriendsColumnHoldsThem)
{
    world.signInAndLoad({ FriendsWorld::idle(QStringLiteral("ada")), FriendsWorld::idle(QStringLiteral("bo")),
        FriendsWorld::idle(QStringLiteral("cy")), FriendsWorld::idle(QStringLiteral("dee")) });
    auto model = pageModel();
    FriendsPageView page(*model, images, world.ticks, world.clock);
    // Two columns of (1200 - 32) / 2 = 584 points: room for three 170-point cards and their gaps.
    page.resize(1200, 900);
    page.show();
    test::processEvents();
    QList<int> rows;
    for (auto* card : page.findChildren<FriendCardView*>())
        rows << card->mapTo(&page, QPoint()).y();
    ASSERT_EQ(rows.size(), 4);
    // Sorted heights make the check independent of child order: equal first and third values put
    // three cards on one row, and a larger fourth puts the last one below. Three cards take 510 of
    // the 584 points, leaving 74 for gaps.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0], rows[2]) << "the first three cards share a row";
    EXPECT_LT(rows[2], rows[3]);
}

TEST_F(FriendsScreensTest, TheNoFriendsCardHoldsItsWrappedWordsBesideTheRequests)
{
    // Signed in with no friends and no requests, so the empty card appears instead of the
    // signed-out one.
    world.signInAndLoad({});
    auto model = pageModel();
    FriendsPageView page(*model, images, world.ticks, world.clock);
    // Two columns from a thousand points: the card is measured and laid out at its column's width.
    for (int width : { 1000, 1180, 1400 }) {
        SCOPED_TRACE(width);
        page.resize(width, 900);
        page.show();
        test::processEvents();
        QWidget* card = shown(&page, FriendsIds::emptyFriends);
        ASSERT_NE(card, nullptr);
        ThemedLabel* title = nullptr;
        ThemedLabel* subtitle = nullptr;
        for (auto* label : card->findChildren<ThemedLabel*>()) {
            if (label->objectName() == ComponentIds::rowTitle)
                title = label;
            if (label->objectName() == ComponentIds::rowSubtitle)
                subtitle = label;
        }
        ASSERT_TRUE(title && subtitle);
        // Both frames are mapped into the card's coordinates, so they compare correctly however
        // deeply the labels are nested.
        const QRect titleFrame(title->mapTo(card, QPoint()), title->size());
        const QRect subtitleFrame(subtitle->mapTo(card, QPoint()), subtitle->size());
        EXPECT_LE(titleFrame.bottom(), subtitleFrame.top()) << "the subtitle starts under the title";
        // A wrapped label needs more height as it narrows; being at least heightForWidth at its
        // actual width means that no line is cut.
        EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width()));
        EXPECT_LE(subtitleFrame.bottom(), card->height());
    }
}
