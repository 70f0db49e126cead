/*
 * Steps a ViewManager by hand through popups, pages, details and articles, and reads the reported
 * screens from a recording hub. A popup shows at once when the screen is free and otherwise waits
 * in the stack. Dismissing takes effect on the event loop; replacing also closes there, and the
 * front of the stack shows when the transition timer fires. Tests therefore process events before
 * they fire the timer, because that first step creates it.
 */
#include "TarnwickApp/Shell/ViewManager.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/Articles/ArticleDetail.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/PageTable.h"
#include "TarnwickApp/Shell/PopupHandle.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/tests/Shell/ShellTestSupport.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// A detail payload whose equality covers both fields, used to tell a repeated write from a real
// change.
struct ViewedFriend
{
    QUuid id;
    QString username;
    bool operator==(const ViewedFriend&) const = default;
};

// Pads the number to twelve decimal digits to complete the UUID, so 1 ends in 000000000001. The
// same number gives popups with the same id.
AppPopup sessionEnded(int n)
{
    LockSession session;
    session.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    return SessionsPopups::sessionEnded(session);
}

class ViewManagerTest : public ::testing::Test
{
protected:
    // The recording hub is created stopped, so it is started before a test shows anything.
    ViewManagerTest() { analytics.hub->startAnalyticsHub(); }

    // The close step every popup uses; it takes effect on the event loop.
    void closePopup()
    {
        views.dismissPopup();
        test::processEvents();
    }

    ManualRepeatingTimer* transitionTimer() const
    {
        // The newest timer belongs to the latest transition. It is null as long as no transition
        // has asked for one.
        return timers.timers().empty() ? nullptr : timers.timers().back();
    }

    QString current() const { return views.currentPopup() ? views.currentPopup()->id() : QString(); }

    // The hub and the timers are declared before the view manager that is built from them.
    test::RecordingHub analytics;
    ManualTimerFactory timers;
    ViewManager views { analytics.hub, timers };
};

} // namespace

TEST_F(ViewManagerTest, StartsOnHomeWithNothingOpen)
{
    EXPECT_EQ(views.currentPage(), AppPage::home);
    EXPECT_EQ(views.currentSettingsSection(), SettingsSection::general);
    EXPECT_FALSE(views.currentDetail().hasValue());
    EXPECT_FALSE(views.currentPopup() || views.sheetPopup() || views.fullScreenPopup());
    EXPECT_TRUE(views.popupStack().empty());
    EXPECT_FALSE(views.isTransitioning());
}

TEST_F(ViewManagerTest, APopupWaitsForTheOneOnScreenAndShowsWhenItCloses)
{
    views.present(AccountPopups::signIn());
    EXPECT_EQ(current(), QStringLiteral("sign-in"));
    // The stack holds the waiting popups; the one on screen is not counted in it.
    EXPECT_TRUE(views.popupStack().empty());

    views.present(SessionsPopups::startSession());
    EXPECT_EQ(current(), QStringLiteral("sign-in"));
    ASSERT_EQ(views.popupStack().size(), 1u);

    closePopup();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    closePopup();
    EXPECT_FALSE(views.currentPopup());
    // Each popup is reported once with the source "popup", although the second one was presented
    // while it still had to wait.
    EXPECT_EQ(analytics.screens(),
        (QStringList { QStringLiteral("sign_in/popup"), QStringLiteral("start_session/popup") }));
}

TEST_F(ViewManagerTest, ReplacingClosesTheCurrentPopupAndShowsTheNextAfterTheTransition)
{
    views.present(AccountPopups::signIn());
    // The second argument asks to replace the popup on screen.
    views.present(SessionsPopups::startSession(), true);
    EXPECT_TRUE(views.isTransitioning());
    EXPECT_EQ(current(), QStringLiteral("sign-in")); // until the transition's first step runs

    test::processEvents();
    EXPECT_FALSE(views.currentPopup());
    ManualRepeatingTimer* timer = transitionTimer();
    ASSERT_NE(timer, nullptr);
    // Half a second passes between closing the old popup and showing the next.
    EXPECT_EQ(timer->interval(), 500);

    // Anything presented meanwhile only queues.
    views.present(SocialPopups::inviteFriend(), true);
    // The screen is empty, but a transition is under way, so this one waits behind start-session
    // even though it asked to replace.
    EXPECT_FALSE(views.currentPopup());

    timer->fire();
    EXPECT_FALSE(views.isTransitioning());
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    closePopup();
    EXPECT_EQ(current(), QStringLiteral("invite-friend"));
}

// Replacing decides that the current popup closes, not which one comes next: the new popup joins
// the back, so create-locker, already waiting, is shown first.
TEST_F(ViewManagerTest, ReplacingNeverJumpsTheQueue)
{
    views.present(AccountPopups::signIn());
    views.present(SocialPopups::createLocker());
    views.present(SessionsPopups::startSession(), true);
    test::processEvents();
    transitionTimer()->fire();
    EXPECT_EQ(current(), QStringLiteral("create-locker"));
    closePopup();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
}

TEST_F(ViewManagerTest, OnePopupOfAKindAtATimeTheLatestReplacingAndTheSameDropped)
{
    // The popup routes that count as one kind, so a locker address can take the place of a friend
    // address.
    const QStringList invites { SocialPopups::Id::addFriend, SocialPopups::Id::joinLocker };
    // Behind another popup: the addresses wait, and only the latest of them is kept.
    views.present(AccountPopups::signIn());
    // A hundred different codes leave one waiting popup, the one for CODE99.
    for (int i = 0; i < 100; ++i)
        views.presentInPlaceOf(SocialPopups::addFriend(QStringLiteral("CODE%1").arg(i)), invites);
    // Equal to the one already waiting, so it changes nothing.
    views.presentInPlaceOf(SocialPopups::addFriend(QStringLiteral("CODE99")), invites);
    views.present(SessionsPopups::startSession());
    // The two are add-friend-CODE99 and start-session, in that order.
    ASSERT_EQ(views.popupStack().size(), 2u);
    closePopup();
    EXPECT_EQ(current(), QStringLiteral("add-friend-CODE99"));

    views.presentInPlaceOf(SocialPopups::addFriend(QStringLiteral("CODE99")), invites);
    EXPECT_FALSE(views.isTransitioning()) << "the same address again changes nothing";
    EXPECT_EQ(views.popupStack().size(), 1u);

    // On screen: the latest address takes its place; a popup of another kind keeps its turn.
    for (int i = 0; i < 50; ++i)
        views.presentInPlaceOf(SocialPopups::joinLocker(QStringLiteral("L%1").arg(i)), invites);
    // The first locker address starts replacing the friend popup on screen, and the later ones
    // take each other's place in the stack. L49 is left, behind start-session.
    test::processEvents();
    transitionTimer()->fire();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    closePopup();
    EXPECT_EQ(current(), QStringLiteral("join-locker-L49"));
    closePopup();
    EXPECT_FALSE(views.currentPopup());
    // The four are sign-in, add-friend, start-session and join-locker. Addresses that were
    // overtaken were not shown and so not reported.
    EXPECT_EQ(analytics.screens().size(), 4) << qPrintable(analytics.screens().join(u' '));
}

TEST_F(ViewManagerTest, ReplacingWithNothingOnScreenShowsAtOnce)
{
    views.present(AccountPopups::signIn(), true);
    EXPECT_EQ(current(), QStringLiteral("sign-in"));
    EXPECT_FALSE(views.isTransitioning());
    // With nothing to close there is no transition, and so no timer is made.
    EXPECT_TRUE(timers.timers().empty());
}

TEST_F(ViewManagerTest, ACloseDuringTheTransitionShowsTheFrontAtOnce)
{
    views.present(AccountPopups::signIn());
    views.present(SessionsPopups::startSession(), true);
    test::processEvents();
    // Nothing is on screen here. The close then shows the waiting popup without waiting for the
    // timer.
    closePopup();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    transitionTimer()->fire(); // finds a popup on screen and leaves it
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    EXPECT_FALSE(views.isTransitioning());
}

// Plain present does not look for duplicates, unlike presentInPlaceOf: two equal popups both get
// their turn.
TEST_F(ViewManagerTest, TheSamePopupTwiceIsShownTwice)
{
    views.present(sessionEnded(1));
    views.present(sessionEnded(1));
    EXPECT_EQ(views.popupStack().size(), 1u);
    closePopup();
    EXPECT_EQ(current(), sessionEnded(1).id());
    closePopup();
    EXPECT_FALSE(views.currentPopup());
}

TEST_F(ViewManagerTest, SheetOrFullScreenFollowsTheCurrentPopup)
{
    views.present(AppPopup::errorFullScreen(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(views.fullScreenPopup());
    EXPECT_FALSE(views.sheetPopup());
    // Needed before the next present, which would otherwise queue behind the full-screen popup.
    closePopup();
    views.present(AppPopup::errorSheet(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(views.sheetPopup());
    EXPECT_FALSE(views.fullScreenPopup());
}

TEST_F(ViewManagerTest, WritesNotifyOnlyOnRealChanges)
{
    QSignalSpy popupSpy(&views, &ViewManager::currentPopupChanged);
    QSignalSpy pageSpy(&views, &ViewManager::currentPageChanged);
    QSignalSpy detailSpy(&views, &ViewManager::currentDetailChanged);

    views.present(AppPopup::errorSheet(std::make_exception_ptr(std::runtime_error("one"))));
    closePopup();
    views.present(AppPopup::errorSheet(std::make_exception_ptr(std::runtime_error("two"))));
    // Shown, closed, shown again makes three. The two errors have equal ids, but the empty screen
    // in between makes the second one a change.
    EXPECT_EQ(popupSpy.count(), 3);

    // Home is the page from the start, so writing it again sends no signal.
    views.setCurrentPage(AppPage::home);
    EXPECT_EQ(pageSpy.count(), 0);

    // The ids are equal null UUIDs, so the name decides: kim is a change, kim again is not, lee is
    // one, which makes two.
    views.setCurrentDetail(SharedPayload::of(ViewedFriend { QUuid(), QStringLiteral("kim") }));
    views.setCurrentDetail(SharedPayload::of(ViewedFriend { QUuid(), QStringLiteral("kim") }));
    views.setCurrentDetail(SharedPayload::of(ViewedFriend { QUuid(), QStringLiteral("lee") }));
    EXPECT_EQ(detailSpy.count(), 2);
}

TEST_F(ViewManagerTest, ADismissalClosesOnlyThePopupItWasMadeFor)
{
    views.present(AccountPopups::signIn());
    views.present(SessionsPopups::startSession());
    views.present(SocialPopups::createLocker());
    // The popup stays while the caller finishes; twice for the same showing closes it once.
    views.dismissPopup();
    // If both calls took effect, start-session would be closed unseen and create-locker would be
    // showing.
    views.dismissPopup();
    EXPECT_EQ(current(), QStringLiteral("sign-in"));
    test::processEvents();
    EXPECT_EQ(current(), QStringLiteral("start-session"));

    // A replacing popup presented after a dismissal follows at once, with no transition.
    views.dismissPopup();
    // Joins behind create-locker as usual; the dismissal already frees the screen, so there is
    // nothing left to replace.
    views.present(SocialPopups::inviteFriend(), true);
    EXPECT_FALSE(views.isTransitioning());
    test::processEvents();
    EXPECT_EQ(current(), QStringLiteral("create-locker"));
    // The one still waiting is invite-friend.
    ASSERT_EQ(views.popupStack().size(), 1u);

    // A dismissal overtaken by a replacing transition does not close the popup that comes after it.
    views.present(SessionsPopups::startSession(), true);
    views.dismissPopup();
    test::processEvents();
    transitionTimer()->fire();
    // Had the old dismissal still applied, it would have closed invite-friend and brought up
    // start-session.
    EXPECT_EQ(current(), QStringLiteral("invite-friend"));
}

TEST_F(ViewManagerTest, APopupHandleReplacesItsPopupAfterTheTransitionAndClosesFromTheEventLoop)
{
    views.present(AccountPopups::signIn());
    views.present(SocialPopups::createLocker());
    // The handle works through the view manager: further down it closes start-session, which was
    // not yet presented when the handle was made.
    const PopupHandle handle(views);

    // In place of the popup on screen, after the transition, ahead of nothing already waiting.
    handle.replaceWith(SessionsPopups::startSession());
    EXPECT_TRUE(views.isTransitioning());
    test::processEvents();
    EXPECT_FALSE(views.currentPopup());
    ASSERT_NE(transitionTimer(), nullptr);
    transitionTimer()->fire();
    EXPECT_EQ(current(), QStringLiteral("create-locker"));

    closePopup();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    // The popup stays up until the event loop runs, so code inside it can finish before it goes.
    handle.close();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    test::processEvents();
    EXPECT_FALSE(views.currentPopup());
}

TEST_F(ViewManagerTest, PagesClearDetailsAndReportTheirScreens)
{
    // A page reports the screen name it was registered with; one nobody registered reports its id.
    auto pages = std::make_shared<PageTable>();
    // Gives the page its own screen name, "time_limits", and no place in the sidebar.
    pages->add({ timeLimitsPageId, { "Mac", "", "Time limits" }, { "Mac", "", "" }, {},
        QStringLiteral("time_limits"), std::nullopt, true });
    views.setPageTable(pages);
    // A detail is reported under the name passed with it, whatever type the payload has.
    views.showDetail(SharedPayload::of(ViewedFriend { QUuid::createUuid(), QStringLiteral("kim") }),
        QStringLiteral("friend"));
    views.showDetail(SharedPayload::of(QUuid::createUuid()), QStringLiteral("locker"));
    // Without a group the editor reports "create_app_group".
    showAppGroupEditor(views, AppGroupEditorTarget::open(std::nullopt));
    // Choosing the page already shown still clears the open detail and is reported again.
    views.showPage(AppPage::home); // the page already shown
    EXPECT_FALSE(views.currentDetail().hasValue());
    EXPECT_FALSE(currentAppGroupEditor(views));

    // The section is remembered all the same, so opening the settings page next reports
    // "settings_privacy".
    views.showSettingsSection(SettingsSection::privacy); // not on the settings page: nothing reported
    views.showPage(AppPage::settings);
    views.showSettingsSection(SettingsSection::keys);
    views.showPage(timeLimitsPageId);
    // Changes page and section together but reports one screen.
    views.openSettings(SettingsSection::account);
    // An empty detail or editor target closes what is open and reports nothing, so the list below
    // ends at settings_account.
    views.showDetail({}, QStringLiteral("friend"));
    showAppGroupEditor(views, std::nullopt);

    EXPECT_EQ(analytics.screens(),
        (QStringList { QStringLiteral("friend/navigation"), QStringLiteral("locker/navigation"),
            QStringLiteral("create_app_group/navigation"), QStringLiteral("home/navigation"),
            QStringLiteral("settings_privacy/navigation"), QStringLiteral("settings_keys/navigation"),
            QStringLiteral("time_limits/navigation"), QStringLiteral("settings_account/navigation") }));
    EXPECT_EQ(views.currentPage(), AppPage::settings);
    EXPECT_EQ(views.currentSettingsSection(), SettingsSection::account);
}

TEST_F(ViewManagerTest, AnArticleIsAContentEventNotAScreen)
{
    WebArticleMetadata article;
    article.slug = QStringLiteral("deep-work");
    article.category = ArticleCategory::Kind::science;
    // The hub is passed in separately because this event does not go through the screen reporting.
    showArticle(views, analytics.hub, article);
    EXPECT_EQ(currentArticle(views), article);
    EXPECT_TRUE(analytics.screens().isEmpty());
    // Opening the article produces exactly one event, which also holds the parameters checked
    // below.
    ASSERT_EQ(analytics.sink->envelopes().size(), 1u);
    const auto& parameters = analytics.sink->envelopes().front().parameters;
    EXPECT_EQ(parameters.value(QStringLiteral("content_type")).text(), QStringLiteral("web_article"));
    EXPECT_EQ(parameters.value(QStringLiteral("category")).text(), QStringLiteral("science"));
}

// Without a hub, pages, popups and articles work as before and nothing is reported, so callers
// need not check for one.
TEST(ViewManagerWithoutAnalytics, StillNavigates)
{
    ManualTimerFactory timers;
    ViewManager views(nullptr, timers);
    views.openSettings(SettingsSection::about);
    views.present(AccountPopups::signIn());
    showArticle(views, nullptr, WebArticleMetadata {});
    EXPECT_EQ(views.currentPage(), AppPage::settings);
    // Popups compare by id, so a newly made sign-in popup equals the one on screen.
    EXPECT_EQ(views.currentPopup(), AccountPopups::signIn());
}

} // namespace tarnwick
