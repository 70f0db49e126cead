/*
 * Drives the whole main window over fakes and checks what the user would see of it: the loading,
 * onboarding and working gates, the sidebar, the pages, the popup queue, the session pill, motion
 * and notices. A test sets state on the fakes or the view manager, or sends clicks and keys, and
 * reads the result from the content view and the popup host. Gate changes show at once, while
 * closing a popup is finished by the event loop, so those tests process events before looking.
 * Timers and animations are moved by hand, so no test waits for real time to pass.
 */
#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Schedules/SchedulesPage.h"
#include "TarnwickApp/Screens/Shell/ContentView.h"
#include "TarnwickApp/Screens/Shell/ErrorPopupView.h"
#include "TarnwickApp/Screens/Shell/HeaderView.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/PageView.h"
#include "TarnwickApp/Screens/Shell/PopupHost.h"
#include "TarnwickApp/Screens/Shell/SessionPillButton.h"
#include "TarnwickApp/Screens/Shell/SessionPillButtonStyle.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Screens/Shell/SidebarRowView.h"
#include "TarnwickApp/Screens/Shell/SidebarView.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AccountViewModel.h"
#include "TarnwickApp/Shell/BrowserBridgeState.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/testing/FakeAccountSource.h"
#include "TarnwickApp/testing/FakeAccountTileNavigation.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TarnwickApp/testing/FakeWindowSeams.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/FocusRings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>

namespace tarnwick {
namespace {

// Pads n to twelve digits for the last group of the id, so 1 ends in 000000000001. The same n
// gives the same popup id, which lets a test call this again for the value it expects.
AppPopup sessionEnded(int n)
{
    LockSession session;
    session.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    return SessionsPopups::sessionEnded(session);
}

// Runs to its end as soon as it is called, since nothing in it suspends; the count is therefore up
// to date when the call returns. The reference points into the fixture.
QCoro::Task<> countStart(int& starts)
{
    ++starts;
    co_return;
}

const AppPage calendarPage { QStringLiteral("calendar") };
const AppPage friendsPage { QStringLiteral("friends") };
const AppPage lockersPage { QStringLiteral("lockers") };

// The title serves as the subtitle too, and the page's id as icon and screen name. An empty place
// keeps a page out of the sidebar though it can still be shown.
PageEntry sampleEntry(const AppPage& page, const char* title, std::optional<SidebarPlace> place, bool built)
{
    return { page, { "Mac", "", title }, { "Mac", "", title }, { ShellImage::Source::designIcon, page.id() },
        page.id(), place, built };
}

// The pages as the features register them, out of sidebar order: all built but the calendar and lockers.
std::shared_ptr<const PageTable> samplePages()
{
    // Sorted by group and then by number, the built pages come out as home, sessions, schedules,
    // time limits, app groups, friends. The order of the add calls must not matter.
    auto table = std::make_shared<PageTable>();
    table->add(sampleEntry(friendsPage, "Friends", SidebarPlace { SidebarGroup::social, 10 }, true));
    table->add(sampleEntry(lockersPage, "Lockers", SidebarPlace { SidebarGroup::social, 20 }, false));
    table->add(sampleEntry(appGroupsPageId, "App groups", SidebarPlace { SidebarGroup::habits, 30 }, true));
    table->add(sampleEntry(schedulesPageId, "Schedules", SidebarPlace { SidebarGroup::habits, 10 }, true));
    table->add(sampleEntry(timeLimitsPageId, "Time limits", SidebarPlace { SidebarGroup::habits, 20 }, true));
    table->add(sampleEntry(calendarPage, "Calendar", SidebarPlace { SidebarGroup::main, 30 }, false));
    table->add(sampleEntry(sessionsPageId, "Sessions", SidebarPlace { SidebarGroup::main, 20 }, true));
    table->add(sampleEntry(AppPage::home, "Home", SidebarPlace { SidebarGroup::main, 10 }, true));
    table->add(sampleEntry(AppPage::settings, "Settings", std::nullopt, true));
    return table;
}

// A browser bridge whose state the test sets.
class SetBridgeState final : public BrowserBridgeState
{
public:
    QString problem() const override { return m_problem; }
    void set(const QString& problem)
    {
        // Stored before the signal goes out, so a listener that asks for problem() in its slot
        // reads the new text. An empty text means the bridge has no problem.
        m_problem = problem;
        Q_EMIT problemChanged();
    }

private:
    QString m_problem;
};

// The main window over fakes: every page but the calendar and lockers is built, each page and popup
// view is a label named after it, and the builds are counted.
struct ShellWindow : ::testing::Test
{
    // Members are destroyed in reverse order, so the window, declared last, goes before everything
    // its collaborators point to. Moving it up would leave it with dangling references while the
    // fixture is torn down.
    backend::NetworkHttpTransport network;
    QTemporaryDir cache;
    RemoteImageLoader images { network, { cache.path() } };
    ManualClock clock;
    ManualTimerFactory timers;
    TickSource ticks { clock, timers };
    ViewManager views { nullptr, timers };
    FakeAccountSource account { AccountSnapshot::signedOut() };
    FakeAccountTileNavigation navigation;
    AccountViewModel accountModel { account, navigation };
    FakeWindowGateState gate;
    FakeActiveSession sessions;
    // Counts the views really built, by page. A page visited twice must stay at 1.
    std::map<AppPage, int> pageBuilds;
    QStringList popupBuilds;
    // Ids the popup factory refuses to build. Fill this before presenting, because a popup may be
    // built during present().
    QStringList unbuiltPopups;
    int starts = 0;
    // Read when collaborators() runs, so a test sets it before opening the window. Left empty, the
    // window has no onboarding to show.
    std::function<QWidget*(QWidget*)> onboarding;
    SetBridgeState bridge;
    std::unique_ptr<MainWindow> window;

    // The factories capture the fixture and write their counts into it. Each call makes a new set,
    // so a test can adjust one field before handing it to the window.
    ContentView::Collaborators collaborators()
    {
        return { views, accountModel, images, gate, sessions, ticks, timers,
            [this] { return countStart(starts); },
            [this](const AppPage& page, QWidget* parent) -> QWidget* {
                // Without a view of its own the page still gets its header and a placeholder.
                // Refusing before the count keeps pageBuilds to real builds.
                if (!isBuilt(page))
                    return nullptr;
                ++pageBuilds[page];
                auto* label = new QLabel(toString(page), parent);
                label->setObjectName(QStringLiteral("content-") + toString(page));
                return label;
            },
            samplePages(),
            [this](const AppPopup& popup, QWidget* parent) -> QWidget* {
                // Null stands for a popup nobody can show; the host then skips it.
                if (unbuiltPopups.contains(popup.id()))
                    return nullptr;
                popupBuilds << popup.id();
                auto* label = new QLabel(popup.id(), parent);
                label->setObjectName(popup.id());
                return label;
            },
            onboarding, nullptr, &bridge };
    }

    // Has to agree with the built flags in samplePages, because the sidebar goes by the table and
    // the content by this factory.
    static bool isBuilt(const AppPage& page) { return page != calendarPage && page != lockersPage; }

    // Leaves the gate alone. A test that resolves it first never sees the loading view; one that
    // resolves it afterwards passes through it.
    void open()
    {
        window = std::make_unique<MainWindow>(collaborators());
        window->show();
    }
    ContentView* content() const { return window->content(); }
    PopupHost* host() const { return content()->popupHost(); }
    QString shownPopup() const { return host()->shownPopup() ? host()->shownPopup()->id() : QString(); }
    // The dismissal is completed by the event loop, so the next popup can be checked as soon as
    // this returns.
    void closeFromThePopup()
    {
        views.dismissPopup();
        QCoreApplication::processEvents();
    }
    // Finds the timer by its interval, as the factory keeps the timers of all parts of the window
    // together. Null means that no loading timer was made.
    ManualRepeatingTimer* loadingTimer() const
    {
        for (ManualRepeatingTimer* timer : timers.timers())
            if (timer->interval() == ContentView::loadingTimeoutMs)
                return timer;
        return nullptr;
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
};

} // namespace

TEST_F(ShellWindow, TheWindowHasItsTitleAndMinimumSize)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarnwick"));
    EXPECT_EQ(window->minimumSize(), QSize(720, 480));
    // Smaller than the minimum both ways, so the size has to be held at 720 x 480 or above.
    window->resize(400, 300);
    EXPECT_GE(window->width(), 720);
    EXPECT_GE(window->height(), 480);
}

// The window reopens where and how large it was, also after the program started again (a new settings
// object over the same file); the first start takes the default size.
TEST_F(ShellWindow, TheWindowReopensWhereAndHowLargeItWas)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    // Just above the minimum of 720 x 480; a smaller rectangle would be widened and could not come
    // back unchanged.
    const QRect placed(40, 30, 740, 500);
    {
        Settings settings(file);
        window = std::make_unique<MainWindow>(collaborators());
        // Called before show(), so the window has its size, here the default one, from its first
        // frame.
        window->keepPlacementIn(settings);
        EXPECT_EQ(window->size(), MainWindow::defaultWindowSize);
        window->show();
        window->setGeometry(placed);
        QCoreApplication::processEvents();
        window->hide(); // closed to the tray
        // The window and the settings object both end here, so the second half can know the
        // geometry only from the file.
        window.reset();
    }
    Settings settings(file);
    window = std::make_unique<MainWindow>(collaborators());
    window->keepPlacementIn(settings);
    window->show();
    EXPECT_EQ(window->geometry(), placed);
}

TEST_F(ShellWindow, LoadingGivesWayToTheSplitViewOnTheFirstAuthState)
{
    open();
    EXPECT_EQ(content()->gate(), ContentView::Gate::loading);
    // Looked up while the view is on show; the same pointer is used below to see it hidden after
    // the gate has moved.
    const auto* loading = content()->findChild<QWidget*>(QStringLiteral("entryLoading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isVisible());
    ASSERT_NE(loadingTimer(), nullptr);
    EXPECT_TRUE(loadingTimer()->isActive());

    // No events are processed between this and the checks, so the switch has to happen within the
    // call.
    gate.setResolved(true);
    EXPECT_EQ(content()->gate(), ContentView::Gate::working);
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(content()->sidebar()->isVisible());
    EXPECT_EQ(content()->currentPageView(), content()->pageView(AppPage::home));
    // The time limit no longer matters once the state is known.
    EXPECT_FALSE(loadingTimer()->isActive());
}

// The loading view is built only for a start that shows it, not for the window's first frame in daily use.
TEST_F(ShellWindow, AStartWithTheAuthStateKnownBuildsNoLoadingView)
{
    // Resolved before the window exists, the reverse of the order in the loading test.
    gate.setResolved(true);
    open();
    EXPECT_EQ(content()->gate(), ContentView::Gate::working);
    EXPECT_TRUE(content()->sidebar()->isVisible());
    EXPECT_EQ(content()->findChild<QWidget*>(QStringLiteral("entryLoading")), nullptr);
}

TEST_F(ShellWindow, ALineUnderThePagesSaysWhileTheBrowserBridgeCannotListen)
{
    // Markup in the text on purpose: read as rich text it would turn bold and lose its tags, while
    // the line must show them as they are.
    bridge.set(QStringLiteral("<b>socket</b> taken"));
    open();
    gate.setResolved(true);
    auto* line = content()->findChild<QWidget*>(ShellIds::browserBridgeWarning);
    auto* text = content()->findChild<ThemedLabel*>(ShellIds::browserBridgeWarningText);
    ASSERT_TRUE(line && text);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(text->fullText().contains(QLatin1String("(<b>socket</b> taken)"))) << "shown as plain text";
    EXPECT_EQ(text->textFormat(), Qt::PlainText);

    bridge.set({});
    EXPECT_FALSE(line->isVisible());
}

TEST_F(ShellWindow, LoadingGivesWayAfterFiveSecondsWithoutAnAuthState)
{
    open();
    ASSERT_NE(loadingTimer(), nullptr);
    EXPECT_EQ(loadingTimer()->interval(), 5000);
    EXPECT_EQ(content()->gate(), ContentView::Gate::loading);
    // Stands in for the five seconds; a manual timer does nothing until it is fired.
    loadingTimer()->fire();
    EXPECT_EQ(content()->gate(), ContentView::Gate::working);
    // The timer is a repeating one, so it has to be stopped once it has done its work.
    EXPECT_FALSE(loadingTimer()->isActive());
    // A late first state changes nothing.
    gate.setResolved(true);
    EXPECT_EQ(content()->gate(), ContentView::Gate::working);
}

TEST_F(ShellWindow, AnUnfinishedOnboardingComesBetweenLoadingAndTheSplitView)
{
    gate.setOnboardingFinished(false);
    // Counts the onboarding views made across the whole way through the gates; there must be one.
    int built = 0;
    onboarding = [&built](QWidget* parent) {
        ++built;
        return new QLabel(QStringLiteral("onboarding"), parent);
    };
    open();
    EXPECT_EQ(content()->gate(), ContentView::Gate::loading);
    gate.setResolved(true);
    EXPECT_EQ(content()->gate(), ContentView::Gate::onboarding);
    gate.setOnboardingFinished(true);
    EXPECT_EQ(content()->gate(), ContentView::Gate::working);
    EXPECT_EQ(built, 1);
}

TEST_F(ShellWindow, WithoutAnOnboardingViewTheWindowGoesStraightToWork)
{
    // Onboarding is unfinished but the fixture's factory is empty, so stopping at that gate would
    // leave the window with nothing to show.
    gate.setOnboardingFinished(false);
    gate.setResolved(true);
    open();
    EXPECT_EQ(content()->gate(), ContentView::Gate::working);
}

TEST_F(ShellWindow, TheSidebarListsOnlyBuiltPagesInGroupOrder)
{
    open();
    // Calendar and lockers are missing because they are not built, settings because it has no
    // place. The gate is still loading here, so the list does not wait for it.
    const std::vector<AppPage> expected { AppPage::home, sessionsPageId, schedulesPageId, timeLimitsPageId,
        appGroupsPageId, friendsPage };
    EXPECT_EQ(content()->sidebar()->listedPages(), expected);
    EXPECT_EQ(content()->sidebar()->row(calendarPage), nullptr);
    EXPECT_EQ(content()->sidebar()->row(AppPage::settings), nullptr);
    // The social group keeps its heading for the one page it still lists.
    EXPECT_NE(content()->sidebar()->findChild<QWidget*>(QStringLiteral("sidebarHeading-social")), nullptr);
    // The main group lists two pages and still has no heading.
    EXPECT_EQ(content()->sidebar()->findChild<QWidget*>(QStringLiteral("sidebarHeading-main")), nullptr);
}

// The sidebar is a list: Down and Up move between its rows, Return opens the focused row's page.
TEST_F(ShellWindow, TheSidebarTakesArrowsAndReturn)
{
    gate.setResolved(true);
    open();
    // Keyboard focus needs an active window, so the test stops here if the platform does not
    // activate it.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    SidebarView* sidebar = content()->sidebar();
    const std::vector<AppPage> pages = sidebar->listedPages();
    ASSERT_GE(pages.size(), 3u);
    sidebar->row(pages[0])->setFocus(Qt::TabFocusReason);
    // Each key goes to whichever widget has the focus by then. Starting at row 0, Down, Down and
    // Up pass rows 1 and 2 and end on row 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), sidebar->row(pages[1]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(views.currentPage(), pages[1]);
}

// The sidebar is one Tab stop, on the shown page's row: a round of Tabs through the window meets no
// other row. A click draws no focus ring; the next key brings it back.
TEST_F(ShellWindow, TheSidebarIsOneTabStopAndAClickShowsNoFocusRing)
{
    FocusRings::install();
    gate.setResolved(true);
    open();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    SidebarView* sidebar = content()->sidebar();
    // Sessions is the second row, so it has neighbours on both sides that a Tab would meet if they
    // were stops of their own.
    views.showPage(sessionsPageId);
    QWidget* shown = sidebar->row(sessionsPageId);
    shown->setFocus(Qt::TabFocusReason);
    QList<QWidget*> rowsMet;
    // The limit ends the round when Tab never comes back to the row; the check after the loop then
    // fails instead of hanging.
    for (int step = 0; step < 50; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == shown)
            break;
        // The shown row has already left the loop, so a row that gets here is one Tab should have
        // passed by.
        if (auto* row = qobject_cast<SidebarRowView*>(QApplication::focusWidget()))
            rowsMet << row;
    }
    EXPECT_EQ(QApplication::focusWidget(), shown) << "Tab goes round the window back to the row";
    EXPECT_TRUE(rowsMet.isEmpty()) << rowsMet.size() << " more sidebar rows took a Tab";

    click(sidebar->row(AppPage::home));
    EXPECT_EQ(QApplication::focusWidget(), sidebar->row(AppPage::home));
    EXPECT_FALSE(FocusRings::shown());
    // One key does two things: it brings the ring back and moves the focus from home to the next
    // row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(FocusRings::shown());
    EXPECT_NE(QApplication::focusWidget(), sidebar->row(AppPage::home));
}

TEST_F(ShellWindow, SidebarClicksSwitchPagesAndKeepEachPageInstance)
{
    gate.setResolved(true);
    open();
    SidebarView* sidebar = content()->sidebar();
    // Kept to compare by address later: coming back to home must give this same view, not an equal
    // one.
    PageView* home = content()->currentPageView();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(sidebar->row(AppPage::home)->isSelected());

    click(sidebar->row(sessionsPageId));
    EXPECT_EQ(views.currentPage(), sessionsPageId);
    EXPECT_NE(content()->currentPageView()->findChild<QLabel*>(QStringLiteral("content-sessions")), nullptr);
    EXPECT_TRUE(sidebar->row(sessionsPageId)->isSelected());
    EXPECT_FALSE(sidebar->row(AppPage::home)->isSelected());

    click(sidebar->row(AppPage::home));
    EXPECT_EQ(content()->currentPageView(), home);
    click(sidebar->row(sessionsPageId));
    // Home and sessions were each opened twice by now, and each factory call was made once.
    EXPECT_EQ(pageBuilds[AppPage::home], 1);
    EXPECT_EQ(pageBuilds[sessionsPageId], 1);

    // A page reached elsewhere than the sidebar leaves no row selected.
    views.showPage(AppPage::settings);
    for (AppPage page : sidebar->listedPages())
        EXPECT_FALSE(sidebar->row(page)->isSelected()) << toString(page).toStdString();
}

TEST_F(ShellWindow, ClickingTheCurrentPageClosesItsOpenDetail)
{
    gate.setResolved(true);
    open();
    views.showPage(appGroupsPageId);
    showAppGroupEditor(views, AppGroupEditorTarget { QUuid::createUuid(), std::nullopt });
    // The page is already current, so the click has no page to change; its work is to close the
    // editor opened on the line before.
    click(content()->sidebar()->row(appGroupsPageId));
    EXPECT_EQ(views.currentPage(), appGroupsPageId);
    EXPECT_FALSE(currentAppGroupEditor(views).has_value());
}

TEST_F(ShellWindow, APageWithoutAViewShowsItsHeaderAndTitle)
{
    gate.setResolved(true);
    open();
    // Calendar has an entry in the table but no view. The header takes its title from the entry,
    // and the placeholder repeats it.
    views.showPage(calendarPage);
    PageView* page = content()->currentPageView();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->header(), nullptr);
    EXPECT_EQ(page->header()->title()->fullText(), QStringLiteral("Calendar"));
    auto* placeholder = page->findChild<ThemedLabel*>(QStringLiteral("pagePlaceholder"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->fullText(), QStringLiteral("Calendar"));
}

TEST_F(ShellWindow, TheSettingsHeaderFollowsTheSection)
{
    gate.setResolved(true);
    open();
    views.openSettings(SettingsSection::privacy);
    HeaderView* header = content()->currentPageView()->header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title()->fullText(), QStringLiteral("Settings"));
    // Copied as a value before the section changes. The header itself is kept, since the same one
    // must take on the new subtitle.
    const QString privacy = header->subtitle()->fullText();
    views.showSettingsSection(SettingsSection::account);
    EXPECT_NE(header->subtitle()->fullText(), privacy);
    EXPECT_EQ(header->subtitle()->fullText(), title(SettingsSection::account).resolve());
}

TEST_F(ShellWindow, QueuedPopupsShowOneAfterAnotherInOrder)
{
    open();
    // The first popup shows during present(); the other two wait. The test then closes them in
    // three ways: through the view manager, with Escape and through the host.
    views.present(sessionEnded(1));
    views.present(sessionEnded(2));
    views.present(sessionEnded(3));
    // A popup shows over the loading view too.
    EXPECT_EQ(content()->gate(), ContentView::Gate::loading);
    EXPECT_EQ(shownPopup(), sessionEnded(1).id());
    EXPECT_TRUE(host()->isShowingSheet());
    EXPECT_TRUE(host()->isVisible());
    EXPECT_NE(window->findChild<QLabel*>(sessionEnded(1).id()), nullptr);

    closeFromThePopup();
    EXPECT_EQ(shownPopup(), sessionEnded(2).id());
    // Escape dismisses a sheet and brings the next one.
    QTest::keyClick(host(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownPopup(), sessionEnded(3).id());
    host()->closePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownPopup(), QString());
    EXPECT_FALSE(host()->isVisible());
    // One build for each popup, in queue order, so none was built ahead of its turn and thrown
    // away.
    EXPECT_EQ(
        popupBuilds, (QStringList { sessionEnded(1).id(), sessionEnded(2).id(), sessionEnded(3).id() }));
}

TEST_F(ShellWindow, APopupWithoutAViewIsSkippedSoTheQueueGoesOn)
{
    open();
    // The id is refused before the popup is presented, so its first build already gives no view.
    unbuiltPopups << SocialPopups::createLocker().id();
    views.present(SocialPopups::createLocker());
    views.present(sessionEnded(1));
    QCoreApplication::processEvents(); // the skipped popup closes from the event loop
    EXPECT_EQ(shownPopup(), sessionEnded(1).id());
    EXPECT_FALSE(views.currentPopup() && views.currentPopup()->route() == SocialPopups::Id::createLocker);
}

TEST_F(ShellWindow, TheFullScreenErrorCoversTheWindowAndOnlyContinueClosesIt)
{
    gate.setResolved(true);
    open();
    views.present(AppPopup::errorFullScreen(std::make_exception_ptr(NetworkError::offline())));
    // Queued behind the error, so the test can tell a closed error from one that is still up.
    views.present(sessionEnded(1));
    EXPECT_TRUE(host()->isShowingFullScreen());
    auto* error = qobject_cast<ErrorPopupView*>(host()->popupView());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->placement(), ErrorPopupView::Placement::fullScreen);
    EXPECT_EQ(host()->geometry(), content()->rect());

    // Escape closes a sheet, but this error has to stay until it is acknowledged.
    QTest::keyClick(host(), Qt::Key_Escape);
    EXPECT_TRUE(host()->isShowingFullScreen());
    // Emits the view's signal directly in place of a press on its Continue button.
    Q_EMIT error->continued();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_EQ(shownPopup(), sessionEnded(1).id());
}

TEST_F(ShellWindow, AnErrorSheetIsBuiltByTheHostAndContinueShowsTheNext)
{
    open();
    views.present(AppPopup::errorSheet(std::make_exception_ptr(NetworkError::timedOut())));
    views.present(sessionEnded(1));
    auto* error = qobject_cast<ErrorPopupView*>(host()->popupView());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->placement(), ErrorPopupView::Placement::sheet);
    // The host makes error views itself, and the second popup is still waiting, so the popup
    // factory has not been asked for anything yet.
    EXPECT_TRUE(popupBuilds.isEmpty());
    Q_EMIT error->continued();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_EQ(shownPopup(), sessionEnded(1).id());
}

TEST_F(ShellWindow, StartUpRunsOnceWhenTheWindowIsFirstShown)
{
    // Made without open(), so the count can be checked between building and showing the window.
    window = std::make_unique<MainWindow>(collaborators());
    EXPECT_EQ(starts, 0);
    window->show();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(content()->hasStartedStartUp());
    // A window closed to the tray and opened again must not run its start-up work a second time.
    window->hide();
    window->show();
    EXPECT_EQ(starts, 1);
}

TEST_F(ShellWindow, ThePillStartsASessionOrOpensTheRunningOne)
{
    gate.setResolved(true);
    open();
    SessionPillButton* pill = content()->sessionPill();
    EXPECT_FALSE(pill->showsSession());
    EXPECT_EQ(pill->labelText(), QStringLiteral("Start Session"));
    click(pill);
    ASSERT_TRUE(views.currentPopup().has_value());
    EXPECT_EQ(views.currentPopup()->route(), SessionsPopups::Id::startSession);
    // Closed first, so that a popup found after the second click could come from that click alone.
    host()->closePopup();
    QCoreApplication::processEvents(); // the popup closes from the event loop

    LockSession running;
    running.id = QUuid::createUuid();
    running.groupName = QStringLiteral("Social media");
    // Ninety seconds into thirty minutes, so 1800 - 90 = 1710 seconds remain and the session is
    // clearly still running.
    running.startTime = clock.now().addSecs(-90);
    running.goalMinutes = 30;
    sessions.set(running);
    EXPECT_TRUE(pill->showsSession());
    EXPECT_NE(pill->labelText(), QStringLiteral("Start Session"));
    EXPECT_EQ(pill->toolTip(), QStringLiteral("Social media is locked"));
    // The same click now leads to the sessions page and must not present the start popup.
    click(pill);
    EXPECT_EQ(views.currentPage(), sessionsPageId);
    EXPECT_FALSE(views.currentPopup().has_value());

    sessions.set(std::nullopt);
    EXPECT_FALSE(pill->showsSession());
}

// The window model ticks every second; the pill, whose shadow makes every repaint reach the views
// under it, repaints only when its words change.
TEST(SessionPill, RepaintsOnlyWhenItsWordsChange)
{
    QWidget window;
    window.resize(400, 120);
    // The window owns the pill as its parent and deletes it; the reference merely saves the
    // arrows.
    auto& pill = *new SessionPillButton(&window);
    window.show();
    const QDateTime start(QDate(2027, 1, 15), QTime(10, 0), Qt::UTC);
    MainWindowViewModel::Pill model { RunningSession { start, 120, QStringLiteral("Social") },
        start.addSecs(90), QStringLiteral("Social is locked") };
    pill.render(model);
    QCoreApplication::processEvents();
    int paints = 0;
    struct Counter final : QObject
    {
        int& count;
        explicit Counter(int& c)
            : count(c)
        { }
        // Returning false lets the event go on to the pill, so counting does not stop it from
        // painting.
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(paints);
    pill.installEventFilter(&counter);
    QCoreApplication::processEvents(); // the opacity effect's own first repaint
    paints = 0;

    const QString before = pill.labelText();
    // Renders one second at a time until the label changes. The upper limit stops a label that
    // never does, and the check after the loop reports it.
    for (int second = 91; pill.labelText() == before && second < 300; ++second) {
        model.now = start.addSecs(second);
        pill.render(model);
        QCoreApplication::processEvents();
        // The second in which the words change is left out, since a repaint is right there.
        if (pill.labelText() == before) {
            EXPECT_EQ(paints, 0) << second;
        }
    }
    EXPECT_NE(pill.labelText(), before);
    EXPECT_GT(paints, 0);

    paints = 0;
    // The tool tip counts as words too: with the label unchanged, a new tip alone has to cause a
    // repaint.
    model.toolTip = QStringLiteral("Work is locked");
    pill.render(model);
    QCoreApplication::processEvents();
    EXPECT_EQ(pill.toolTip(), QStringLiteral("Work is locked"));
    EXPECT_GT(paints, 0);
}

TEST_F(ShellWindow, ANewPageFadesInRisingAndStandsStillUnderReducedMotion)
{
    gate.setResolved(true);
    open();
    click(content()->sidebar()->row(sessionsPageId));
    PageView* sessionsPage = content()->currentPageView();
    SnapshotTransition* enter = SnapshotTransition::runningOn(sessionsPage);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->animation()->duration(), 280);
    EXPECT_DOUBLE_EQ(enter->pictureOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(enter->pictureOffset(), 14.0);
    // Halfway through the 280 ms a steady motion would stand at 0.5 and 7 of the 14 points. Being
    // past both shows that the motion starts fast and slows down.
    enter->animation()->setCurrentTime(140);
    EXPECT_GT(enter->pictureOpacity(), 0.5);
    EXPECT_LT(enter->pictureOffset(), 7.0);
    // Reaching the end removes the transition, so runningOn finds none.
    enter->animation()->setCurrentTime(280);
    EXPECT_EQ(SnapshotTransition::runningOn(sessionsPage), nullptr);
    // Asking for the page on show changes nothing, so nothing moves.
    views.showPage(sessionsPageId);
    EXPECT_EQ(SnapshotTransition::runningOn(sessionsPage), nullptr);

    // The preference is one object shared by the whole process, so it is put back below for the
    // tests that follow. An ASSERT in between could return early and leave it set.
    MotionPreference::instance().setReducedMotion(true);
    click(content()->sidebar()->row(AppPage::home));
    EXPECT_EQ(SnapshotTransition::runningOn(content()->currentPageView()), nullptr);
    MotionPreference::instance().setReducedMotion(false);
}

// A gate that moves before the window was ever on screen (the start-up work ending while the window is
// being mapped) shows at once, with no fade from a loading view nobody saw.
TEST_F(ShellWindow, AGateThatMovesBeforeTheWindowIsOnScreenShowsAtOnce)
{
    window = std::make_unique<MainWindow>(collaborators());
    window->show();
    // No events have run since show(), so the window is not on screen yet. The test means nothing
    // otherwise, hence the ASSERT.
    ASSERT_FALSE(window->windowHandle()->isExposed());
    gate.setResolved(true);
    EXPECT_EQ(content()->gate(), ContentView::Gate::working);
    EXPECT_TRUE(content()->findChildren<SnapshotTransition*>().isEmpty());
}

TEST_F(ShellWindow, TheOnboardingCrossFadesIntoTheSplitView)
{
    gate.setOnboardingFinished(false);
    onboarding = [](QWidget* parent) { return new QLabel(QStringLiteral("onboarding"), parent); };
    gate.setResolved(true);
    open();
    QCoreApplication::processEvents(); // the window is on screen
    ASSERT_TRUE(window->windowHandle()->isExposed());
    ASSERT_EQ(content()->gate(), ContentView::Gate::onboarding);
    EXPECT_TRUE(content()->findChildren<SnapshotTransition*>().isEmpty()); // the first gate shows at once
    gate.setOnboardingFinished(true);
    const auto fades = content()->findChildren<SnapshotTransition*>();
    ASSERT_EQ(fades.size(), 1);
    SnapshotTransition* fade = fades.first();
    // The fade lies on the stack that holds the gates, so it covers the change from one whole view
    // to the other.
    EXPECT_NE(qobject_cast<QStackedWidget*>(fade->parentWidget()), nullptr);
    EXPECT_EQ(fade->animation()->duration(), 300);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 1.0); // the onboarding's picture over the split view
    // Half of the 300 ms gives exactly half the opacity, so this fade is steady, unlike the
    // entrance of a page.
    fade->animation()->setCurrentTime(150);
    EXPECT_DOUBLE_EQ(fade->pictureOpacity(), 0.5);
    fade->animation()->setCurrentTime(300);
    EXPECT_FALSE(fade->isVisible());
}

TEST_F(ShellWindow, ThePillEasesDownWhenPressedAndBackWhenReleased)
{
    gate.setResolved(true);
    open();
    SessionPillButton* pill = content()->sessionPill();
    EXPECT_DOUBLE_EQ(pill->pressScale(), 1.0);
    QTest::mousePress(pill, Qt::LeftButton, {}, pill->rect().center());
    EXPECT_EQ(pill->pressMotion()->duration(), 120);
    // The motion has started but stands at time 0. It is moved by hand from here, so no amount
    // depends on the speed of the machine.
    EXPECT_DOUBLE_EQ(pill->pressAmount(), 0.0);
    pill->pressMotion()->setCurrentTime(60);
    EXPECT_GT(pill->pressAmount(), 0.5); // ease-out
    EXPECT_LT(pill->pressAmount(), 1.0);
    pill->pressMotion()->setCurrentTime(120);
    EXPECT_DOUBLE_EQ(pill->pressScale(), SessionPillButtonStyle::pressedScale);
    EXPECT_DOUBLE_EQ(pill->currentOpacity(), SessionPillButtonStyle::opacity(true, true));
    QTest::mouseRelease(pill, Qt::LeftButton, {}, pill->rect().center());
    // Press and release together are a click, which opens the popup for starting a session. It is
    // closed before the pill's resting state is read.
    host()->closePopup();
    QCoreApplication::processEvents();
    // Releasing starts the motion back; this takes it to its end.
    pill->pressMotion()->setCurrentTime(120);
    EXPECT_DOUBLE_EQ(pill->pressScale(), 1.0);
    EXPECT_DOUBLE_EQ(pill->currentOpacity(), 1.0);

    // Without motion the scale has to jump within the press and the release themselves. The
    // setting is shared, so it is reset at the end.
    MotionPreference::instance().setReducedMotion(true);
    QTest::mousePress(pill, Qt::LeftButton, {}, pill->rect().center());
    EXPECT_DOUBLE_EQ(pill->pressScale(), SessionPillButtonStyle::pressedScale); // at once
    QTest::mouseRelease(pill, Qt::LeftButton, {}, pill->rect().center());
    EXPECT_DOUBLE_EQ(pill->pressScale(), 1.0);
    MotionPreference::instance().setReducedMotion(false);
}

TEST_F(ShellWindow, ThePillsTimerTicksOnlyWhileTheWindowIsOnScreen)
{
    gate.setResolved(true);
    open();
    LockSession running;
    running.id = QUuid::createUuid();
    running.groupName = QStringLiteral("Social media");
    running.startTime = clock.now();
    running.goalMinutes = 30;
    sessions.set(running);
    SessionPillButton* pill = content()->sessionPill();
    EXPECT_EQ(pill->labelText(), QStringLiteral("30:00"));
    ASSERT_TRUE(ticks.isTicking());

    // Moving the clock fires no timer, so the tick is sent separately below.
    clock.advance(5);
    // Fires just the active timers with the tick's interval and leaves others, such as the loading
    // limit, alone. The label then shows 1800 - 5 = 1795 seconds, which is 29:55.
    for (ManualRepeatingTimer* timer : timers.timers()) {
        if (timer->isActive() && timer->interval() == TickSource::intervalMs)
            timer->fire();
    }
    EXPECT_EQ(pill->labelText(), QStringLiteral("29:55"));

    // Nobody sees the countdown while the window is hidden, so the ticks stop and start again with
    // show().
    window->hide();
    EXPECT_FALSE(ticks.isTicking());
    window->show();
    EXPECT_TRUE(ticks.isTicking());
}

TEST_F(ShellWindow, ALongPageTitleIsCutShortBeforeThePill)
{
    gate.setResolved(true);
    open();
    // The smallest width allowed leaves the least room between the title and the pill.
    window->resize(720, 480);
    const QString full(120, QLatin1Char('W'));
    // The pill's words differ with and without a session, and so may its width; the title has to
    // stay clear of it both times.
    for (const bool running : { false, true }) {
        if (running) {
            LockSession session;
            session.id = QUuid::createUuid();
            session.groupName = QStringLiteral("Social media");
            session.startTime = clock.now().addSecs(-90);
            sessions.set(session);
        }
        HeaderView* header = content()->currentPageView()->header();
        header->title()->setSource(full);
        // Delivers the pending layout requests alone, so the positions below are those after the
        // new title was laid out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        SessionPillButton* pill = content()->sessionPill();
        // The pill's widget is taller than the capsule drawn in it. Half the difference is the
        // margin around the capsule: a widget of 60 with a capsule of 40 would give 10. The same
        // margin is taken off at the left.
        const int reach = (pill->height() - qRound(SessionPillButtonStyle::height)) / 2;
        const int capsuleLeft = pill->mapTo(content(), QPoint(reach, 0)).x();
        // Mapped to the content view like the capsule's edge, so both are measured in the same
        // coordinates.
        const QRect title(header->title()->mapTo(content(), QPoint(0, 0)), header->title()->size());
        EXPECT_LT(title.right(), capsuleLeft) << running;
        // text() is what is drawn, so a difference from the full title proves that it was cut and
        // not just pushed aside.
        EXPECT_NE(header->title()->text(), full) << running;
    }
}

TEST_F(ShellWindow, UnderThePageANoticeSaysWhyChangesCannotBeSaved)
{
    fakes::ShellCallLog log;
    fakes::RecordingStoreFactory storeFactory(log);
    PersistenceService store(storeFactory);
    // Loaded before the window is made, so the factory already has the store whose write problem
    // is set below.
    store.loadContainerIfNeeded();
    gate.setResolved(true);
    // The usual collaborators with a single change, the store, which the other tests go without.
    ContentView::Collaborators withStore = collaborators();
    withStore.store = &store;
    window = std::make_unique<MainWindow>(std::move(withStore));
    window->show();
    auto* notice = window->findChild<ThemedLabel*>(ShellIds::storeNotice);
    ASSERT_TRUE(notice);
    // The notice exists from the start and stays hidden until the store reports a problem.
    EXPECT_FALSE(notice->isVisible());

    storeFactory.made.front()->setWriteProblem(StoreWriteProblem::diskFull);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->fullText(), QStringLiteral("Changes can't be saved: the disk is full."));
    // Clearing the problem has to hide the notice at once, without a new window or a reload.
    storeFactory.made.front()->setWriteProblem(std::nullopt);
    EXPECT_FALSE(notice->isVisible());
}

} // namespace tarnwick
