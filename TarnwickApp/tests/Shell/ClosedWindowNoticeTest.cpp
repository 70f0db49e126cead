/*
 * Closes the window with and without a tray item and counts what reaches a fake notification
 * centre. The notice goes out on the first close without a tray item and not again, even from a
 * second notice object that shares just the settings and the centre with the first.
 */
#include "TarnwickApp/Shell/ClosedWindowNotice.h"

#include "Platform/testing/FakeNotificationCenter.h"
#include "TarnwickCore/Settings.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

class ClosedWindowNoticeTest : public test::TempDirTest
{
protected:
    std::shared_ptr<platform::testing::FakeNotificationCenter> notifications
        = std::make_shared<platform::testing::FakeNotificationCenter>();
    Settings settings { path(QStringLiteral("settings.ini")) };
};

TEST_F(ClosedWindowNoticeTest, SaysOnceThatTheProgramRunsOnWhenNoTrayShowsIt)
{
    {
        // This scope ends the first notice's life, so nothing it held in memory can silence the
        // later one.
        ClosedWindowNotice notice(notifications, settings);
        // With a tray item the user sees where the program went.
        notice.windowClosed(true);
        // A close with a tray item must not use up the single notice: the next close still posts
        // it.
        EXPECT_EQ(notifications->addCount, 0);

        notice.windowClosed(false);
        ASSERT_EQ(notifications->pending.size(), 1);
        const platform::NotificationRequest& request = notifications->pending.front().request;
        EXPECT_EQ(request.title, QStringLiteral("Tarnwick is still running"));
        EXPECT_TRUE(request.body.contains(QStringLiteral("Start Tarnwick again to open its window")));
        EXPECT_FALSE(request.playsDefaultSound);

        notice.windowClosed(false);
        EXPECT_EQ(notifications->addCount, 1);
    }
    // Nor after a restart.
    ClosedWindowNotice later(notifications, settings);
    later.windowClosed(false);
    EXPECT_EQ(notifications->addCount, 1);
}

} // namespace
} // namespace tarnwick
