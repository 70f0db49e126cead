// The compositor's idle notification, against a fake compositor that plays its server side.
#include "Platform/DesktopState/Wayland/ExtIdleNotifyTime.h"

#include "Platform/DesktopState/LinuxDesktopState.h"
#include "Platform/testing/FakeIdleCompositor.h"
#include "TarnwickCore/Clock.h"
#include "TestSupport/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using tarnwick::test::waitUntil;

namespace {

TEST(ExtIdleNotifyTime, CountsFromTheCompositorsNotification)
{
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("wayland-idle"));
    FakeIdleCompositor compositor(socket);
    ASSERT_TRUE(compositor.isListening());
    tarnwick::ManualClock clock;

    const auto idle = ExtIdleNotifyTime::open(socket, clock, 1500);
    ASSERT_TRUE(idle);
    // The threshold has to reach the compositor before it can notify.
    ASSERT_TRUE(waitUntil([&] { return compositor.lastThresholdMs() == 1500; }));
    // An empty optional does not equal 0.0, so this also checks that an idle time is known from
    // the start.
    EXPECT_EQ(idle->seconds(), 0.0);

    compositor.idle();
    ASSERT_TRUE(waitUntil([&] { return idle->seconds() > 0.0; }));
    // The notification comes once 1500 ms have passed without input, so the count starts at 1.5
    // seconds, not at zero. Ten more seconds on the clock make 11.5.
    EXPECT_DOUBLE_EQ(*idle->seconds(), 1.5);
    clock.advance(10);
    EXPECT_DOUBLE_EQ(*idle->seconds(), 11.5);

    compositor.resume();
    EXPECT_TRUE(waitUntil([&] { return idle->seconds() == 0.0; }));
}

TEST(ExtIdleNotifyTime, TheDesktopStateReadsItInAWaylandSession)
{
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("wayland-idle"));
    FakeIdleCompositor compositor(socket);
    ASSERT_TRUE(compositor.isListening());
    tarnwick::ManualClock clock;
    // No connection of this name was ever opened, so nothing can be learned over D-Bus and the
    // idle time has to come from the compositor.
    const QDBusConnection none(QStringLiteral("tarnwick-test-never-connected"));
    LinuxDesktopStateOptions options { none, none };
    options.displayName = QStringLiteral(":59999"); // an X display would not count native input
    options.clock = &clock;
    options.waylandDisplay = socket;
    LinuxDesktopState state(options);
    // The state picks its own threshold. The test accepts one above zero and uses it in the sum
    // below.
    ASSERT_TRUE(waitUntil([&] { return compositor.lastThresholdMs() > 0; }));

    compositor.idle();
    ASSERT_TRUE(waitUntil([&] { return state.idleSeconds() > 0.0; }));
    clock.advance(20);
    // With a threshold of 1000 ms, for example, this would be 21 seconds.
    EXPECT_DOUBLE_EQ(state.idleSeconds(), 20.0 + compositor.lastThresholdMs() / 1000.0);
}

TEST(ExtIdleNotifyTime, WithoutACompositorThereIsNone)
{
    tarnwick::ManualClock clock;
    // The failure to connect shows as an empty result from open, not as an object without a time.
    EXPECT_FALSE(ExtIdleNotifyTime::open(QStringLiteral("/nonexistent/tarnwick-no-compositor"), clock));
}

} // namespace
