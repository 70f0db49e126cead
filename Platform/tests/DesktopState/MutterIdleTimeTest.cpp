// Mutter's idle monitor read through a fake org.gnome.Mutter.IdleMonitor on a private D-Bus daemon,
// with a manual monotonic clock. Skipped where dbus-daemon cannot be started.
#include "Platform/DesktopState/MutterIdleTime.h"

#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using tarnwick::test::PrivateBus;
using tarnwick::test::waitUntil;

namespace {

class FakeMutterIdleMonitor final : public QDBusVirtualObject
{
public:
    quint64 idleMs = 0;
    int asked = 0;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("GetIdletime"))
            return false;
        ++asked;
        connection.send(message.createReply(QVariant::fromValue(idleMs)));
        return true;
    }
};

TEST(MutterIdleTimeTest, GivesTheLastAnswerPlusTheTimeSinceAndAsksAgainWhenItIsOld)
{
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon could not be started";
    QDBusConnection shell = bus.connect(QStringLiteral("shell"));
    FakeMutterIdleMonitor monitor;
    ASSERT_TRUE(shell.registerService(QStringLiteral("org.gnome.Mutter.IdleMonitor")));
    ASSERT_TRUE(shell.registerVirtualObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), &monitor));

    qint64 now = 100000;
    monitor.idleMs = 4000;
    MutterIdleTime idle({ bus.connect(QStringLiteral("program")), 1000, 2000, [&] { return now; } });
    EXPECT_EQ(idle.idleSeconds(), 0.0); // nothing known yet; never waits for the bus
    EXPECT_EQ(idle.seconds(), std::nullopt); // so the next idle source is asked meanwhile
    ASSERT_TRUE(waitUntil([&] { return idle.isAvailable().has_value(); }));
    EXPECT_EQ(*idle.isAvailable(), true);
    EXPECT_DOUBLE_EQ(idle.idleSeconds(), 4.0);
    EXPECT_EQ(idle.seconds(), std::optional<double>(4.0));

    now += 500; // within the refresh interval: counted on, not asked
    EXPECT_DOUBLE_EQ(idle.idleSeconds(), 4.5);
    EXPECT_EQ(monitor.asked, 1);

    now += 600; // old: asked again; the user typed meanwhile
    monitor.idleMs = 200;
    idle.idleSeconds();
    ASSERT_TRUE(waitUntil([&] { return monitor.asked == 2 && idle.idleSeconds() < 1.0; }));
    EXPECT_DOUBLE_EQ(idle.idleSeconds(), 0.2);
}

TEST(MutterIdleTimeTest, ADesktopWithoutTheMonitorGivesZeroAndIsNotAskedAgain)
{
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon could not be started";
    qint64 now = 0;
    MutterIdleTime idle({ bus.connect(QStringLiteral("program")), 1000, 2000, [&] { return now; } });
    ASSERT_TRUE(waitUntil([&] { return idle.isAvailable().has_value(); }));
    EXPECT_EQ(*idle.isAvailable(), false);
    now += 5000;
    EXPECT_EQ(idle.idleSeconds(), 0.0);
    EXPECT_EQ(idle.seconds(), std::nullopt);
    EXPECT_EQ(*idle.isAvailable(), false);
}

} // namespace
