// Home and its popups through the real program.
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/Composition/MacLaunch.h"
#include "Tarnwick_Mac/Garden/BerriesPage.h"
#include "Tarnwick_Mac/Home/NotificationAuthViewModel.h"
#include "Tarnwick_Mac/Screens/App/TarnwickApp.h"
#include "Tarnwick_Mac/Screens/Home/HomeDayCards.h"
#include "Tarnwick_Mac/Screens/Home/HomeIds.h"
#include "Tarnwick_Mac/Sessions/SessionsPopups.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/tests/ScreensEndToEnd/EndToEndTest.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using HomeEndToEnd = EndToEndTest;

// Presents the same popup twice: cancelling must leave the permission undecided, and only
// confirming may store it as allowed.
TEST_F(HomeEndToEnd, ThePermissionPopupASessionAsksForShowsAndKeepsTheAnswer)
{
    // Has to be set before startApp, which starts the program without accounts.
    localOnly = true;
    TarnwickApp& app = startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    ViewManager& views = app.launch().viewManager();
    // A program without accounts never asks anyone to sign in, not even at start.
    processEvents();
    EXPECT_FALSE(views.currentPopup().has_value());
    views.present(SessionsPopups::notificationAuth());
    QWidget* popup = waitFor(QStringLiteral("notification-auth"));
    ASSERT_NE(popup, nullptr);
    // The button is looked up inside this popup, so a Cancel elsewhere with the same id cannot be
    // hit.
    click(popup->findChild<QAbstractButton*>(ComponentIds::popupCancel));
    EXPECT_TRUE(waitUntil([&] { return !views.currentPopup().has_value(); }));
    // A cancelled popup is no refusal: the stored value stays undetermined, so the question can be
    // put again.
    EXPECT_EQ(
        storedNotificationPermission(container().resolve<Settings>()), NotificationPermission::undetermined);

    views.present(SessionsPopups::notificationAuth());
    popup = waitFor(QStringLiteral("notification-auth"));
    ASSERT_NE(popup, nullptr);
    click(popup->findChild<QAbstractButton*>(ComponentIds::popupConfirm));
    EXPECT_TRUE(waitUntil([&] {
        return storedNotificationPermission(container().resolve<Settings>())
            == NotificationPermission::allowed;
    }));
}

TEST_F(HomeEndToEnd, WithoutAccountsHomeShowsTodaysLimitsAndTheBushWhichOpensTheBerriesPage)
{
    localOnly = true;
    TarnwickApp& app = startApp();
    QWidget* home = waitFor(QString::fromLatin1(HomeIds::homePage));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(waitUntil([&] {
        // Searched for on each try, as the card may be filled only after the page has appeared;
        // the null check covers the tries before that.
        auto* empty = home->findChild<QWidget*>(QString::fromLatin1(HomeIds::limitsEmpty));
        return empty && empty->isVisible();
    })) << "no limit yet: the card says so";
    auto* garden = home->findChild<HomeGardenCardView*>();
    ASSERT_NE(garden, nullptr);
    ASSERT_TRUE(waitUntil([&] { return garden->isVisible(); }));
    // The headline of a bush on which nothing has been picked yet.
    EXPECT_EQ(garden->headlineText(), QStringLiteral("A seed, waiting"));
    // Below the fold in a small window: scrolled to, as the user would.
    for (QWidget* up = garden->parentWidget(); up; up = up->parentWidget()) {
        // Climbs from the card to the nearest scroll area around it and stops there. Without the
        // scroll the click could land outside the visible part of the page.
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(garden->button());
            break;
        }
    }
    click(garden->button());
    // The page changes through the view manager, so that is where the result of the click is read.
    EXPECT_TRUE(waitUntil([&] { return app.launch().viewManager().currentPage() == berriesPageId; }));
}

} // namespace
} // namespace tarnwick::test
