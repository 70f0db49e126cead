// Runs the Linux desktop state against a private D-Bus daemon on which the test plays logind and the
// screen savers. Skipped where dbus-daemon cannot be started.
#include "Platform/DesktopState/LinuxDesktopState.h"

#include "Platform/DesktopState/LogindSignals.h"
#include "Platform/DesktopState/Wayland/ExtIdleNotifyTime.h"
#include "Platform/tests/DesktopState/EventRecorder.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarnwick::platform;
using tarnwick::test::EventRecorder;
using tarnwick::test::PrivateBus;
using tarnwick::test::waitUntil;

namespace {

const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c7");
const QString kOtherSessionPath = QStringLiteral("/org/freedesktop/login1/session/c8");
const QString kUserPath = QStringLiteral("/org/freedesktop/login1/user/_1000");
const QString kNoDisplay = QStringLiteral(":59999"); // a display number no server uses

// logind's manager and user objects, answering from what the test set before registering it.
class FakeLogind final : public QDBusVirtualObject
{
public:
    QHash<QString, QString> sessions; // id -> object path
    QString sessionOfThisProcess; // empty: this process is in no session
    QString userPath = kUserPath; // empty: logind knows no such user
    // The path in the user's Display property. "/" plays a user without a display session.
    QString displayPath = QStringLiteral("/");

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QVariantList args = message.arguments();
        const QString member = message.member();
        // An empty path becomes an error reply, so a test plays "logind does not know it" by
        // leaving a field empty.
        const auto pathReply = [&](const QString& path) {
            return path.isEmpty()
                ? message.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"), member)
                : message.createReply(QVariant::fromValue(QDBusObjectPath(path)));
        };
        // Checks the D-Bus type as well as the value: an id sent as a signed integer does not
        // match and ends in the UnknownMethod reply.
        const auto isOwnId = [&](auto id) {
            return args.size() == 1 && args[0].metaType() == QMetaType::fromType<uint>()
                && args[0].toUInt() == uint(id);
        };
        QDBusMessage reply;
        // An id that is not in the table gives an empty path and with it the error reply.
        if (member == QLatin1String("GetSession") && args.size() == 1)
            reply = pathReply(sessions.value(args[0].toString()));
        else if (member == QLatin1String("GetSessionByPID") && isOwnId(::getpid()))
            reply = pathReply(sessionOfThisProcess);
        else if (member == QLatin1String("GetUser") && isOwnId(::getuid()))
            reply = pathReply(userPath);
        else if (member == QLatin1String("Get") && message.path() == userPath
            && args
                == QVariantList {
                    QStringLiteral("org.freedesktop.login1.User"), QStringLiteral("Display") }) {
            // The Display property is a structure of session id and object path. The id stays c2
            // whatever path the test sets.
            QDBusArgument display;
            // Without the begin and end calls the two values would not form one structure.
            display.beginStructure();
            display << QStringLiteral("c2") << QDBusObjectPath(displayPath);
            display.endStructure();
            // Property values travel as a D-Bus variant, hence the extra wrapping around the
            // structure.
            reply = message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(display))));
        } else {
            // Known methods with the wrong arguments end here too, so a malformed call fails
            // visibly.
            reply = message.createErrorReply(QDBusError::UnknownMethod, member);
        }
        connection.send(reply);
        return true;
    }
};

// Sends without waiting for delivery, so callers wait for the effect. The connection passed in
// decides which sender the receiver sees.
void sendSignal(QDBusConnection& from, const QString& path, const QString& interface, const QString& name,
    const QVariantList& args = {})
{
    QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
    message.setArguments(args);
    from.send(message);
}

// The interface parameter is the one named inside the signal, whose properties changed. The signal
// itself comes from the Properties interface in each case.
void sendSessionProperties(QDBusConnection& from, const QString& path, const QVariantMap& changed,
    const QString& interface = QStringLiteral("org.freedesktop.login1.Session"))
{
    sendSignal(from, path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), { interface, changed, QStringList() });
}

// True announces that the machine is about to sleep, false that it has woken.
void sendPrepareForSleep(QDBusConnection& from, bool start)
{
    sendSignal(from, kManagerPath, QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PrepareForSleep"), { start });
}

// A round trip to the daemon: everything the connection sent before has been routed.
void flush(QDBusConnection& connection)
{
    // The answer does not matter, the wait for it does. On the client it ensures that the state's
    // signal subscriptions are in place before a test sends. On a sender it ensures that its
    // signals are routed before those another connection sends afterwards.
    connection.interface()->isServiceRegistered(QStringLiteral("org.example.Nothing"));
}

// The service connection plays the system's side and the client connection belongs to the state
// under test, so calls and signals pass through a real daemon.
class LinuxDesktopStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!bus.isRunning())
            GTEST_SKIP() << "dbus-daemon could not be started";
        service = bus.connect(QStringLiteral("service"));
        client = bus.connect(QStringLiteral("client"));
        ASSERT_TRUE(service.isConnected() && client.isConnected());
    }

    // Plays logind (with the fake's current settings) and both screen savers.
    void provideServices()
    {
        // The same connection owns all three names, so signals it sends count as coming from
        // logind or from either screen saver.
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.login1")));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.gnome.ScreenSaver")));
        // SubPath lets one object answer for the manager and for the user object below it. The
        // answers are read from the fake's fields at each call, so a test can change them later.
        ASSERT_TRUE(service.registerVirtualObject(kManagerPath, &logind, QDBusConnection::SubPath));
    }

    std::unique_ptr<LinuxDesktopState> makeState(const QString& sessionId)
    {
        // One client connection serves as both buses, because the private daemon plays both. The
        // unused display number keeps a real X server from supplying the idle time.
        return std::make_unique<LinuxDesktopState>(
            LinuxDesktopStateOptions { client, client, sessionId, kNoDisplay, 5000 });
    }

    PrivateBus bus;
    QDBusConnection service { QString() };
    QDBusConnection client { QString() };
    FakeLogind logind;
};

TEST_F(LinuxDesktopStateTest, FindsTheSessionToWatch)
{
    // The id c9 leads to a path ending in c8, so a path put together from the id instead of taken
    // from logind's reply would fail.
    logind.sessions = { { QStringLiteral("c7"), kSessionPath }, { QStringLiteral("c9"), kOtherSessionPath } };
    provideServices();
    // The cases below overwrite the variable for the whole process, so its value is kept to be put
    // back.
    const QByteArray savedEnvironment = qgetenv("XDG_SESSION_ID");

    struct Case
    {
        const char* what;
        QString sessionId;
        QString environment;
        QString ofProcess;
        QString userPath;
        QString display;
        QString expected;
    };
    const QString display = QStringLiteral("/org/freedesktop/login1/session/c2");
    // The sources are tried in turn: the id given, the environment's id, the session of this
    // process, the user's display session. Where a source should win, a later one holds a
    // different path, so a wrong order shows. The unknown id c1 plays a source that fails.
    const Case cases[] = {
        { "the session named", QStringLiteral("c7"), {}, kOtherSessionPath, kUserPath, display,
            kSessionPath },
        { "the environment's session", {}, QStringLiteral("c9"), kSessionPath, kUserPath, display,
            kOtherSessionPath },
        { "an unknown id falls to the process", QStringLiteral("c1"), {}, kOtherSessionPath, kUserPath,
            display, kOtherSessionPath },
        { "no session of the process: the display session", QStringLiteral("c1"), {}, {}, kUserPath, display,
            display },
        { "no display session", QStringLiteral("c1"), {}, {}, kUserPath, QStringLiteral("/"), {} },
        { "no such user", QStringLiteral("c1"), {}, {}, {}, display, {} },
    };
    for (const Case& c : cases) {
        logind.sessionOfThisProcess = c.ofProcess;
        logind.userPath = c.userPath;
        logind.displayPath = c.display;
        // Also set when the case has no id, so that the session the test is run from does not leak
        // in.
        qputenv("XDG_SESSION_ID", c.environment.toUtf8());
        // Each case gets a new state, because the session is looked up when a state starts.
        auto state = makeState(c.sessionId);
        tarnwick::test::run(state->start());
        EXPECT_EQ(state->sessionPath(), c.expected) << c.what;
    }
    qputenv("XDG_SESSION_ID", savedEnvironment);
}

TEST_F(LinuxDesktopStateTest, TurnsSignalsIntoEvents)
{
    logind.sessions = { { QStringLiteral("c7"), kSessionPath } };
    provideServices();
    auto state = makeState(QStringLiteral("c7"));
    // Declared after the state and so destroyed before it, while its connections can still be cut.
    EventRecorder recorder(*state);
    const QStringList* events = &recorder.events;
    tarnwick::test::run(state->start());
    ASSERT_EQ(state->sessionPath(), kSessionPath);
    // The subscriptions made by start must have reached the daemon, or the first signals below
    // would be lost.
    flush(client);

    const QString login1 = QStringLiteral("org.freedesktop.login1.Session");
    sendPrepareForSleep(service, true);
    sendPrepareForSleep(service, false);
    sendSignal(service, kSessionPath, login1, QStringLiteral("Lock"));
    // The hint repeats what the Lock signal already said, so it adds no second screenLocked. The
    // same holds for Unlock below.
    sendSessionProperties(
        service, kSessionPath, { { QStringLiteral("LockedHint"), true } }); // the locker confirms
    sendSignal(service, kSessionPath, login1, QStringLiteral("Unlock"));
    sendSessionProperties(service, kSessionPath, { { QStringLiteral("LockedHint"), false } });
    // Here the hint comes without a Lock signal and has to be enough for an event.
    sendSessionProperties(
        service, kSessionPath, { { QStringLiteral("LockedHint"), true } }); // locked without a request
    // One message with two changes gives two events, and the change of the active session is
    // reported before the unlock.
    sendSessionProperties(service, kSessionPath,
        { { QStringLiteral("LockedHint"), false }, { QStringLiteral("Active"), false } });
    sendSessionProperties(service, kSessionPath, { { QStringLiteral("Active"), true } });
    // The session is already active, so this repeat gives no event.
    sendSessionProperties(service, kSessionPath, { { QStringLiteral("Active"), true } });
    const QString freedesktop = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString gnome = QStringLiteral("org.gnome.ScreenSaver");
    sendSignal(service, QStringLiteral("/org/freedesktop/ScreenSaver"), freedesktop,
        QStringLiteral("ActiveChanged"), { true });
    // The other saver has already started, so this is no news. Both savers feed one state.
    sendSignal(
        service, QStringLiteral("/org/gnome/ScreenSaver"), gnome, QStringLiteral("ActiveChanged"), { true });
    // The same service is also heard on its second path. This stops the screen saver state
    // although the GNOME one has not reported an end.
    sendSignal(
        service, QStringLiteral("/ScreenSaver"), freedesktop, QStringLiteral("ActiveChanged"), { false });
    // Already counted as stopped, so nothing is sent.
    sendSignal(
        service, QStringLiteral("/org/gnome/ScreenSaver"), gnome, QStringLiteral("ActiveChanged"), { false });
    sendSignal(
        service, QStringLiteral("/org/gnome/ScreenSaver"), gnome, QStringLiteral("ActiveChanged"), { true });
    sendPrepareForSleep(service, true); // the last one: everything before it has arrived with it

    // Sixteen messages make twelve events: five are repeats without an event, and the one with two
    // changes gives two.
    const QStringList expected = {
        QStringLiteral("willSleep"),
        QStringLiteral("didWake"),
        QStringLiteral("screenLocked"),
        QStringLiteral("screenUnlocked"),
        QStringLiteral("screenLocked"),
        QStringLiteral("sessionResignedActive"),
        QStringLiteral("screenUnlocked"),
        QStringLiteral("sessionBecameActive"),
        QStringLiteral("screenSaverStarted"),
        QStringLiteral("screenSaverStopped"),
        QStringLiteral("screenSaverStarted"),
        QStringLiteral("willSleep"),
    };
    // The result is not checked, because on a timeout the comparison below shows which events came
    // and which did not.
    waitUntil([&] { return events->size() >= expected.size(); });
    EXPECT_EQ(events->join(u' '), expected.join(u' '));
}

// The program never calls start() itself: the state's own first turn of the event loop finds the session.
TEST_F(LinuxDesktopStateTest, FindsTheSessionFromTheEventLoopWithoutBeingStarted)
{
    logind.sessions = { { QStringLiteral("c7"), kSessionPath } };
    provideServices();
    auto state = makeState(QStringLiteral("c7"));
    EventRecorder recorder(*state);
    // Waiting turns the event loop, which is all the state needs to look for its session.
    ASSERT_TRUE(waitUntil([&] { return state->sessionPath() == kSessionPath; }));
    // Knowing the path is not enough: the subscription must also be at the daemon before the Lock
    // signal is sent.
    flush(client);
    sendSignal(
        service, kSessionPath, QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"));
    EXPECT_TRUE(waitUntil([&] { return !recorder.events.isEmpty(); }));
    EXPECT_EQ(recorder.events.join(u' '), QStringLiteral("screenLocked"));
}

TEST_F(LinuxDesktopStateTest, IgnoresSignalsOfOtherSessionsAndSenders)
{
    logind.sessions = { { QStringLiteral("c7"), kSessionPath } };
    provideServices();
    // Connected to the same daemon but owns none of the service names.
    QDBusConnection intruder = bus.connect(QStringLiteral("intruder"));
    auto state = makeState(QStringLiteral("c7"));
    EventRecorder recorder(*state);
    const QStringList* events = &recorder.events;
    tarnwick::test::run(state->start());
    flush(client);

    const QString login1 = QStringLiteral("org.freedesktop.login1.Session");
    // Right sender and signal, but the path of another session.
    sendSignal(service, kOtherSessionPath, login1, QStringLiteral("Lock"));
    sendSessionProperties(service, kOtherSessionPath, { { QStringLiteral("Active"), false } });
    // The path is right, but the changed properties belong to the user interface, so Active does
    // not mean the session's.
    sendSessionProperties(service, kSessionPath, { { QStringLiteral("Active"), false } },
        QStringLiteral("org.freedesktop.login1.User"));
    // A string is not read as a boolean. Taken as false, it would give sessionResignedActive.
    sendSessionProperties(service, kSessionPath, { { QStringLiteral("Active"), QStringLiteral("no") } });
    // A client that does not own the services' names cannot speak for them.
    sendPrepareForSleep(intruder, true);
    sendSignal(intruder, kSessionPath, login1, QStringLiteral("Lock"));
    sendSignal(intruder, QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), { true });
    // Has the intruder's signals routed before the service sends its last one.
    flush(intruder);
    // A genuine signal as end marker. Had one of the signals before it been accepted, its event
    // would stand in front of didWake.
    sendPrepareForSleep(service, false);

    waitUntil([&] { return !events->isEmpty(); });
    EXPECT_EQ(events->join(u' '), QStringLiteral("didWake"));
}

TEST_F(LinuxDesktopStateTest, MissingServicesAndBusesAreNoErrors)
{
    // The bus runs but nobody plays logind or a screen saver.
    auto state = makeState({});
    // Without an owner for the names the lookups fail, yet start has to finish and leave the path
    // empty.
    tarnwick::test::run(state->start());
    EXPECT_TRUE(state->sessionPath().isEmpty());
    // An unknown idle time reads as zero, which counts as a user who is present.
    EXPECT_EQ(state->idleSeconds(), 0.0);

    // The second half has no bus at all: this name was never opened, so the connection is not
    // usable.
    const QDBusConnection none(QStringLiteral("tarnwick-test-never-connected"));
    LinuxDesktopState offline({ none, none, QStringLiteral("c7"), kNoDisplay, 5000 });
    tarnwick::test::run(offline.start());
    EXPECT_TRUE(offline.sessionPath().isEmpty());
    EXPECT_EQ(offline.idleSeconds(), 0.0);
}

TEST_F(LinuxDesktopStateTest, IdleTimeComesFromLogindsHintWhereNothingElseTells)
{
    logind.sessions = { { QStringLiteral("c7"), kSessionPath } };
    provideServices();
    tarnwick::ManualClock clock;
    // No X display: the hint is all there is.
    LinuxDesktopState state({ client, client, QStringLiteral("c7"), kNoDisplay, 5000, &clock });
    tarnwick::test::run(state.start());
    ASSERT_EQ(state.sessionPath(), kSessionPath);
    flush(client);
    EXPECT_EQ(state.idleSeconds(), 0.0);

    // logind gives the time in microseconds since 1970, so the milliseconds are multiplied by
    // 1000. It lies 40 seconds before the manual clock's present.
    const qulonglong since = qulonglong(clock.now().addSecs(-40).toMSecsSinceEpoch()) * 1000;
    sendSessionProperties(service, kSessionPath,
        { { QStringLiteral("IdleHint"), true }, { QStringLiteral("IdleSinceHint"), since } });
    ASSERT_TRUE(waitUntil([&] { return state.idleSeconds() > 0.0; }));
    EXPECT_DOUBLE_EQ(state.idleSeconds(), 40.0);
    // The idle time is worked out from the stored start and the clock at each question, so five
    // more seconds give 45 without a new signal.
    clock.advance(5);
    EXPECT_DOUBLE_EQ(state.idleSeconds(), 45.0);

    // The start time is not sent again. The false hint alone has to bring the idle time back to
    // zero.
    sendSessionProperties(service, kSessionPath, { { QStringLiteral("IdleHint"), false } });
    EXPECT_TRUE(waitUntil([&] { return state.idleSeconds() == 0.0; }));
}

TEST(IdleNotificationClock, CountsFromTheNotificationLessItsThreshold)
{
    tarnwick::ManualClock clock;
    // The threshold is in milliseconds. When the notification arrives the user has been idle for
    // that long already, so the count starts at one second and 29 more make 30.
    IdleNotificationClock idle(clock, 1000);
    EXPECT_EQ(idle.seconds(), 0.0);
    idle.idled();
    EXPECT_DOUBLE_EQ(idle.seconds(), 1.0);
    clock.advance(29);
    EXPECT_DOUBLE_EQ(idle.seconds(), 30.0);
    idle.resumed();
    EXPECT_EQ(idle.seconds(), 0.0);
    // After the user has returned, passing time does not count until the next notification.
    clock.advance(10);
    EXPECT_EQ(idle.seconds(), 0.0);
}

TEST(SessionProperties, DecodesOnlyBooleansOfTheSessionInterface)
{
    using Change = SessionPropertyChange;
    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    const QString active = QStringLiteral("Active");
    const QString locked = QStringLiteral("LockedHint");
    struct Case
    {
        QString interface;
        QVariantMap changed;
        Change expected;
    };
    // The expected values stand in the order active, locked hint, idle hint, idle start, and stay
    // empty where nothing usable came. Values wrapped in a D-Bus variant are unwrapped. Types are
    // not converted: the string "true" and the number 1 are no booleans, and -3 is no time. A bad
    // value does not spoil the rest of its message, as the idle start of 5 beside the hint "yes"
    // shows.
    const Case cases[] = {
        { session, { { active, true } }, { true, std::nullopt } },
        { session, { { active, false }, { locked, true }, { QStringLiteral("IdleHint"), true } },
            { false, true, true } },
        { session, { { QStringLiteral("IdleSinceHint"), QVariant::fromValue(qulonglong(1700000000000000)) } },
            { std::nullopt, std::nullopt, std::nullopt, 1700000000000000 } },
        { session,
            { { QStringLiteral("IdleSinceHint"), QVariant::fromValue(QDBusVariant(qulonglong(5))) },
                { QStringLiteral("IdleHint"), QStringLiteral("yes") } },
            { std::nullopt, std::nullopt, std::nullopt, 5 } },
        { session, { { QStringLiteral("IdleSinceHint"), -3 } }, {} },
        { session, { { locked, QVariant::fromValue(QDBusVariant(false)) } }, { std::nullopt, false } },
        { session, { { active, QStringLiteral("true") }, { locked, 1 } }, {} },
        { session, {}, {} },
        { QStringLiteral("org.freedesktop.login1.User"), { { active, true } }, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeSessionProperties(c.interface, c.changed), c.expected) << qPrintable(c.interface);
}

} // namespace
