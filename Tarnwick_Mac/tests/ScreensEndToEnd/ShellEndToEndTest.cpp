// The program's shell through its real composition root and windows.
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/testing/FakeNotificationCenter.h"
#include "Platform/testing/XvfbDesktop.h"
#include "Tarnwick_Mac/Account/AccountPopups.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsPage.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsPopups.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/Composition/MacLaunch.h"
#include "Tarnwick_Mac/Schedules/SchedulesPage.h"
#include "Tarnwick_Mac/Schedules/SchedulesPopups.h"
#include "Tarnwick_Mac/Screens/App/TarnwickApp.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupsRoutes.h"
#include "Tarnwick_Mac/Screens/Home/HomeIds.h"
#include "Tarnwick_Mac/Screens/Schedules/SchedulesRoutes.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionsRoutes.h"
#include "Tarnwick_Mac/Screens/Shell/MainWindow.h"
#include "Tarnwick_Mac/Screens/Shell/PopupHost.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"
#include "Tarnwick_Mac/Screens/Shell/ShellIds.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsRoutes.h"
#include "Tarnwick_Mac/Sessions/SessionsPage.h"
#include "Tarnwick_Mac/Sessions/SessionsPopups.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/Social/SocialPopups.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsPage.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsPopups.h"
#include "Tarnwick_Mac/tests/ScreensEndToEnd/EndToEndTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <span>

namespace tarnwick::test {
namespace {

using ShellEndToEnd = EndToEndTest;

// Builds the object name under which a page's view is found, "page-" followed by the page's own
// text form.
QString pageName(AppPage page)
{
    return QStringLiteral("page-") + toString(page);
}

// Follows the window from the loading view to the pages, then checks that going back to a page
// shows the very widget built the first time.
TEST_F(ShellEndToEnd, TheLoadingViewGivesWayToPagesThatTheSidebarSwitches)
{
    startApp();
    // Nothing answers at the backend: the first account state is "signed out", and the pages show.
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    EXPECT_EQ(find(QStringLiteral("entryLoading")), nullptr);
    // A real window of the desktop's, which its window manager manages.
    platform::XProbe& probe = desktop().probe();
    // Asks the X server instead of Qt, by this process's id, so that the window counts only once
    // the desktop has it, titled and viewable. That happens some time after the show, hence the
    // repeated tries.
    EXPECT_TRUE(waitUntil([&] {
        const QList<quint64> windows = probe.windowsOf(QCoreApplication::applicationPid());
        return std::any_of(windows.cbegin(), windows.cend(), [&](quint64 window) {
            return probe.title(window) == QStringLiteral("Tarnwick") && probe.isViewable(window);
        });
    }));

    // Guarded pointers: a page that was destroyed in between turns null here, and the comparison
    // after going back then fails instead of reading a dead widget.
    QMap<AppPage, QPointer<QWidget>> shown;
    // Each page's header shows the title its feature registered.
    for (const PageEntry& entry :
        { appGroupsPageEntry(), schedulesPageEntry(), timeLimitsPageEntry(), sessionsPageEntry() }) {
        const AppPage page = entry.page;
        openPage(page);
        QWidget* view = waitFor(pageName(page));
        ASSERT_NE(view, nullptr);
        shown.insert(page, view);
        auto* heading = view->findChild<QLabel*>(ShellIds::pageHeaderTitle);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), entry.title.resolve()) << qPrintable(toString(page));
    }
    // Going back keeps each page as it was built.
    click(find(QStringLiteral("sidebarRow-") + toString(appGroupsPageId)));
    EXPECT_EQ(find(pageName(appGroupsPageId)), shown.value(appGroupsPageId).data());
    // The page opened last is no longer found once another one shows.
    EXPECT_EQ(find(pageName(sessionsPageId)), nullptr);
}

// Closed to the tray the window holds no memory; opened again it shows the page it showed.
TEST_F(ShellEndToEnd, TheWindowOpensOnHomeWhichInvitesAGuestOnlyWhereThereAreAccounts)
{
    // Runs the whole program twice, first without accounts and then with them. The choice must be
    // made before startApp, and stopApp ends each round so that the next starts afresh.
    for (const bool local : { false, true }) {
        localOnly = local;
        TarnwickApp& app = startApp();
        QWidget* home = waitFor(QString::fromLatin1(HomeIds::homePage));
        ASSERT_NE(home, nullptr) << local;
        EXPECT_EQ(app.launch().viewManager().currentPage(), AppPage::home);
        QWidget* guest = home->findChild<QWidget*>(QString::fromLatin1(HomeIds::guestCard));
        ASSERT_NE(guest, nullptr);
        // The guest card exists in both rounds; only its visibility tells them apart. It is waited
        // for, as the account state may be known only after the page shows.
        EXPECT_TRUE(waitUntil([&] { return guest->isVisible() == !local; })) << local;
        EXPECT_NE(home->findChild<QWidget*>(QString::fromLatin1(HomeIds::greetingBanner)), nullptr);
        stopApp();
    }
}

TEST_F(ShellEndToEnd, AClosedWindowIsDestroyedAndBuiltAgainWhereItWas)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    openPage(schedulesPageId);
    ASSERT_NE(waitFor(pageName(schedulesPageId)), nullptr);

    // Turns null when the window is deleted, which is how the test tells a destroyed window from
    // one that is merely hidden.
    QPointer<QWidget> closed = &window();
    closed->close();
    EXPECT_TRUE(waitUntil([&] { return closed.isNull(); })) << "the closed window was kept";
    EXPECT_EQ(app().mainWindow(), nullptr);

    app().showMainWindow();
    ASSERT_NE(app().mainWindow(), nullptr);
    // No openPage is called for the new window: the schedules page comes back because the choice
    // outlived the old one.
    EXPECT_NE(waitFor(pageName(schedulesPageId)), nullptr);

    // A window that is shown again before the event loop runs stays.
    QPointer<QWidget> reopened = &window();
    // Close and show follow each other with no events in between. The window must therefore not be
    // deleted inside close, and a deletion still to come must be dropped when it is shown again.
    reopened->close();
    app().showMainWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(reopened.isNull());
}

// A popup without a route is dropped by the window: every popup a view model can ask for has one.
TEST_F(ShellEndToEnd, EveryPopupAViewModelCanAskForHasARoute)
{
    startApp();
    const ScreenRoutes& routes = app().routes();
    // The spans give the features' id lists one common type, whatever their lengths, so a single
    // loop can walk them all. A new feature's popups are covered only once its list is added here.
    for (const auto& ids : { std::span<const QLatin1String>(AccountPopups::Id::all),
             std::span<const QLatin1String>(AppGroupsPopups::Id::all),
             std::span<const QLatin1String>(SchedulesPopups::Id::all),
             std::span<const QLatin1String>(SessionsPopups::Id::all),
             std::span<const QLatin1String>(SocialPopups::Id::all),
             std::span<const QLatin1String>(TimeLimitsPopups::Id::all) }) {
        // An expectation and not an assertion, so one run names each popup that lacks a route.
        for (const QLatin1String& id : ids)
            EXPECT_TRUE(routes.hasPopup(id)) << "no route for " << id.data();
    }
}

TEST_F(ShellEndToEnd, PopupsAskedForTogetherShowOneAfterAnother)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    dismissSignInAtStart();
    ViewManager& views = app().launch().viewManager();
    // Both are asked for before any event is handled. The first is shown and the second has to
    // wait, neither replacing it nor getting lost.
    views.present(SessionsPopups::startSession());
    views.present(SchedulesPopups::editSchedule(std::nullopt));

    auto* host = waitFor<PopupHost>(QStringLiteral("popupHost"));
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->shownPopup().has_value());
    EXPECT_EQ(host->shownPopup()->id(), SessionsPopups::startSession().id());
    // Escape dismisses the sheet as its Cancel would, and the next one follows.
    QTest::keyClick(host, Qt::Key_Escape);
    // Between the two sheets there may be no popup at all, so its presence is checked before its
    // id is read.
    ASSERT_TRUE(waitUntil([&] {
        return host->shownPopup()
            && host->shownPopup()->id() == SchedulesPopups::editSchedule(std::nullopt).id();
    }));
    QTest::keyClick(host, Qt::Key_Escape);
    // With nothing left to show, the host itself hides.
    EXPECT_TRUE(waitUntil([&] { return !host->isVisible(); }));
}

TEST_F(ShellEndToEnd, TheWindowSaysWhileTheBrowserBridgeCannotListenUntilItDoes)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    EXPECT_EQ(find(ShellIds::browserBridgeWarning), nullptr);

    // Something that is not a socket sits where the bridge listens.
    const QString socket = platform::bridge::socketPath();
    // A directory at the socket's path keeps the server from listening there; mkpath creates
    // missing parents too.
    ASSERT_TRUE(QDir().mkpath(socket));
    auto& server = container().resolve<platform::BrowserBridgeServer>();
    // Started again by hand while the path is blocked, so that the failure comes now and the
    // warning follows from it.
    server.start();
    EXPECT_FALSE(server.isListening());
    auto* text = waitFor<QLabel>(ShellIds::browserBridgeWarningText);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QLatin1String("browsers"))) << qPrintable(text->text());

    // Once it is gone, a later attempt listens and the line goes.
    ASSERT_TRUE(QDir(socket).removeRecursively());
    // Nobody calls start again: the server has to try by itself, and the warning goes only after
    // it listens.
    EXPECT_TRUE(waitUntil([&] { return server.isListening(); }));
    EXPECT_TRUE(waitUntil([&] { return find(ShellIds::browserBridgeWarning) == nullptr; }));
}

TEST_F(ShellEndToEnd, ClosingTheWindowWithoutATraySaysOnceThatTheProgramRunsOn)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    // With a tray the program has a visible place to run on in, so the notice is tested only on
    // desktops without one.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop shows a tray";
    // The cast is unchecked and relies on the container under test holding the fake centre.
    auto& notifications = static_cast<platform::testing::FakeNotificationCenter&>(
        *container().resolve<std::shared_ptr<platform::NotificationCenter>>());
    // Counted from here, since the start of the program may already have added notifications of
    // its own.
    const int before = notifications.addCount;

    window().close();
    ASSERT_TRUE(waitUntil([&] { return notifications.addCount > before; }));
    EXPECT_EQ(notifications.addCount, before + 1);
    EXPECT_TRUE(notifications.pendingIdentifiers().contains(QStringLiteral("tarnwick.closedWindow")));

    // Opened again and closed again: said once is enough.
    app().showMainWindow();
    // The new window must be visible before it is closed, so that the second closing is as real as
    // the first.
    ASSERT_TRUE(waitUntil([&] { return app().mainWindow() && app().mainWindow()->isVisible(); }));
    app().mainWindow()->close();
    ASSERT_TRUE(waitUntil([&] { return app().mainWindow() == nullptr; }));
    // Read only after the window is gone, when the second closing has run its course: the count is
    // still one above the start.
    EXPECT_EQ(notifications.addCount, before + 1);
}

} // namespace
} // namespace tarnwick::test
