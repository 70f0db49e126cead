/*
 * Checks how a network state becomes a connected flag, in two layers: a monitor that compares the
 * values of a path source and emits changes, and a source that reads NetworkManager over D-Bus.
 * The monitor tests use a fake source and deliver values by hand; the D-Bus tests use a private
 * bus with a fake service on one connection and the source on another. In both, a value lands only
 * when the event loop runs, so tests process events before they look at the result.
 */
#include "TarnwickInfrastructure/Network/NetworkManagerPathSource.h"
#include "TarnwickInfrastructure/Network/NetworkMonitorProd.h"
#include "TarnwickInfrastructure/testing/FakeNetworkPathSource.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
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
        // Taken before the move, because the monitor then owns the source. The pointer must not be
        // used after monitor.reset().
        source = fake.get();
        monitor = std::make_unique<NetworkMonitorProd>(std::move(fake));
        spy = std::make_unique<QSignalSpy>(monitor.get(), &NetworkMonitor::connectivityChanged);
    }

    // Records each emission a listener hears with what isConnected() read at that moment.
    void addRecordingHandler(const QString& name)
    {
        QObject::connect(
            monitor.get(), &NetworkMonitor::connectivityChanged, monitor.get(), [this, name](bool connected) {
                // An entry reads name:argument:flag. If the monitor emitted before it set its
                // flag, going offline would record "a:off:on" instead of "a:off:off".
                calls << QStringLiteral("%1:%2:%3")
                             .arg(name, connected ? QStringLiteral("on") : QStringLiteral("off"),
                                 monitor->isConnected() ? QStringLiteral("on") : QStringLiteral("off"));
            });
    }

    // Lets the value land before it returns. Tests that want values to pile up in the queue call
    // source->deliver() themselves.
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
    // Listeners run in the order they were connected, so "a" comes before "b".
    EXPECT_EQ(calls, (QStringList { QStringLiteral("a:off:off"), QStringLiteral("b:off:off") }));
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toBool(), false);
}

TEST_F(NetworkMonitorTest, RepeatedValueCallsNothing)
{
    make(true);
    addRecordingHandler(QStringLiteral("a"));
    monitor->start();
    // Equal to the value the monitor was made with, so even the first delivery is no change. Of
    // the three deliveries only the first false emits.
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
    // Connecting replays nothing: the monitor is already offline here, yet "late" has no entry for
    // it. A listener that needs the current value has to ask isConnected().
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
    // Starting from true, the queue holds false, false, true: a change, a repeat, a change.
    // Comparing just the last value with the start would find true equal to true and emit nothing.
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
    // The update is still in the queue when its receiver dies, so running the loop must not call
    // into the destroyed monitor.
    monitor.reset();
    EXPECT_NO_FATAL_FAILURE(test::processEvents());
}

TEST(NetworkManagerPathSourceTest, OnlyAKnownLackOfInternetCountsAsDisconnected)
{
    // Only 10, 20, 30, 50 and 60 count as disconnected. Listing those, and not the connected ones,
    // is what makes an unfamiliar number such as 80 come out usable.
    const struct
    {
        uint state;
        bool satisfied;
    } cases[] = { { 70, true } /* online */, { 0, true } /* unknown */, { 40, true } /* connecting */,
        { 20, false } /* disconnected */, { 30, false } /* disconnecting */, { 10, false } /* off */,
        { 50, false } /* local */, { 60, false } /* site */, { 80, true } /* a later version's state */ };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkManagerPathSource::isSatisfied(c.state), c.satisfied) << c.state;
}

namespace {

const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

// NetworkManager's root object: answers the State property from what the test set.
class FakeNetworkManager final : public QDBusVirtualObject
{
public:
    // Read at each request, so a test can change it between two questions.
    uint state = 70;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const bool isStateGet = message.member() == QLatin1String("Get")
            && message.arguments() == QVariantList { kNetworkManager, QStringLiteral("State") };
        // A property Get answers with a variant, hence the QDBusVariant wrapper; a bare uint would
        // have another signature.
        connection.send(isStateGet ? message.createReply(QVariant::fromValue(QDBusVariant(state)))
                                   : message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        // True means the message was answered here. With false Qt would send an error reply of its
        // own as well.
        return true;
    }
};

class NetworkManagerPathSourceBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!bus.isRunning())
            GTEST_SKIP() << "dbus-daemon could not be started";
        service = bus.connect(QStringLiteral("network-manager"));
        client = bus.connect(QStringLiteral("client"));
        ASSERT_TRUE(service.isConnected() && client.isConnected());
        // The object is in place before appear() claims the name, so a request prompted by the
        // name finds something to answer it.
        ASSERT_TRUE(service.registerVirtualObject(kNetworkManagerPath, &manager));
    }

    void appear() { ASSERT_TRUE(service.registerService(kNetworkManager)); }

    void sendState(uint state)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            kNetworkManagerPath, kNetworkManager, QStringLiteral("StateChanged"));
        // Stays a uint so that the signal goes out with the unsigned type that the State property
        // has too.
        signal << state;
        service.send(signal);
    }

    // Until the source has heard `count` updates in all, or the bus has been quiet for a while.
    void settle(qsizetype count)
    {
        // The count is the total since the start, not the number of new updates. If too few
        // arrive, all 200 passes run, and that is how a test shows that nothing came.
        for (int i = 0; i < 200 && updates.size() < count; ++i) {
            // The answer is not used. The call blocks for a round trip to the bus, which gives
            // messages already under way time to arrive before events are processed.
            client.interface()->isServiceRegistered(QStringLiteral("org.example.Nothing"));
            test::processEvents();
        }
    }

    std::unique_ptr<NetworkManagerPathSource> startSource()
    {
        auto source = std::make_unique<NetworkManagerPathSource>(client);
        source->start([this](bool satisfied) { updates << satisfied; });
        return source;
    }

    // Declared first and so destroyed last, after the connections to it.
    test::PrivateBus bus;
    // QDBusConnection has no default constructor, so both start from a name and get their real
    // connection in SetUp.
    QDBusConnection service { QString() };
    QDBusConnection client { QString() };
    FakeNetworkManager manager;
    QList<bool> updates;
};

} // namespace

TEST_F(NetworkManagerPathSourceBusTest, ReadsTheStateThenFollowsItsChanges)
{
    manager.state = 20;
    appear();
    auto source = startSource();
    EXPECT_TRUE(source->isSatisfied()) << "usable until the service has answered";
    settle(1);
    EXPECT_EQ(updates, QList<bool> { false });
    EXPECT_FALSE(source->isSatisfied());

    sendState(70);
    settle(2);
    sendState(50);
    settle(3);
    EXPECT_EQ(updates, (QList<bool> { false, true, false }));
    EXPECT_FALSE(source->isSatisfied());
}

TEST_F(NetworkManagerPathSourceBusTest, AServiceThatLeavesCountsAsUsableAndIsAskedAgainWhenBack)
{
    manager.state = 20;
    appear();
    auto source = startSource();
    settle(1);
    ASSERT_EQ(updates, QList<bool> { false });

    ASSERT_TRUE(service.unregisterService(kNetworkManager));
    settle(2);
    EXPECT_EQ(updates, (QList<bool> { false, true }));
    EXPECT_TRUE(source->isSatisfied());

    // Changed while the service is away and without a signal, so the false that follows can only
    // come from a new read of the property.
    manager.state = 60;
    appear();
    settle(3);
    EXPECT_EQ(updates, (QList<bool> { false, true, false }));
}

TEST_F(NetworkManagerPathSourceBusTest, WithoutTheServiceThePathStaysUsable)
{
    auto source = startSource();
    // No update is due, so this waits through every pass before the list is checked.
    settle(1);
    EXPECT_TRUE(updates.isEmpty());
    EXPECT_TRUE(source->isSatisfied());
}
