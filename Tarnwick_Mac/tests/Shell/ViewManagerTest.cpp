/*
 * Exercises the view manager's two jobs: showing popups one at a time from a queue, and moving
 * between pages, details and settings sections while reporting screens to analytics. The fixture
 * joins a real ViewManager to a recording analytics hub and hand-driven timers, so no test waits
 * for real time. Replacing a popup takes two steps: processing events closes the current one, then
 * firing the timer shows the front of the queue. Tests that replace have to follow that order.
 */
#include "Tarnwick_Mac/Shell/ViewManager.h"

#include "Tarnwick_Mac/tests/Shell/ShellTestSupport.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct ViewedFriend
{
    QUuid id;
    QString username;
    bool operator==(const ViewedFriend&) const = default;
};

// Pads n to twelve decimal digits as the last UUID group, so 1 becomes "000000000001". Equal
// numbers give popups with equal ids.
AppPopup sessionEnded(int n)
{
    LockSession session;
    session.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    return AppPopup::sessionEnded(session);
}

class ViewManagerTest : public ::testing::Test
{
protected:
    ViewManagerTest() { analytics.hub->startAnalyticsHub(); }

    // The close step every popup uses.
    void closePopup()
    {
        // The first call empties the slot and the second fills it from the queue. With nothing
        // queued the slot stays empty.
        views.setCurrentPopup(std::nullopt);
        views.showNextPopup();
    }

    // The most recently made timer, or null when none was made. Tests call processEvents() before
    // using it, so that the first step of the transition has run.
    ManualRepeatingTimer* transitionTimer() const
    {
        return timers.timers().empty() ? nullptr : timers.timers().back();
    }

    // Returns empty text when no popup is open, so comparisons need no check for that case.
    QString current() const { return views.currentPopup() ? views.currentPopup()->id() : QString(); }

    // Order matters: analytics and timers are passed to views, so they must be constructed before
    // it and destroyed after it.
    test::RecordingHub analytics;
    ManualTimerFactory timers;
    ViewManager views { analytics.hub, timers };
};

} // namespace

TEST_F(ViewManagerTest, StartsOnHomeWithNothingOpen)
{
    EXPECT_EQ(views.currentPage(), AppPage::home);
    EXPECT_EQ(views.currentSettingsSection(), SettingsSection::general);
    EXPECT_FALSE(views.currentFriend().hasValue());
    EXPECT_FALSE(views.currentLockerId() || views.currentArticle() || views.currentAppGroupEditor());
    EXPECT_FALSE(views.currentPopup() || views.sheetPopup() || views.fullScreenPopup());
    EXPECT_TRUE(views.popupStack().empty());
    EXPECT_FALSE(views.isTransitioning());
}

TEST_F(ViewManagerTest, APopupWaitsForTheOneOnScreenAndShowsWhenItCloses)
{
    views.present(AppPopup::signIn());
    EXPECT_EQ(current(), QStringLiteral("sign-in"));
    EXPECT_TRUE(views.popupStack().empty());

    views.present(AppPopup::startSession());
    EXPECT_EQ(current(), QStringLiteral("sign-in"));
    ASSERT_EQ(views.popupStack().size(), 1u);

    closePopup();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    closePopup();
    EXPECT_FALSE(views.currentPopup());
    // Each popup is reported once, including start-session, which spent time in the queue first.
    EXPECT_EQ(analytics.screens(),
        (QStringList { QStringLiteral("sign_in/popup"), QStringLiteral("start_session/popup") }));
}

TEST_F(ViewManagerTest, ReplacingClosesTheCurrentPopupAndShowsTheNextAfterTheTransition)
{
    views.present(AppPopup::signIn());
    // The second argument asks for replacement. The new popup still goes through the queue, while
    // the current one is closed for it.
    views.present(AppPopup::startSession(), true);
    EXPECT_TRUE(views.isTransitioning());
    EXPECT_EQ(current(), QStringLiteral("sign-in")); // until the transition's first step runs

    test::processEvents();
    EXPECT_FALSE(views.currentPopup());
    ManualRepeatingTimer* timer = transitionTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);

    // Anything presented meanwhile only queues.
    views.present(AppPopup::inviteFriend(), true);
    EXPECT_FALSE(views.currentPopup());

    // Fires the timer by hand to finish the transition, which takes only the front entry;
    // invite-friend stays queued until the next close.
    timer->fire();
    EXPECT_FALSE(views.isTransitioning());
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    closePopup();
    EXPECT_EQ(current(), QStringLiteral("invite-friend"));
}

TEST_F(ViewManagerTest, ReplacingNeverJumpsTheQueue)
{
    views.present(AppPopup::signIn());
    views.present(AppPopup::createLocker());
    // Replacing closes sign-in but gives no priority: create-locker was queued earlier, so it
    // comes up first and start-session follows.
    views.present(AppPopup::startSession(), true);
    test::processEvents();
    transitionTimer()->fire();
    EXPECT_EQ(current(), QStringLiteral("create-locker"));
    closePopup();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
}

TEST_F(ViewManagerTest, ReplacingWithNothingOnScreenShowsAtOnce)
{
    views.present(AppPopup::signIn(), true);
    EXPECT_EQ(current(), QStringLiteral("sign-in"));
    EXPECT_FALSE(views.isTransitioning());
    // With no popup to close there is no transition, hence no timer.
    EXPECT_TRUE(timers.timers().empty());
}

TEST_F(ViewManagerTest, ACloseDuringTheTransitionShowsTheFrontAtOnce)
{
    views.present(AppPopup::signIn());
    views.present(AppPopup::startSession(), true);
    test::processEvents();
    // The transition has already emptied the slot, so this call shows the front of the queue
    // without waiting for the timer.
    views.showNextPopup();
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    transitionTimer()->fire(); // finds a popup on screen and leaves it
    EXPECT_EQ(current(), QStringLiteral("start-session"));
    EXPECT_FALSE(views.isTransitioning());
}

TEST_F(ViewManagerTest, TheSamePopupTwiceIsShownTwice)
{
    views.present(sessionEnded(1));
    views.present(sessionEnded(1));
    // Equal popups are not merged: the first is on screen and the second waits, although their ids
    // match.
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
    closePopup();
    views.present(AppPopup::errorSheet(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(views.sheetPopup());
    EXPECT_FALSE(views.fullScreenPopup());
}

TEST_F(ViewManagerTest, WritesNotifyOnlyOnRealChanges)
{
    QSignalSpy popupSpy(&views, &ViewManager::currentPopupChanged);
    QSignalSpy pageSpy(&views, &ViewManager::currentPageChanged);
    QSignalSpy friendSpy(&views, &ViewManager::currentFriendChanged);

    // Both sheets have the id "error-sheet", so the second write counts as no change and only one
    // signal is sent, despite the different exception.
    views.setCurrentPopup(AppPopup::errorSheet(std::make_exception_ptr(std::runtime_error("one"))));
    views.setCurrentPopup(AppPopup::errorSheet(std::make_exception_ptr(std::runtime_error("two"))));
    EXPECT_EQ(popupSpy.count(), 1);

    views.setCurrentPage(AppPage::home);
    EXPECT_EQ(pageSpy.count(), 0);

    // Counts two signals for three writes: the first fills an empty slot, the second is an equal
    // payload, and the third differs in the username alone.
    views.setCurrentFriend(SharedPayload::of(ViewedFriend { QUuid(), QStringLiteral("kim") }));
    views.setCurrentFriend(SharedPayload::of(ViewedFriend { QUuid(), QStringLiteral("kim") }));
    views.setCurrentFriend(SharedPayload::of(ViewedFriend { QUuid(), QStringLiteral("lee") }));
    EXPECT_EQ(friendSpy.count(), 2);
}

TEST_F(ViewManagerTest, PagesClearDetailsAndReportTheirScreens)
{
    views.showFriend(SharedPayload::of(ViewedFriend { QUuid::createUuid(), QStringLiteral("kim") }));
    views.showLocker(QUuid::createUuid());
    views.showAppGroupEditor(AppGroupEditorTarget::open(std::nullopt));
    // Showing the page that is already open still does work: it clears the open details and
    // reports home again.
    views.showPage(AppPage::home); // the page already shown
    EXPECT_FALSE(views.currentFriend().hasValue());
    EXPECT_FALSE(views.currentLockerId() || views.currentAppGroupEditor());

    // The section is remembered without a report, so opening settings on the next line reports
    // "settings_privacy".
    views.showSettingsSection(SettingsSection::privacy); // not on the settings page: nothing reported
    views.showPage(AppPage::settings);
    views.showSettingsSection(SettingsSection::keys);
    views.showPage(AppPage::timeLimits);
    // Coming from time limits this changes page and section together but adds a single entry,
    // "settings_account".
    views.openSettings(SettingsSection::account);
    // These three calls close details, and closing adds nothing to the list checked below.
    views.showFriend({});
    views.showLocker(std::nullopt);
    views.showAppGroupEditor(std::nullopt);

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
    views.showArticle(article);
    EXPECT_EQ(views.currentArticle(), article);
    EXPECT_TRUE(analytics.screens().isEmpty());
    // Exactly one envelope also means that starting the hub in the fixture recorded nothing. The
    // ASSERT protects the front() call after it.
    ASSERT_EQ(analytics.sink->envelopes().size(), 1u);
    const auto& parameters = analytics.sink->envelopes().front().parameters;
    EXPECT_EQ(parameters.value(QStringLiteral("content_type")).text(), QStringLiteral("web_article"));
    EXPECT_EQ(parameters.value(QStringLiteral("category")).text(), QStringLiteral("science"));
}

TEST(ViewManagerWithoutAnalytics, StillNavigates)
{
    ManualTimerFactory timers;
    // The hub may be null: navigation, popups and articles must work the same when there is
    // nowhere to report to.
    ViewManager views(nullptr, timers);
    views.openSettings(SettingsSection::about);
    views.present(AppPopup::signIn());
    views.showArticle(WebArticleMetadata {});
    EXPECT_EQ(views.currentPage(), AppPage::settings);
    EXPECT_EQ(views.currentPopup(), AppPopup::signIn());
}

} // namespace tarnwick
