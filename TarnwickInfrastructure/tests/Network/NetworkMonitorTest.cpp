#include "TarnwickInfrastructure/Network/NetworkMonitorProd.h"
#include "TarnwickInfrastructure/Network/QtNetworkPathSource.h"
#include "TarnwickInfrastructure/testing/FakeNetworkPathSource.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using tarnwick::test::FakeNetworkPathSource;

namespace {

class NetworkMonitorTest : public ::testing::Test
{
protected:
    void make(bool satisfied)
    {
        auto fake = std::make_unique<FakeNetworkPathSource>(satisfied);
        source = fake.get();
        monitor = std::make_unique<NetworkMonitorProd>(std::move(fake));
        spy = std::make_unique<QSignalSpy>(monitor.get(), &NetworkMonitor::connectivityChanged);
    }

    // Records each emission a listener hears with what isConnected() read at that moment.
    void addRecordingHandler(const QString& name)
    {
        QObject::connect(
            monitor.get(), &NetworkMonitor::connectivityChanged, monitor.get(), [this, name](bool connected) {
                calls << QStringLiteral("%1:%2:%3")
                             .arg(name, connected ? QStringLiteral("on") : QStringLiteral("off"),
                                 monitor->isConnected() ? QStringLiteral("on") : QStringLiteral("off"));
            });
    }

    void deliver(bool satisfied)
    {
        source->deliver(satisfied);
        test::processEvents();
    }

    FakeNetworkPathSource* source = nullptr;
    std::unique_ptr<NetworkMonitorProd> monitor;
    std::unique_ptr<QSignalSpy> spy;
    QStringList calls;
};

} // namespace

TEST_F(NetworkMonitorTest, StartsWithTheReadingAtCreationAndHearsNothingBeforeStart)
{
    make(false);
    addRecordingHandler(QStringLiteral("a"));
    EXPECT_FALSE(monitor->isConnected());
    EXPECT_FALSE(source->isStarted());
    source->deliver(true);
    test::processEvents();
    EXPECT_FALSE(monitor->isConnected());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NetworkMonitorTest, ChangeReachesEveryListenerOnceInOrderAfterTheFlagIsSet)
{
    make(true);
    addRecordingHandler(QStringLiteral("a"));
    addRecordingHandler(QStringLiteral("b"));
    monitor->start();

    source->deliver(false);
    EXPECT_TRUE(monitor->isConnected()) << "the update reaches the monitor through the event loop";
    test::processEvents();

    EXPECT_FALSE(monitor->isConnected());
    EXPECT_EQ(calls, (QStringList { QStringLiteral("a:off:off"), QStringLiteral("b:off:off") }));
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toBool(), false);
}

TEST_F(NetworkMonitorTest, RepeatedValueCallsNothing)
{
    make(true);
    addRecordingHandler(QStringLiteral("a"));
    monitor->start();
    deliver(true);
    deliver(false);
    deliver(false);
    EXPECT_EQ(calls, QStringList { QStringLiteral("a:off:off") });
    EXPECT_EQ(spy->count(), 1);
}

TEST_F(NetworkMonitorTest, ListenerAddedAfterAChangeHearsOnlyLaterOnes)
{
    make(true);
    addRecordingHandler(QStringLiteral("early"));
    monitor->start();
    deliver(false);
    addRecordingHandler(QStringLiteral("late"));
    deliver(true);
    EXPECT_EQ(calls,
        (QStringList {
            QStringLiteral("early:off:off"), QStringLiteral("early:on:on"), QStringLiteral("late:on:on") }));
}

TEST_F(NetworkMonitorTest, BurstOfUpdatesIsComparedOneByOne)
{
    make(true);
    addRecordingHandler(QStringLiteral("a"));
    monitor->start();
    source->deliver(false);
    source->deliver(false);
    source->deliver(true);
    test::processEvents();
    EXPECT_EQ(calls, (QStringList { QStringLiteral("a:off:off"), QStringLiteral("a:on:on") }));
    EXPECT_TRUE(monitor->isConnected());
}

TEST_F(NetworkMonitorTest, UpdateQueuedForAMonitorThatIsGoneIsDropped)
{
    make(true);
    monitor->start();
    source->deliver(false);
    monitor.reset();
    EXPECT_NO_FATAL_FAILURE(test::processEvents());
}

TEST(QtNetworkPathSourceTest, OnlyAKnownLackOfInternetCountsAsDisconnected)
{
    using R = QNetworkInformation::Reachability;
    EXPECT_TRUE(QtNetworkPathSource::isSatisfied(R::Online));
    EXPECT_TRUE(QtNetworkPathSource::isSatisfied(R::Unknown));
    EXPECT_FALSE(QtNetworkPathSource::isSatisfied(R::Disconnected));
    EXPECT_FALSE(QtNetworkPathSource::isSatisfied(R::Local));
    EXPECT_FALSE(QtNetworkPathSource::isSatisfied(R::Site));
}
