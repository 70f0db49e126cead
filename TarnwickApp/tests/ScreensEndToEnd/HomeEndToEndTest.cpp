// Home's popups through the real program.
#include "TarnwickApp/Composition/AppLaunch.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Home/NotificationAuthViewModel.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/ComponentIds.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using HomeEndToEnd = EndToEndTest;

// Presents the same popup twice in one run, first cancelled and then confirmed, and reads the
// stored permission after each answer.
TEST_F(HomeEndToEnd, ThePermissionPopupASessionAsksForShowsAndKeepsTheAnswer)
{
    // Set before startApp, because the start is what assembles the program from these fields.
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
    click(popup->findChild<QAbstractButton*>(ComponentIds::popupCancel));
    EXPECT_TRUE(waitUntil([&] { return !views.currentPopup().has_value(); }));
    // Cancelling leaves the permission undetermined and not refused, so the second round below
    // starts from the same stored state as the first.
    EXPECT_EQ(
        storedNotificationPermission(container().resolve<Settings>()), NotificationPermission::undetermined);

    views.present(SessionsPopups::notificationAuth());
    popup = waitFor(QStringLiteral("notification-auth"));
    ASSERT_NE(popup, nullptr);
    click(popup->findChild<QAbstractButton*>(ComponentIds::popupConfirm));
    // Polls the stored value instead of the popup closing, since the stored answer is what this
    // round is about and it may be written after the click returns.
    EXPECT_TRUE(waitUntil([&] {
        return storedNotificationPermission(container().resolve<Settings>())
            == NotificationPermission::allowed;
    }));
}

} // namespace
} // namespace tarnwick::test
