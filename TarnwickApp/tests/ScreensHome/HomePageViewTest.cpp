// The Home page built offscreen over the sample world: its two columns and the next schedule's row.
#include "TarnwickApp/Screens/Home/HomePageView.h"

#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Home/HomeTexts.h"
#include "TarnwickApp/Home/HomeViewModel.h"
#include "TarnwickApp/Home/NotificationAuthViewModel.h"
#include "TarnwickApp/Screens/Home/HomeCards.h"
#include "TarnwickApp/Screens/Home/HomeIds.h"
#include "TarnwickApp/Screens/Home/NotificationAuthView.h"
#include "TarnwickApp/Screens/Home/NotificationFeatureView.h"
#include "TarnwickApp/Screens/Sessions/ActiveSessionCardView.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickApp/testing/FriendsWorld.h"
#include "TarnwickApp/testing/LockersWorld.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickDesign/Components/CardEdge.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/HoverWash.h"
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TestSupport/TestSupport.h"

#include <QCoroTask>
#include <QEnterEvent>
#include <QLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// The members are destroyed from the bottom up: the page goes first, then the view models it was
// built from, and the worlds behind them last. Keep that order when adding a member, since the
// view models are handed references into the worlds.
struct HomePageTest : ::testing::Test
{
    QTemporaryDir cache;
    backend::NetworkHttpTransport network;
    RemoteImageLoader images { network, { cache.path() } };
    fakes::SampleWorld world;
    fakes::FriendsWorld friendsWorld { world.clock.now() };
    fakes::LockersWorld lockersWorld { world.clock.now() };
    std::unique_ptr<SessionsViewModel> sessions;
    std::unique_ptr<HomeViewModel> home;
    std::unique_ptr<FriendsViewModel> friends;
    std::unique_ptr<LockersViewModel> lockers;
    std::unique_ptr<HomePageView> page;

    // Has to run before showAt() and find(), which use the page without a null check. Signed in,
    // the account, friends and lockers are loaded before the view models are made. Signed out, the
    // three worlds stay as they were constructed.
    void build(bool signedIn)
    {
        if (signedIn) {
            // The profile goes in before the sign-in, so the account named Alice is already there
            // when signInAs() runs.
            world.account.users.profiles.insert(
                fakes::aliceId, fakes::accountOf(fakes::aliceId, QStringLiteral("Alice")));
            world.account.signInAs(fakes::aliceId);
            // The friends and lockers worlds have sign-ins of their own, apart from the account
            // above. The sample lockers are added before their load, so that load has something to
            // find.
            friendsWorld.signInAndLoad({ fakes::FriendsWorld::idle(QStringLiteral("bob")) });
            lockersWorld.addSampleLockers();
            lockersWorld.signInAndLoad();
        }
        sessions = std::make_unique<SessionsViewModel>(world.sessions, world.viewManager, world.ticks,
            &world.installedApps, nullptr, fakes::SampleWorld::calendar);
        // Takes the sessions view model by reference, so that one is made first. The account
        // service passed here is the same one the friends and lockers view models get, which is
        // why one sign-out reaches the whole page.
        home = std::make_unique<HomeViewModel>(*sessions, *world.account.service, world.viewManager,
            world.ticks, true, fakes::SampleWorld::calendar);
        friends = std::make_unique<FriendsViewModel>(
            friendsWorld.friends, *world.account.service, world.viewManager, friendsWorld.network, true);
        lockers = std::make_unique<LockersViewModel>(
            lockersWorld.lockers, *world.account.service, world.viewManager, lockersWorld.network, true);
        // Needs the friends and lockers view models to exist, as it passes plain pointers to them;
        // the fixture keeps ownership. It runs before the page is built, so the page starts from a
        // home that already watches its sources.
        home->watch(
            { nullptr, nullptr, &world.appGroups, friends.get(), lockers.get(), &lockersWorld.lockers });
        page = std::make_unique<HomePageView>(*home, images, world.ticks, world.clock);
    }

    // Lays the page out at `width` and answers where the social column sits against today's card.
    void showAt(int width)
    {
        // The height is fixed and generous, so that width is the one thing that differs between
        // calls.
        page->resize(width, 1400);
        page->show();
        QCoreApplication::processEvents();
        // The first round of events delivers the show and resize; activating then forces a pending
        // layout at once, and the second round handles what that layout posted. Without this the
        // frames could be read before they are final.
        page->layout()->activate();
        QCoreApplication::processEvents();
    }

    QWidget* find(const char* name) const { return page->findChild<QWidget*>(QLatin1String(name)); }
    // A widget's frame in the coordinates of the part that holds today and the social column.
    QRect frameIn(QWidget* widget, QWidget* holder) const
    {
        // QRect counts its last pixel as inside: a frame with left 0 and width 484 has right 483.
        // That is why the tests ask for a left or top strictly greater than the neighbour's right
        // or bottom.
        return QRect(widget->mapTo(holder, QPoint(0, 0)), widget->size());
    }
};

} // namespace

TEST_F(HomePageTest, TodayAndTheSocialColumnSitSideBySideFromAThousandPixels)
{
    build(true);
    QWidget* today = find(HomeIds::todayCard);
    QWidget* social = find(HomeIds::socialColumn);
    ASSERT_TRUE(today && social);
    // Both frames are compared in this widget's coordinates. mapTo() needs its target to be an
    // ancestor of the widget, so the assertion below checks that for today's card too.
    QWidget* holder = social->parentWidget();
    ASSERT_TRUE(holder->isAncestorOf(today));

    // 999 is the last stacked width and 1000 the first with two columns, so the two calls pin the
    // switch to the pixel. The holder's width is asserted as well, because a margin around it
    // would shift that point.
    showAt(999);
    ASSERT_EQ(holder->width(), 999);
    ASSERT_TRUE(social->isVisible());
    EXPECT_EQ(frameIn(social, holder).left(), 0);
    EXPECT_GT(frameIn(social, holder).top(), frameIn(today, holder).bottom()); // stacked under today
    EXPECT_EQ(social->width(), 999);

    showAt(1000);
    ASSERT_EQ(holder->width(), 1000);
    EXPECT_EQ(frameIn(social, holder).top(), 0); // beside today, on the same top
    EXPECT_GT(frameIn(social, holder).left(), frameIn(today, holder).right());
    // The gap of 32 comes off first and the rest is halved: (1000 - 32) / 2 = 484.
    EXPECT_EQ(social->width(), (1000 - 32) / 2);
    // The divider between them takes no room.
    for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Skips the social column and the child that contains today's card. isAncestorOf() is
        // false for the widget itself, so this counts on today's card sitting inside a wrapper and
        // not directly in the holder.
        if (child != social && !child->isAncestorOf(today)) {
            EXPECT_TRUE(child->size().isEmpty() || !child->isVisible());
        }
    }

    // Signed out only today shows, the full width however wide the page.
    QCoro::waitFor(world.account.service->signOutLocally());
    // 1200 is wide enough for two columns, so the full width below can come only from being signed
    // out and not from stacking.
    showAt(1200);
    EXPECT_FALSE(social->isVisible());
    EXPECT_EQ(today->width(), 1200);
}

TEST(HomeCardsTest, TheNextScheduleRowTakesTheColumnsWidthSoALongNameIsNotCutEarly)
{
    // Home's today column: its items sit to the left unless they stretch across.
    ColumnView column(Qt::AlignLeft, &ThemeSpacing::md);
    auto* row = new NextScheduleRowView(&column);
    column.addWidget(row);
    row->setSchedule(
        QStringLiteral("Deep work with a rather long name for a group"), QStringLiteral("today at 14:30"));
    column.resize(800, 200);
    column.show();
    column.layout()->activate();
    EXPECT_EQ(row->width(), 800);
    // With no labels the loop below would check nothing and still pass.
    ASSERT_FALSE(row->findChildren<ThemedLabel*>().isEmpty());
    for (ThemedLabel* label : row->findChildren<ThemedLabel*>())
        EXPECT_FALSE(label->isElided()) << qPrintable(label->fullText());
}

namespace {

TEST(NotificationAuthViewTest, ShowsTheMascotsPhoneAndTheTwoThingsNotificationsAreFor)
{
    fakes::SampleWorld world;
    // Counts the model's finish callback. It is captured by reference, so it is declared before
    // the model.
    int finished = 0;
    NotificationAuthViewModel model(
        world.hub, world.settings, [] { return true; }, [&finished] { ++finished; });
    NotificationAuthView view(model);
    view.show();

    auto* picture = view.findChild<QWidget*>(ComponentIds::popupImage);
    ASSERT_NE(picture, nullptr);
    auto* image = picture->findChild<ThemeIconView*>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image(), ImageResources::Icons::pobbiPhone);

    const QList<NotificationFeatureView*> cards = view.findChildren<NotificationFeatureView*>();
    // Stops the test here on any other count, since the code below indexes both cards.
    ASSERT_EQ(cards.size(), 2);
    const QStringList expected[] {
        { QStringLiteral("Session Reminders"),
            QStringLiteral("Get notified when sessions are due and are about to end.") },
        { QStringLiteral("Friend Activity"),
            QStringLiteral("Keep track of your friends' activity through lockers.") },
    };
    for (int i = 0; i < 2; ++i) {
        QStringList texts;
        for (ThemedLabel* label : cards[i]->findChildren<ThemedLabel*>())
            texts << label->fullText();
        // The comparison is by position: the title label must come before the description among
        // the card's children.
        EXPECT_EQ(texts, expected[i]);
        EXPECT_NE(cards[i]->findChild<ThemeIconView*>(), nullptr);
    }
    // Both as wide as the popup's column, each text whole.
    EXPECT_EQ(cards[0]->width(), cards[1]->width());
    for (ThemedLabel* label : view.findChildren<ThemedLabel*>()) {
        // Limited to wrapping labels that would show with the view. A label lower than its
        // heightForWidth() would have its last lines cut off.
        if (label->isVisibleTo(&view) && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << qPrintable(label->fullText());
        }
    }
    // The cards come before the buttons, the sessions card first.
    EXPECT_LT(cards[0]->mapTo(&view, QPoint()).y(), cards[1]->mapTo(&view, QPoint()).y());
    auto* confirm = view.findChild<QWidget*>(ComponentIds::popupConfirm);
    ASSERT_NE(confirm, nullptr);
    EXPECT_LT(cards[1]->mapTo(&view, QPoint()).y(), confirm->mapTo(&view, QPoint()).y());
    // Building and showing the view must not finish the step by itself.
    EXPECT_EQ(finished, 0);
}

} // namespace
TEST_F(HomePageTest, HeadingsStartWhereTheCardsFacesDo)
{
    build(true);
    showAt(1200);
    QWidget* today = find(HomeIds::todayCard);
    QWidget* holder = find(HomeIds::socialColumn)->parentWidget();
    // The face lies inside the widget by the room its edge takes. If the card started at 0 with a
    // room of 8, the face would be at 8, and each heading would have to start 8 pixels into its
    // own column.
    const int face = frameIn(today, holder).left() + CardEdge::room(today);
    for (const QString& title : { HomeTexts::todayTitle.resolve(), HomeTexts::friendsTitle.resolve() }) {
        ThemedLabel* heading = nullptr;
        for (ThemedLabel* label : page->findChildren<ThemedLabel*>())
            if (label->fullText() == title && label->isVisible())
                heading = label;
        ASSERT_NE(heading, nullptr) << qPrintable(title);
        // At 1200 pixels the columns are side by side, so the social heading is measured from its
        // own column's left edge. By the halving in the first test that column is (1200 - 32) / 2
        // = 584 wide.
        const int column = title == HomeTexts::todayTitle.resolve()
            ? frameIn(today, holder).left()
            : frameIn(find(HomeIds::socialColumn), holder).left();
        EXPECT_EQ(frameIn(heading, holder).left() - column, face - frameIn(today, holder).left())
            << qPrintable(title);
    }
}

TEST(HomeCardsTest, UnderThePointerTheWholeCardDimsItsWordsIncluded)
{
    NextScheduleRowView row;
    row.setSchedule(QStringLiteral("Deep work"), QStringLiteral("today at 14:30"));
    row.resize(400, 80);
    row.show();
    auto* wash = row.findChild<HoverWash*>();
    ASSERT_NE(wash, nullptr);
    EXPECT_FALSE(wash->isVisible());
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    // sendEvent() runs the handler before it returns, so the wash can be checked at once without
    // moving a real pointer.
    QCoreApplication::sendEvent(&row, &enter);
    ASSERT_TRUE(wash->isVisible());
    // Over the words (the topmost of the card's children), not only under them.
    EXPECT_EQ(row.children().last(), wash);
    for (ThemedLabel* label : row.findChildren<ThemedLabel*>()) {
        EXPECT_TRUE(wash->geometry().contains(QRect(label->mapTo(&row, QPoint(0, 0)), label->size())))
            << qPrintable(label->fullText());
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    EXPECT_FALSE(wash->isVisible());
}

TEST_F(HomePageTest, TheOfflineBannerFadesAndTheSessionAreaRisesOnANewSession)
{
    build(false);
    showAt(800);
    // A copy: the test edits it and hands it to render() itself, so the view model never changes
    // and each step differs in just the field set here.
    HomeViewModel::State state = home->state();
    ASSERT_FALSE(state.isOffline);
    EXPECT_FALSE(find(HomeIds::offlineBanner));
    // value(0) gives null for an empty list instead of failing. The test relies on the banner's
    // slot being the first motion slot in the page.
    auto* offlineSlot = page->findChildren<MotionSlot*>().value(0);
    ASSERT_TRUE(offlineSlot);
    EXPECT_FALSE(offlineSlot->isVisible()); // no room taken while online

    state.isOffline = true;
    page->render(state);
    QWidget* banner = find(HomeIds::offlineBanner);
    ASSERT_TRUE(banner && banner->isVisible());
    SnapshotTransition* in = SnapshotTransition::runningOn(banner);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->animation()->duration(), 300);
    EXPECT_DOUBLE_EQ(in->pictureOffset(), 0.0); // a fade, no movement
    EXPECT_DOUBLE_EQ(in->pictureOpacity(), 0.0);
    // Jumps to the end of the 300 ms run, which finishes the animation without waiting. The slot's
    // height moves on its own animation and has to be finished separately.
    in->animation()->setCurrentTime(300);
    offlineSlot->heightMotion().finish();
    QCoreApplication::processEvents();

    state.isOffline = false;
    page->render(state);
    // The leaving fade is looked up on the slot, where the entering one ran on the banner. It
    // starts at full opacity.
    SnapshotTransition* out = SnapshotTransition::runningOn(offlineSlot);
    ASSERT_NE(out, nullptr);
    EXPECT_DOUBLE_EQ(out->pictureOpacity(), 1.0);
    out->animation()->setCurrentTime(300);
    offlineSlot->heightMotion().finish();
    EXPECT_FALSE(offlineSlot->isVisible());

    // A session starting swaps the greeting for its card, which rises in; its ticks leave it alone.
    LockSession session;
    session.id = QUuid::createUuid();
    session.groupName = QStringLiteral("Social");
    session.startTime = world.clock.now();
    state.activeSession = session;
    page->render(state);
    auto* card = page->findChild<ActiveSessionCardView*>();
    ASSERT_TRUE(card);
    SnapshotTransition* rise = SnapshotTransition::runningOn(card);
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(rise->animation()->duration(), 280);
    EXPECT_DOUBLE_EQ(rise->pictureOffset(), Motion::enterRise);
    // The rise has to be over before the next render; otherwise the final check would find this
    // transition and not show whether a tick started a new one.
    rise->animation()->setCurrentTime(280);
    state.runningNow = world.clock.now().addSecs(5);
    page->render(state);
    // The same pointer means the tick updated the card in place instead of building another.
    EXPECT_EQ(page->findChild<ActiveSessionCardView*>(), card);
    EXPECT_EQ(SnapshotTransition::runningOn(card), nullptr);
}
