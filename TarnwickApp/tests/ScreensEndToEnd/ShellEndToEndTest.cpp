// The program's shell through its real composition root and windows.
#include "BackendClient/BackendClient.h"
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/testing/FakeNotificationCenter.h"
#include "Platform/testing/FakeTrayHost.h"
#include "Platform/testing/XvfbDesktop.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarPage.h"
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Schedules/SchedulesPage.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsRoutes.h"
#include "TarnwickApp/Screens/Home/HomeIds.h"
#include "TarnwickApp/Screens/Schedules/SchedulesRoutes.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Screens/Sessions/SessionsRoutes.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/PopupHost.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsRoutes.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AccountServiceTexts.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/PageTable.h"
#include "TarnwickApp/Shell/SettingsSection.h"
#include "TarnwickApp/Shell/SidebarGroup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/HttpTransport.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using ShellEndToEnd = EndToEndTest;

// Builds the object name by which the tests look up a page's widget: "page-" and then the page's
// text form. A page whose widget is named otherwise would count as not shown.
QString pageName(AppPage page)
{
    return QStringLiteral("page-") + toString(page);
}

TEST_F(ShellEndToEnd, TheLoadingViewGivesWayToPagesThatTheSidebarSwitches)
{
    startApp();
    // Nothing answers at the backend: the first account state is "signed out", and the pages show.
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    // Checked only after the split view was found, so a loading view still present here would mean
    // that both are up together.
    EXPECT_EQ(find(QStringLiteral("entryLoading")), nullptr);
    // A real window of the desktop's, which its window manager manages.
    platform::XProbe& probe = desktop().probe();
    // The X server is asked by process id, not Qt, so what counts is what the desktop has. The
    // process may own several windows; one with the right title that is also viewable is enough.
    EXPECT_TRUE(waitUntil([&] {
        const QList<quint64> windows = probe.windowsOf(QCoreApplication::applicationPid());
        return std::any_of(windows.cbegin(), windows.cend(), [&](quint64 window) {
            return probe.title(window) == QStringLiteral("Tarnwick") && probe.isViewable(window);
        });
    }));

    // A QPointer turns null when its widget is destroyed. A page built anew under the same name
    // therefore cannot pass for the old one, even if it landed at the same address.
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
    // This page was opened first and three others followed, so the same pointer here means that it
    // was kept through all of them.
    EXPECT_EQ(find(pageName(appGroupsPageId)), shown.value(appGroupsPageId).data());
    // The sessions page was the last one opened, so it is the one that has to give way to the page
    // clicked.
    EXPECT_EQ(find(pageName(sessionsPageId)), nullptr);
}

// A start in the tray (the keeper's) makes no page, route or onboarding, and reads no calendar; an
// invite address opens the window on its popup, and from there every page of the sidebar opens, the
// calendar page first reading the calendars.
TEST_F(ShellEndToEnd, AStartInTheTrayMakesNoPageUntilTheWindowIsWanted)
{
    // Local only: no sign-in is asked for ahead of the invite.
    localOnly = true;
    background = true;
    startApp();
    ViewManager& views = app().launch().viewManager();
    ASSERT_TRUE(waitUntil([&] { return app().launch().hasStarted(); }));
    // The next checks are all about things that must be absent. Before the start is over and the
    // queued events have run, they would hold merely because nothing had happened yet.
    processEvents();
    EXPECT_EQ(app().mainWindow(), nullptr);
    EXPECT_FALSE(app().hasBuiltRoutes());
    EXPECT_EQ(views.pageTable(), nullptr);

    // Asked with isBuilt, because the question is whether something else has already made the
    // service; resolving it here could itself be what makes it.
    EXPECT_FALSE(container().isBuilt<CalendarEventService>());

    app().handleUrl(QUrl(QStringLiteral("tarnwick-mac://locker-invite?code=k7m2pqrs")));
    ASSERT_TRUE(waitUntil([&] { return app().mainWindow() && app().mainWindow()->isVisible(); }));
    EXPECT_TRUE(app().hasBuiltRoutes());
    // Made, the event service starts reading the desktop's calendars: only the calendar page asks for it.
    EXPECT_FALSE(container().isBuilt<CalendarEventService>());
    // The table was null before the invite. The walk over the sidebar below goes through it, so
    // the test stops here if it is still missing.
    ASSERT_NE(views.pageTable(), nullptr);
    auto* host = waitFor<PopupHost>(QStringLiteral("popupHost"));
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(waitUntil([&] { return host->shownPopup().has_value(); }));
    EXPECT_EQ(host->shownPopup()->route(), SocialPopups::Id::joinLocker);
    views.dismissPopup();
    // Waits until no popup is left, so the walk through the pages starts from a plain window.
    ASSERT_TRUE(waitUntil([&] { return !views.currentPopup().has_value(); }));

    bool openedCalendar = false;
    for (const SidebarGroup group : allSidebarGroups()) {
        for (const AppPage& page : views.pageTable()->sidebarPages(group)) {
            openPage(page);
            EXPECT_NE(waitFor(pageName(page)), nullptr) << qPrintable(toString(page));
            // The service must be absent until the calendar page comes up and present from then
            // on, whatever page follows. For a sidebar of one page, the calendar and another page,
            // the expected values are false, true, true.
            EXPECT_EQ(container().isBuilt<CalendarEventService>(), page == calendarPageId || openedCalendar)
                << qPrintable(toString(page));
            openedCalendar = openedCalendar || page == calendarPageId;
        }
    }
    // Without this a sidebar that lacked the calendar page would pass, since the loop would then
    // expect the service to be absent throughout.
    EXPECT_TRUE(openedCalendar);
}

// Closed to the tray the window holds no memory; opened again it shows the page it showed.
TEST_F(ShellEndToEnd, TheWindowOpensOnHomeWhichInvitesAGuestOnlyWhereThereAreAccounts)
{
    // Runs the program twice, with accounts and then local only. The flag is set before each
    // start, and each round ends with a stop so that the next one begins afresh.
    for (const bool local : { false, true }) {
        localOnly = local;
        TarnwickApp& app = startApp();
        QWidget* home = waitFor(QString::fromLatin1(HomeIds::homePage));
        ASSERT_NE(home, nullptr) << local;
        EXPECT_EQ(app.launch().viewManager().currentPage(), AppPage::home);
        QWidget* guest = home->findChild<QWidget*>(QString::fromLatin1(HomeIds::guestCard));
        // The card must exist in both rounds and only its visibility differs. findChild also finds
        // hidden widgets, so the local round can tell a hidden card from a missing one.
        ASSERT_NE(guest, nullptr);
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
    QWidget* page = waitFor(pageName(schedulesPageId));
    ASSERT_NE(page, nullptr);
    // Measured with the design's fonts, whose engines the close gives back.
    const QSize measured = page->sizeHint();

    // A QPointer, because the window is expected to be deleted: isNull then turns true, where a
    // plain pointer would dangle.
    QPointer<QWidget> closed = &window();
    closed->close();
    EXPECT_TRUE(waitUntil([&] { return closed.isNull(); })) << "the closed window was kept";
    EXPECT_EQ(app().mainWindow(), nullptr);

    app().showMainWindow();
    ASSERT_NE(app().mainWindow(), nullptr);
    // Looked up again, as the earlier pointer belonged to the window that was destroyed. Nothing
    // opens the schedules page a second time, so finding it shows that the choice of page outlived
    // the window.
    page = waitFor(pageName(schedulesPageId));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sizeHint(), measured) << "the page's text is measured in other fonts once reopened";

    // A window that is shown again before the event loop runs stays.
    QPointer<QWidget> reopened = &window();
    reopened->close();
    app().showMainWindow();
    // Gives work queued by the close a chance to run. Without this pass the window would still be
    // there whether or not showing it again had called off its destruction.
    QCoreApplication::processEvents();
    EXPECT_FALSE(reopened.isNull());
}

TEST_F(ShellEndToEnd, PopupsAskedForTogetherShowOneAfterAnother)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    // Accounts are on in this test, so a sign-in popup can be up first. It is cleared so that the
    // start popup is the one on show.
    dismissSignInAtStart();
    ViewManager& views = app().launch().viewManager();
    views.present(SessionsPopups::startSession());
    // Asked for while the first popup is still up, so it has to wait its turn and not take the
    // first one's place.
    views.present(SchedulesPopups::editSchedule(std::nullopt));

    auto* host = waitFor<PopupHost>(QStringLiteral("popupHost"));
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->shownPopup().has_value());
    // Popups are matched by id, so one made afresh serves as the expected value without keeping
    // the one presented.
    EXPECT_EQ(host->shownPopup()->id(), SessionsPopups::startSession().id());
    // Escape dismisses the sheet as its Cancel would, and the next one follows.
    QTest::keyClick(host, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] {
        return host->shownPopup()
            && host->shownPopup()->id() == SchedulesPopups::editSchedule(std::nullopt).id();
    }));
    // No popup is waiting behind this one, so the host itself has to go out of sight.
    QTest::keyClick(host, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !host->isVisible(); }));
}

TEST_F(ShellEndToEnd, TheWindowSaysWhileTheBrowserBridgeCannotListenUntilItDoes)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    EXPECT_EQ(find(ShellIds::browserBridgeWarning), nullptr);

    // Something that is not a socket sits where the bridge listens.
    const QString socket = platform::bridge::socketPath();
    // mkpath makes a directory at the socket's own path. A socket cannot be bound over it, nor
    // does an ordinary file deletion remove it, so the attempt fails until the test clears the
    // path.
    ASSERT_TRUE(QDir().mkpath(socket));
    auto& server = container().resolve<platform::BrowserBridgeServer>();
    server.start();
    EXPECT_FALSE(server.isListening());
    auto* text = waitFor<QLabel>(ShellIds::browserBridgeWarningText);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QLatin1String("browsers"))) << qPrintable(text->text());

    // Once it is gone, a later attempt listens and the line goes.
    ASSERT_TRUE(QDir(socket).removeRecursively());
    // start is not called a second time: the server has to try again by itself within the time
    // waitUntil allows.
    EXPECT_TRUE(waitUntil([&] { return server.isListening(); }));
    EXPECT_TRUE(waitUntil([&] { return find(ShellIds::browserBridgeWarning) == nullptr; }));
}

// Records what would be sent and never answers.
class RecordingTransport final : public HttpTransport
{
public:
    // Filled in the order of the calls. The test reads it at the end, where an empty list means
    // that nothing was sent.
    QList<QUrl> urls;
    // The callback is left unnamed because it is not called, and the exchange handed back is a
    // bare one. A request therefore ends here with its address noted and no network touched.
    std::unique_ptr<HttpExchange> start(HttpCall call, Done) override
    {
        urls << call.url;
        return std::make_unique<HttpExchange>();
    }
};

// Without an account server, every page that needs one says so in the same words as the account
// settings do, and nothing is asked of a server.
TEST_F(ShellEndToEnd, WithoutAnAccountServerEveryPageThatNeedsOneSaysSoAndSendsNothing)
{
    localOnly = true;
    // Shared, because the client's options take only a plain pointer from it. The test's own copy
    // and those held by the lambdas keep the transport alive while the client may use it.
    auto transport = std::make_shared<RecordingTransport>();
    registerMore = [transport](DependencyContainer& c) {
        // The registered type is the shared pointer itself, which is why the factory returns a
        // unique pointer to a shared pointer and not to the client.
        c.registerType<std::shared_ptr<backend::BackendClient>>([transport](DependencyContainer&) {
            backend::BackendClientOptions options;
            options.http = transport.get();
            return std::make_unique<std::shared_ptr<backend::BackendClient>>(
                std::make_shared<backend::BackendClient>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                    QStringLiteral("local-only"), std::move(options)));
        });
    };
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    const QString title = AccountServiceTexts::missingTitle.resolve();
    const QString subtitle = AccountServiceTexts::missingSubtitle.resolve();
    // contains compares whole strings, so the title and the subtitle must each be the full text of
    // some label; a longer sentence that includes them does not count.
    const auto saysItNeedsTheServer = [&](QWidget* place) {
        QStringList texts;
        for (const ThemedLabel* label : place->findChildren<ThemedLabel*>())
            texts << label->text();
        return texts.contains(title) && texts.contains(subtitle);
    };

    // Held as a shared pointer, so the table stays alive for the whole walk even if the view
    // manager lets go of it.
    const std::shared_ptr<const PageTable> table = container().resolve<ViewManager>().pageTable();
    ASSERT_NE(table, nullptr);
    QStringList needing;
    for (SidebarGroup group : allSidebarGroups()) {
        for (const AppPage& page : table->sidebarPages(group)) {
            SCOPED_TRACE(qPrintable(page.id()));
            openPage(page);
            QWidget* shown = waitFor(pageName(page));
            ASSERT_NE(shown, nullptr);
            // The page's own entry decides which check applies: without the flag no notice may be
            // there, with it the notice must show both texts.
            if (!table->find(page)->needsAccountService) {
                EXPECT_EQ(find(ShellIds::accountServiceMissing), nullptr);
                continue;
            }
            needing << page.id();
            QWidget* notice = waitFor(ShellIds::accountServiceMissing);
            ASSERT_NE(notice, nullptr);
            EXPECT_TRUE(saysItNeedsTheServer(notice));
        }
    }
    // Sorted, so the order of the sidebar does not matter. The fixed list catches a page that lost
    // its flag, which the loop alone would accept because it would then expect no notice there. A
    // page newly flagged has to be added to it.
    needing.sort();
    EXPECT_EQ(needing,
        QStringList({ QStringLiteral("articles"), QStringLiteral("friends"), QStringLiteral("lockers"),
            QStringLiteral("packs") }));

    click(waitFor(ShellIds::settingsButton));
    // Chosen through the view manager and not by a click, so this step does not rest on how the
    // settings page lists its sections.
    container().resolve<ViewManager>().setCurrentSettingsSection(SettingsSection::account);
    QWidget* account = waitFor(QString(SettingsIds::account));
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(saysItNeedsTheServer(account));

    // Lets queued work run once more before the record is read, so that a request just about to go
    // out is still noticed.
    processEvents();
    // The message is put together only when the expectation fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(transport->urls.isEmpty()) << qPrintable(transport->urls.first().toString());
}

// The tray window's Settings… and Ctrl+, bring the main window back on the settings page, as its menu does.
TEST_F(ShellEndToEnd, TheTrayWindowOpensTheSettingsByItsLinkAndByCtrlComma)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    ViewManager& viewManager = container().resolve<ViewManager>();
    for (const bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "Ctrl+," : "the link");
        // Moves off the settings first. The first round ends on that page, so without this the
        // second would find it current even if the key did nothing.
        viewManager.showPage(AppPage::home);
        window().close();
        // The old window has to be gone before the tray window is used; otherwise the wait for a
        // visible main window below could be met by the one being closed.
        ASSERT_TRUE(waitUntil([&] { return app().mainWindow() == nullptr; }));
        app().toggleTrayWindow();
        QWidget* tray = waitFor(SessionsIds::trayWindow);
        ASSERT_NE(tray, nullptr);
        if (byKey)
            QTest::keyClick(tray, Qt::Key_Comma, Qt::ControlModifier);
        else
            click(waitFor(SessionsIds::traySettings));
        // Nothing toggles the tray window here: asking for the settings has to close it.
        EXPECT_TRUE(waitUntil([&] { return find(SessionsIds::trayWindow) == nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return app().mainWindow() && app().mainWindow()->isVisible(); }));
        EXPECT_EQ(viewManager.currentPage(), AppPage::settings);
        EXPECT_NE(waitFor(pageName(AppPage::settings)), nullptr);
    }
}

// A tray that starts after the program gets the item at once; one that goes takes it, and the window
// closed then says that the program runs on.
TEST_F(ShellEndToEnd, TheTrayItemComesAndGoesWithTheDesktopsTray)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    // The cast is unchecked and relies on the test's container holding a FakeTrayHost under this
    // type. Its setPresent lets the test play the desktop's tray coming and going.
    auto& tray = static_cast<platform::testing::FakeTrayHost&>(container().resolve<platform::TrayHost>());
    EXPECT_EQ(app().trayIcon(), nullptr);

    tray.setPresent(true);
    ASSERT_TRUE(waitUntil([&] { return app().trayIcon() && app().trayIcon()->isVisible(); }));
    app().toggleTrayWindow();
    ASSERT_NE(waitFor(SessionsIds::trayWindow), nullptr);

    // The tray window is left open on purpose, so that the loss of the tray has to take both the
    // item and the window with it.
    tray.setPresent(false);
    EXPECT_TRUE(waitUntil([&] { return app().trayIcon() == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return find(SessionsIds::trayWindow) == nullptr; }))
        << "the tray's window stays no longer than its tray";
    auto& notifications = static_cast<platform::testing::FakeNotificationCenter&>(
        *container().resolve<std::shared_ptr<platform::NotificationCenter>>());
    // Taken just before the close, so notifications added earlier do not satisfy the wait below.
    const int before = notifications.addCount;
    window().close();
    ASSERT_TRUE(waitUntil([&] { return notifications.addCount > before; }));
    EXPECT_TRUE(notifications.pendingIdentifiers().contains(QStringLiteral("tarnwick.closedWindow")));

    tray.setPresent(true);
    // The main window was closed and has not been opened again, so the item has to come back
    // without one.
    EXPECT_TRUE(waitUntil([&] { return app().trayIcon() && app().trayIcon()->isVisible(); }));
}

TEST_F(ShellEndToEnd, ClosingTheWindowWithoutATraySaysOnceThatTheProgramRunsOn)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    // Qt is asked about the actual desktop here. With a tray on it, the close would not be the
    // case this test is about.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop shows a tray";
    auto& notifications = static_cast<platform::testing::FakeNotificationCenter&>(
        *container().resolve<std::shared_ptr<platform::NotificationCenter>>());
    const int before = notifications.addCount;

    window().close();
    ASSERT_TRUE(waitUntil([&] { return notifications.addCount > before; }));
    // The wait above ends at the first notification, and this rules out a second one added by
    // then: a count of 2 before the close must now be exactly 3.
    EXPECT_EQ(notifications.addCount, before + 1);
    EXPECT_TRUE(notifications.pendingIdentifiers().contains(QStringLiteral("tarnwick.closedWindow")));

    // Opened again and closed again: said once is enough.
    app().showMainWindow();
    ASSERT_TRUE(waitUntil([&] { return app().mainWindow() && app().mainWindow()->isVisible(); }));
    app().mainWindow()->close();
    // The count says something only once the second close has been carried through, and the window
    // being gone is the sign of that. A count that went from 2 to 3 at the first close must still
    // be 3.
    ASSERT_TRUE(waitUntil([&] { return app().mainWindow() == nullptr; }));
    EXPECT_EQ(notifications.addCount, before + 1);
}

} // namespace
} // namespace tarnwick::test
