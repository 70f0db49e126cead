// The program's shell through its real composition root and windows.
#include "Platform/testing/XvfbDesktop.h"
#include "Tarnwick_Mac/Composition/MacLaunch.h"
#include "Tarnwick_Mac/Schedules/SchedulesPopups.h"
#include "Tarnwick_Mac/Screens/App/TarnwickApp.h"
#include "Tarnwick_Mac/Screens/Shell/MainWindow.h"
#include "Tarnwick_Mac/Screens/Shell/PopupHost.h"
#include "Tarnwick_Mac/Screens/Shell/ShellIds.h"
#include "Tarnwick_Mac/Sessions/SessionsPopups.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/tests/ScreensEndToEnd/EndToEndTest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using ShellEndToEnd = EndToEndTest;

QString pageName(AppPage page)
{
    return QStringLiteral("page-") + toString(page);
}

TEST_F(ShellEndToEnd, TheLoadingViewGivesWayToPagesThatTheSidebarSwitches)
{
    startApp();
    // Nothing answers at the backend: the first account state is "signed out", and the pages show.
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    EXPECT_EQ(find(QStringLiteral("entryLoading")), nullptr);
    // A real window of the desktop's, which its window manager manages.
    platform::XProbe& probe = desktop().probe();
    EXPECT_TRUE(waitUntil([&] {
        const QList<quint64> windows = probe.windowsOf(QCoreApplication::applicationPid());
        return std::any_of(windows.cbegin(), windows.cend(), [&](quint64 window) {
            return probe.title(window) == QStringLiteral("Tarnwick") && probe.isViewable(window);
        });
    }));

    QMap<AppPage, QPointer<QWidget>> shown;
    for (AppPage page : { AppPage::appGroups, AppPage::schedules, AppPage::timeLimits, AppPage::sessions }) {
        openPage(page);
        QWidget* view = waitFor(pageName(page));
        ASSERT_NE(view, nullptr);
        shown.insert(page, view);
        auto* heading = view->findChild<QLabel*>(ShellIds::pageHeaderTitle);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), tarnwick::title(page).resolve()) << qPrintable(toString(page));
    }
    // Going back keeps each page as it was built.
    click(find(QStringLiteral("sidebarRow-") + toString(AppPage::appGroups)));
    EXPECT_EQ(find(pageName(AppPage::appGroups)), shown.value(AppPage::appGroups).data());
    EXPECT_EQ(find(pageName(AppPage::sessions)), nullptr);
}

// Closed to the tray the window holds no memory; opened again it shows the page it showed.
TEST_F(ShellEndToEnd, AClosedWindowIsDestroyedAndBuiltAgainWhereItWas)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    openPage(AppPage::schedules);
    ASSERT_NE(waitFor(pageName(AppPage::schedules)), nullptr);

    QPointer<QWidget> closed = &window();
    closed->close();
    EXPECT_TRUE(waitUntil([&] { return closed.isNull(); })) << "the closed window was kept";
    EXPECT_EQ(app().mainWindow(), nullptr);

    app().showMainWindow();
    ASSERT_NE(app().mainWindow(), nullptr);
    EXPECT_NE(waitFor(pageName(AppPage::schedules)), nullptr);

    // A window that is shown again before the event loop runs stays.
    QPointer<QWidget> reopened = &window();
    reopened->close();
    app().showMainWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(reopened.isNull());
}

TEST_F(ShellEndToEnd, PopupsAskedForTogetherShowOneAfterAnother)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    ViewManager& views = app().launch().viewManager();
    views.present(SessionsPopups::startSession());
    views.present(SchedulesPopups::editSchedule(std::nullopt));

    auto* host = waitFor<PopupHost>(QStringLiteral("popupHost"));
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->shownPopup().has_value());
    EXPECT_EQ(host->shownPopup()->id(), SessionsPopups::startSession().id());
    // Escape dismisses the sheet as its Cancel would, and the next one follows.
    QTest::keyClick(host, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] {
        return host->shownPopup()
            && host->shownPopup()->id() == SchedulesPopups::editSchedule(std::nullopt).id();
    }));
    QTest::keyClick(host, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !host->isVisible(); }));
}

} // namespace
} // namespace tarnwick::test
