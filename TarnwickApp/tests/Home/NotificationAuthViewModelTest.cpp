/*
 * Puts the notification permission model through allow, deny and skip and checks four effects of
 * each: the stored answer, the finished callback, the noServer flag and the analytics event. Each
 * row gets its own SampleWorld, so nothing stored by one answer reaches the next. Only allowing
 * without a server keeps the popup open, and a second allow then closes it.
 */
#include "TarnwickApp/Home/NotificationAuthViewModel.h"

#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/testing/SampleWorld.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

TEST(NotificationAuthViewModel, KeepsTheAnswerAndSaysWhenNoServerWouldShowIt)
{
    enum class Action
    {
        allow,
        deny,
        skip
    };
    struct Case
    {
        Action action;
        bool server;
        NotificationPermission kept;
        const char* result;
        bool finished;
        bool noServer;
    };
    // In the second row the answer is still stored as allowed and reported as "granted", but
    // finished stays false and noServer becomes true.
    const Case cases[] = {
        { Action::allow, true, NotificationPermission::allowed, "granted", true, false },
        { Action::allow, false, NotificationPermission::allowed, "granted", false, true },
        { Action::deny, true, NotificationPermission::denied, "denied", true, false },
        { Action::skip, true, NotificationPermission::undetermined, "skipped", true, false },
    };
    for (const Case& c : cases) {
        fakes::SampleWorld world;
        EXPECT_EQ(storedNotificationPermission(world.settings), NotificationPermission::undetermined);
        // Declared before the model because the model's callback holds a reference to it; a count
        // also exposes a callback that runs twice.
        int finished = 0;
        NotificationAuthViewModel model(
            world.hub, world.settings, [&c] { return c.server; }, [&finished] { ++finished; });
        switch (c.action) {
        case Action::allow:
            model.allow();
            break;
        case Action::deny:
            model.deny();
            break;
        case Action::skip:
            model.skip();
            break;
        }
        const QString label = QStringLiteral("%1 server=%2").arg(QString::fromLatin1(c.result)).arg(c.server);
        EXPECT_EQ(storedNotificationPermission(world.settings), c.kept) << qPrintable(label);
        EXPECT_EQ(finished, c.finished ? 1 : 0) << qPrintable(label);
        EXPECT_EQ(model.state().noServer, c.noServer) << qPrintable(label);
        const AnalyticsParameters event = world.analytics.lastEvent(QStringLiteral("permission_result"));
        EXPECT_EQ(event.value(QStringLiteral("result")).text(), QString::fromLatin1(c.result))
            << qPrintable(label);
        EXPECT_EQ(event.value(QStringLiteral("source")).text(), QStringLiteral("popup"));
        if (c.noServer) { // said once; pressed again, the popup closes
            // The count was 0 after the first press, so 1 here means that only this press closed
            // the popup.
            model.allow();
            EXPECT_EQ(finished, 1);
        }
    }
}

} // namespace
} // namespace tarnwick::test
