/*
 * Runs a real BrowserBridgeServer on a socket in a temporary folder, with the test process playing
 * both the program and the browsers' hosts. A usual test makes the server listen, connects a
 * ScriptedHost, sends its hello and waits until the server counts that browser as connected;
 * requests then go out through send(), and the host reads them and answers by id. Socket traffic
 * moves while the event loop is spun, but time is set by hand: the fixture's clock and timers are
 * shared with the server, so deadlines, grace periods and retries come about when a test advances
 * or fires them. The last two tests put the worker and the bridge scripting on top of the same
 * server.
 */
#include "Platform/Browser/BridgeBrowserScripting.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Browser/BrowserScriptWorker.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tarnwick;
using namespace tarnwick::platform;
namespace bridge = tarnwick::platform::bridge;

namespace {

using Outcome = BrowserOutcome<bridge::Reply>;

// Plays a browser's native-messaging host on the program's socket. It runs in the test process, so it
// is trusted when the server trusts this test executable.
class ScriptedHost
{
public:
    // Starts the connection without waiting for it, so call connected() before sending.
    explicit ScriptedHost(const QString& path) { socket.connectToServer(path); }

    // True says that the socket accepted the connection, not that the server will keep it. A host
    // the server refuses still gets this far and is then dropped.
    bool connected() { return socket.waitForConnected(2000); }
    // Takes bytes as they are, so a test can also send a broken frame. The flush passes them to
    // the system now instead of at the next turn of the event loop.
    void sendRaw(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    void send(const QJsonObject& message) { sendRaw(bridge::encodeFrame(message)); }
    // Uses the current protocol version, so the server judges the hello by its browser. The path
    // stays the Chromium one whichever browser is named.
    void hello(const QString& browser)
    {
        send(bridge::toJson(bridge::Hello {
            bridge::protocolVersion, browser, QStringLiteral("/usr/lib/chromium/chromium") }));
    }
    // The next request the program sends.
    std::optional<bridge::Request> receive()
    {
        // Spins the event loop, since the server and this host share a thread and neither gets on
        // while the other blocks. One read may bring part of a request or several; the reader
        // keeps the part, and pending keeps the surplus for later calls.
        test::spinUntil([&] {
            reader.append(socket.readAll());
            return pending.size() || peek();
        });
        // Nothing arrived before the spin gave up. Callers assert on the result before they use
        // its id.
        if (pending.isEmpty())
            return std::nullopt;
        return pending.takeFirst();
    }
    // The server's closing is seen here as an event, so the loop has to run until the socket's
    // state changes.
    bool dropped()
    {
        return test::spinUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; });
    }

    // Open to the tests, so that one can abort the connection from the host's side.
    QLocalSocket socket;

private:
    // Moves the complete requests from the reader to pending. Bodies that do not parse are skipped
    // without a word, so a malformed request shows up as receive() returning nothing.
    bool peek()
    {
        while (auto body = reader.next()) {
            auto object = bridge::parseObject(*body);
            if (auto* o = std::get_if<QJsonObject>(&object)) {
                auto request = bridge::parseRequest(*o);
                if (auto* r = std::get_if<bridge::Request>(&request))
                    pending.append(*r);
            }
        }
        return !pending.isEmpty();
    }
    // Bounded by the limit for requests, the direction this host reads. The server's side is held
    // to maxReplyBytes.
    bridge::FrameReader reader { bridge::maxRequestBytes };
    QList<bridge::Request> pending;
};

// The clock and the timers are shared by the servers a test makes and have to outlive them, which
// holds because the servers are local to the test bodies.
class BrowserBridgeServerTest : public test::TempDirTest
{
protected:
    // The argument is the executable a host must run from to be accepted; by default it is this
    // test, so scripted hosts get in. The times are in milliseconds while the clock advances in
    // seconds: advance(5) reaches the 5000 at which requests time out and the grace ends. Retries
    // start at 1000 and stop growing at 30000.
    BrowserBridgeServer::Options options(QString trusted = QCoreApplication::applicationFilePath())
    {
        // The test process plays the program as well as its hosts.
        return { path(QStringLiteral("run/tarnwick/browser-bridge")), std::move(trusted), 5000, 5000, 1000,
            30000, QCoreApplication::applicationFilePath() };
    }
    // Uses listen(), which makes one attempt and reports it. Tests of a failed start call start()
    // instead, which goes on to retry. The check is an EXPECT because ASSERT returns without a
    // value and so needs a void function.
    std::unique_ptr<BrowserBridgeServer> makeServer(BrowserBridgeServer::Options o)
    {
        auto server = std::make_unique<BrowserBridgeServer>(std::move(o), clock, timers);
        EXPECT_TRUE(server->listen());
        return server;
    }
    // Sends a request and waits for its one outcome.
    Outcome request(
        BrowserBridgeServer& server, const QString& browser, bridge::Request r, int* calls = nullptr)
    {
        std::optional<Outcome> result;
        int count = 0;
        server.send(browser, r, [&](Outcome o) {
            ++count;
            result = std::move(o);
        });
        // The outcome may come during send() or later from the event loop; the wait covers both.
        // If none comes, the caller gets a default Outcome instead of hanging.
        test::spinUntil([&] { return result.has_value(); }, 200);
        if (calls)
            *calls = count;
        return result.value_or(Outcome {});
    }
    // The host handed back belongs to the fixture, not to the caller, and lives until the test
    // ends or the helper is called again.
    std::unique_ptr<BrowserBridgeServer> connectedServer(ScriptedHost*& host)
    {
        auto server = makeServer(options());
        hostHolder = std::make_unique<ScriptedHost>(server->options().socketPath);
        host = hostHolder.get();
        EXPECT_TRUE(host->connected());
        host->hello(QStringLiteral("chromium"));
        // The hello is handled by the event loop, so a request sent before this point would find
        // no connected browser.
        EXPECT_TRUE(test::spinUntil([&] { return server->isConnected(QStringLiteral("chromium")); }));
        return server;
    }

    // Occupies the socket's path with a listener of this process, as a copy of the program would.
    std::unique_ptr<QLocalServer> occupy(const QString& socket)
    {
        // No server has run for this path yet, so its folder has to be made here.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(socket).absolutePath()));
        auto holder = std::make_unique<QLocalServer>();
        EXPECT_TRUE(holder->listen(socket)) << holder->errorString().toStdString();
        return holder;
    }
    // The server's retry timer (its sweep timer is made first).
    ManualRepeatingTimer& retryTimer() { return *timers.timers().at(1); }
    // Runs the next attempt now, whatever interval the timer shows, and then lets the events it
    // caused be handled before the test looks. The retry timer is found by its position, which
    // holds while one server is alive.
    void fireRetry()
    {
        retryTimer().fire();
        test::processEvents();
    }

    ManualClock clock;
    ManualTimerFactory timers;
    std::unique_ptr<ScriptedHost> hostHolder;
};

// A socket file left behind by a process that is gone: bound, never listened on, never removed.
void leaveDeadSocketFile(const QString& socket)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(socket).absolutePath()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socket);
    // Strictly less, so that one byte stays free for the terminating zero, which the zeroed
    // address already provides.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Binding is what creates the file, and closing the descriptor does not remove it. A later
    // connect finds the file but is refused, just as after a crash.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(socket));
}

TEST_F(BrowserBridgeServerTest, SocketIsPrivateToTheUserAndHeldByOneProgram)
{
    // Whatever the umask, the socket is never reachable by others, not even while it is being made.
    const mode_t umask = ::umask(0);
    // With a umask of 0 the system takes no permission bits away, so the modes checked below are
    // the server's own doing. The umask belongs to the whole process and is put back right after.
    auto server = makeServer(options());
    ::umask(umask);
    const QString socket = server->options().socketPath;
    const QString folder = QFileInfo(socket).absolutePath();
    struct stat info
    {
    };
    // lstat does not follow links, so a symlink that points to a socket would not pass for one.
    ASSERT_EQ(::lstat(QFile::encodeName(socket).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    // The owner has to be able to read and write, and group and others get no bit at all. The
    // owner's execute bit is left open, so 0600 and 0700 would both do; the folder has to be
    // exactly 0700.
    EXPECT_EQ(info.st_mode & 0600, 0600u);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is open to others";
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The Hidden and System filters are needed for the listing to show dot files and sockets;
    // without them a leftover could go unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral(".browser-bridge.listening"), QFileInfo(socket).fileName() }))
        << "nothing is left of where the socket was made but the socket, under the server's name and the "
           "path";

    // The same path and the same process: the second server finds a live listener that runs the
    // program's executable, so it leaves the socket alone and reports that.
    BrowserBridgeServer second(options(), clock, timers);
    QString error;
    EXPECT_FALSE(second.listen(&error));
    EXPECT_TRUE(error.contains(QLatin1String("already listens"))) << error.toStdString();
}

TEST_F(BrowserBridgeServerTest, AStaleSocketIsTakenOverAndServes)
{
    // Both cases are paths the server may take over. In the second the listener is alive, but it
    // runs this test's executable while the server is told that the program is /bin/true, so it
    // does not count as a copy of the program.
    struct Case
    {
        const char* name;
        QString programExecutable;
        bool liveListener;
    };
    const QList<Case> cases {
        { "a socket file nobody listens on", QCoreApplication::applicationFilePath(), false },
        { "a listener that is not this program", QStringLiteral("/bin/true"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = options();
        // The flag becomes 0 or 1, giving each case its own folder, run-0 or run-1, so nothing
        // left by the first affects the second.
        o.socketPath = path(QStringLiteral("run-%1/browser-bridge").arg(int(c.liveListener)));
        o.programExecutable = c.programExecutable;
        // Declared out here so that the listener is still alive while the server takes its path,
        // and not closed at the end of the if.
        std::unique_ptr<QLocalServer> squatter;
        if (c.liveListener)
            squatter = occupy(o.socketPath);
        else
            leaveDeadSocketFile(o.socketPath);

        BrowserBridgeServer server(o, clock, timers);
        QString error;
        ASSERT_TRUE(server.listen(&error)) << error.toStdString();
        ScriptedHost host(o.socketPath);
        ASSERT_TRUE(host.connected());
        host.hello(QStringLiteral("chromium"));
        // The squatter would accept a connection too, so connecting proves little. A hello that
        // registers shows that the path now leads to the new server.
        EXPECT_TRUE(test::spinUntil([&] { return server.isConnected(QStringLiteral("chromium")); }));
    }
}

TEST_F(BrowserBridgeServerTest, ASocketHeldByTheProgramIsRetriedWithBackOffAndRefusesAfterTheGrace)
{
    const auto o = options();
    auto holder = occupy(o.socketPath);
    BrowserBridgeServer server(o, clock, timers);
    // Set up before start(), so the change announced by the first failure is counted.
    QSignalSpy changes(&server, &BrowserBridgeServer::listeningChanged);
    server.start();
    EXPECT_FALSE(server.isListening());
    EXPECT_TRUE(server.listenError().contains(QLatin1String("already listens")))
        << server.listenError().toStdString();
    EXPECT_EQ(changes.count(), 1);

    // The hosts may still be on their way: not yet a refusal.
    EXPECT_EQ(request(server, QStringLiteral("chromium"), {}).status, BrowserStatus::failed);
    ASSERT_TRUE(retryTimer().isActive());
    EXPECT_EQ(retryTimer().interval(), 1000);
    // Each failed attempt doubles the wait: 1000, 2000, 4000.
    fireRetry();
    EXPECT_EQ(retryTimer().interval(), 2000);
    fireRetry();
    EXPECT_EQ(retryTimer().interval(), 4000);
    EXPECT_EQ(changes.count(), 1) << "the same failure is not announced again";

    // Past the grace, a bridge that cannot serve refuses, so the browser is blocked whole.
    clock.advance(5);
    const Outcome refused = request(server, QStringLiteral("chromium"), {});
    EXPECT_EQ(refused.status, BrowserStatus::refused);
    EXPECT_TRUE(refused.detail.contains(QLatin1String("not listening"))) << refused.detail.toStdString();
    // Doubling from 4000 gives 8000 and 16000, and then 32000 is cut to 30000. The third of these
    // attempts reaches the cap, and the other three show that it holds.
    for (int i = 0; i < 6; ++i)
        fireRetry();
    EXPECT_EQ(retryTimer().interval(), 30000);

    // The holder goes: the next attempt listens, the state clears, and the hosts get a fresh grace.
    holder.reset();
    fireRetry();
    EXPECT_TRUE(server.isListening());
    EXPECT_TRUE(server.listenError().isEmpty());
    // Two in all: one for the first failure and one for this success. The repeated failures
    // between them added none.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(retryTimer().isActive());
    // The clock still stands where the old grace had run out, so failed instead of refused shows
    // that the grace began anew when the server started to listen.
    EXPECT_EQ(request(server, QStringLiteral("chromium"), {}).status, BrowserStatus::failed);
    ScriptedHost host(o.socketPath);
    ASSERT_TRUE(host.connected());
    host.hello(QStringLiteral("chromium"));
    EXPECT_TRUE(test::spinUntil([&] { return server.isConnected(QStringLiteral("chromium")); }));
    clock.advance(5);
    // Refusal goes by browser: Chromium being connected does not help Firefox, whose grace has now
    // passed without a host.
    EXPECT_EQ(request(server, QStringLiteral("firefox"), {}).status, BrowserStatus::refused);
}

TEST_F(BrowserBridgeServerTest, RelaysARequestAndItsReply)
{
    ScriptedHost* host = nullptr;
    auto server = connectedServer(host);

    std::optional<Outcome> result;
    // The id is given as 0, which parseRequest would reject, so the server has to put in one of
    // its own before the request goes out. The answer is matched by that id, which is why the host
    // replies with sent->id.
    server->send(QStringLiteral("chromium"),
        { 0, bridge::Operation::closeTab, 2, 3, QStringLiteral("https://a.example/\"x\"") },
        [&](Outcome o) { result = std::move(o); });
    const auto sent = host->receive();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->op, bridge::Operation::closeTab);
    EXPECT_EQ(sent->window, 2);
    EXPECT_EQ(sent->index, 3);
    EXPECT_EQ(sent->url, QStringLiteral("https://a.example/\"x\""));

    host->send(
        bridge::toJson(bridge::Reply { sent->id, std::nullopt, {}, true, {} }, bridge::Operation::closeTab));
    ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, BrowserStatus::answered);
    EXPECT_TRUE(result->value.closed);
}

TEST_F(BrowserBridgeServerTest, ABrowserWithoutBridgeFailsWhileStartingThenIsRefused)
{
    auto server = makeServer(options());
    // Failed means that the browser's host may still be starting and a later try can work. Refused
    // means that the grace has passed and no bridge is there.
    EXPECT_EQ(request(*server, QStringLiteral("firefox"), {}).status, BrowserStatus::failed);
    clock.advance(5);
    EXPECT_EQ(request(*server, QStringLiteral("firefox"), {}).status, BrowserStatus::refused);
    // This name is not in the table of supported browsers, so no host could register under it.
    EXPECT_EQ(request(*server, QStringLiteral("netscape"), {}).status, BrowserStatus::refused);
}

TEST_F(BrowserBridgeServerTest, AForeignProcessOnTheSocketIsRefused)
{
    // Naming /bin/true as the accepted executable makes this test process the foreign one.
    auto server = makeServer(options(QStringLiteral("/bin/true")));
    ScriptedHost host(server->options().socketPath);
    // The connection itself succeeds, because the system completes it before the server has looked
    // at who is calling. The refusal shows as the drop that follows.
    ASSERT_TRUE(host.connected());
    host.hello(QStringLiteral("chromium"));
    EXPECT_TRUE(host.dropped());
    EXPECT_FALSE(server->isConnected(QStringLiteral("chromium")));
    // A refused host leaves no trace in the grace: its browser is treated like one that never
    // connected.
    clock.advance(5);
    EXPECT_EQ(request(*server, QStringLiteral("chromium"), {}).status, BrowserStatus::refused);
}

TEST_F(BrowserBridgeServerTest, RefusedConnectionsAreLoggedOnceAMinuteWithTheirCount)
{
    auto server = makeServer(options(QStringLiteral("/bin/true")));
    // The host is local to the lambda, so its connection is gone before the next one begins. An
    // ASSERT in here leaves the lambda and not the whole test.
    const auto refuseOne = [&] {
        ScriptedHost host(server->options().socketPath);
        ASSERT_TRUE(host.connected());
        EXPECT_TRUE(host.dropped());
    };
    test::WarningCount warnings;
    // The clock stands still through all twenty, so they fall into the same minute as the first,
    // which is the one that writes the line.
    for (int i = 0; i < 20; ++i)
        refuseOne();
    EXPECT_EQ(warnings(), 1) << "a flood of connections is one line";
    clock.advance(59);
    refuseOne();
    EXPECT_EQ(warnings(), 1);
    // 59 and 2 seconds make 61 since the first line, just past the minute. The refusal at 59 was
    // still inside it and stayed silent.
    clock.advance(2);
    refuseOne();
    EXPECT_EQ(warnings(), 2) << "a minute on, the next line tells how many there were";
}

// Each way the bridge can lose its socket while it runs. It notices, listens again as soon as it can,
// says so while it cannot, and never removes what someone else put at its path.
TEST_F(BrowserBridgeServerTest, ListensAgainWhenItsSocketIsRemovedReplacedOrStoppedAtTheFileLimit)
{
    // The values also number the folders, run-0 to run-3, so what one case leaves at its path
    // cannot disturb the next.
    enum class Loss
    {
        removed,
        fileOver,
        symlinkOver,
        fileLimit
    };
    const QList<std::pair<const char*, Loss>> cases {
        { "the socket file is removed", Loss::removed },
        { "a file is renamed over it", Loss::fileOver },
        { "a symlink is renamed over it", Loss::symlinkOver },
        { "an accept fails at the file limit", Loss::fileLimit },
    };
    for (const auto& [name, loss] : cases) {
        SCOPED_TRACE(name);
        auto o = options();
        o.socketPath = path(QStringLiteral("run-%1/browser-bridge").arg(int(loss)));
        BrowserBridgeServer server(o, clock, timers);
        ASSERT_TRUE(server.listen());
        // Created after listen(), so it counts what the loss causes and not the successful start.
        QSignalSpy changes(&server, &BrowserBridgeServer::listeningChanged);
        const QString socket = o.socketPath;
        const QString replacement = socket + QStringLiteral(".other");

        switch (loss) {
        case Loss::removed:
            // Nothing takes the socket's place here, so the server can listen again without help
            // and the case goes straight to the common checks.
            ASSERT_TRUE(QFile::remove(socket));
            break;
        case Loss::fileOver: {
            // The file is written beside the socket and renamed over it. A rename replaces the
            // target in one step, so the server never finds the path empty and cannot simply take
            // it back.
            QFile file(replacement);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Nine bytes long, the size by which the file is recognised further down.
            file.write("someone's");
            file.close();
            ASSERT_EQ(
                ::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(socket).constData()),
                0);
            break;
        }
        case Loss::symlinkOver:
            // The link's target is not created, so following the link finds nothing. The server
            // has to look at the link itself to see that the path is taken.
            ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), replacement));
            ASSERT_EQ(
                ::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(socket).constData()),
                0);
            break;
        case Loss::fileLimit: {
            // A host knocks while no file descriptor is left to take it: Qt's server stops.
            ScriptedHost knocking(socket);
            // The host has to be connected before the descriptors run out, as it needs one itself.
            // Its connection then waits to be accepted.
            ASSERT_TRUE(knocking.connected());
            std::vector<int> held;
            // Opens /dev/null until the process has no descriptor left, so that accepting the
            // waiting host must fail. The loop ends on the first failed open.
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                held.push_back(fd);
            // The event loop has to run while the descriptors are still held, since that is when
            // the server tries to accept.
            test::spinUntil([&] { return changes.count() > 0; }, 200);
            EXPECT_FALSE(server.isListening());
            EXPECT_FALSE(server.listenError().isEmpty()) << "it says it cannot listen";
            EXPECT_GE(changes.count(), 1);
            // Released before the retry, because listening again needs descriptors too.
            for (int fd : held)
                ::close(fd);
            EXPECT_TRUE(retryTimer().isActive()) << "it tries again later";
            fireRetry();
            break;
        }
        }

        if (loss == Loss::fileOver || loss == Loss::symlinkOver) {
            test::spinUntil([&] { return changes.count() > 0; }, 200);
            EXPECT_FALSE(server.isListening());
            EXPECT_TRUE(server.listenError().contains(QLatin1String("not a socket")))
                << server.listenError().toStdString();
            EXPECT_EQ(changes.count(), 1);
            // The foreign file or link is still there, so this attempt must fail as well, and it
            // must not clear the path to succeed.
            fireRetry();
            EXPECT_FALSE(server.isListening());
            QFileInfo taken(socket);
            // Tells the two cases apart: the symlink is known by being one, the file by the nine
            // bytes written to it.
            EXPECT_TRUE(taken.isSymLink() || taken.size() == 9) << "what someone else put there stays";
            // Once the path is cleared, it listens again at once.
            ASSERT_TRUE(QFile::remove(socket));
        }
        // No retry is fired at this point. Where the path was removed or cleared, the server has
        // to notice by itself; in the file-limit case the retry above has already done the work.
        EXPECT_TRUE(test::spinUntil([&] { return server.isListening(); }, 200));
        EXPECT_TRUE(server.listenError().isEmpty());
        ScriptedHost host(socket);
        ASSERT_TRUE(host.connected());
        host.hello(QStringLiteral("chromium"));
        // Being told that it listens is not enough: a host has to get through on the same path.
        EXPECT_TRUE(test::spinUntil([&] { return server.isConnected(QStringLiteral("chromium")); }));
    }
}

TEST_F(BrowserBridgeServerTest, UnusableHellosAreDropped)
{
    auto server = makeServer(options());
    // Three ways to be unusable: a browser that is not in the table, another protocol version, and
    // a reply in place of a hello. A refused hello costs the connection, so each one gets a new
    // host.
    for (const QJsonObject& hello : { bridge::toJson(bridge::Hello { 1, QStringLiteral("netscape"), {} }),
             bridge::toJson(bridge::Hello { 2, QStringLiteral("chromium"), {} }),
             QJsonObject { { QStringLiteral("id"), 1 }, { QStringLiteral("tabs"), QJsonArray() } } }) {
        ScriptedHost host(server->options().socketPath);
        ASSERT_TRUE(host.connected());
        host.send(hello);
        EXPECT_TRUE(host.dropped());
    }
    EXPECT_TRUE(server->connectedBrowsers().isEmpty());
}

TEST_F(BrowserBridgeServerTest, NoAnswerWithinTheTimeoutFailsAndALateAnswerIsIgnored)
{
    ScriptedHost* host = nullptr;
    auto server = connectedServer(host);
    int calls = 0;
    std::optional<Outcome> result;
    server->send(QStringLiteral("chromium"), { 0, bridge::Operation::listTabs, 0, 0, {} }, [&](Outcome o) {
        ++calls;
        result = std::move(o);
    });
    const auto sent = host->receive();
    ASSERT_TRUE(sent);

    // 4.9 seconds is just short of the 5000 ms limit, and another 0.1 reaches it exactly, which
    // already counts as too late. Moving the clock does not settle anything alone; the timers have
    // to be fired for the server to look.
    clock.advance(4.9);
    timers.fireAll();
    EXPECT_FALSE(result);
    clock.advance(0.1);
    timers.fireAll();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, BrowserStatus::failed);

    // This answer is well formed and carries the right id, so its lateness is the one reason to
    // ignore it.
    host->send(
        bridge::toJson(bridge::Reply { sent->id, std::nullopt, {}, false, {} }, bridge::Operation::listTabs));
    // There is no event to wait for, as nothing should happen, so the loop is just given two
    // chances to deliver the answer.
    test::processEvents();
    test::processEvents();
    EXPECT_EQ(calls, 1);
    // A slow answer costs the request but not the connection.
    EXPECT_TRUE(server->isConnected(QStringLiteral("chromium")));
}

TEST_F(BrowserBridgeServerTest, ErrorOrMalformedRepliesFail)
{
    ScriptedHost* host = nullptr;
    auto server = connectedServer(host);
    // Each builder gets the id the server chose, so the reply can be matched to the waiting
    // request and fails it at once; the clock does not move here. The three are an error, a field
    // that belongs to closeTab, and a list of the wrong type.
    const QList<std::function<QJsonObject(qint64)>> replies {
        [](qint64 id) {
            return QJsonObject { { QStringLiteral("id"), id },
                { QStringLiteral("error"), QStringLiteral("No tab") } };
        },
        [](qint64 id) {
            return QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("closed"), true } };
        },
        [](qint64 id) {
            return QJsonObject { { QStringLiteral("id"), id },
                { QStringLiteral("tabs"), QStringLiteral("all") } };
        },
    };
    // All three go over one connection, so each round also shows that the bad reply before it left
    // the connection usable.
    for (const auto& reply : replies) {
        std::optional<Outcome> result;
        server->send(QStringLiteral("chromium"), { 0, bridge::Operation::listTabs, 0, 0, {} },
            [&](Outcome o) { result = std::move(o); });
        const auto sent = host->receive();
        ASSERT_TRUE(sent);
        host->send(reply(sent->id));
        ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->status, BrowserStatus::failed);
    }
    EXPECT_TRUE(server->isConnected(QStringLiteral("chromium")));
}

TEST_F(BrowserBridgeServerTest, AnOversizedMessageDropsTheConnectionAndFailsItsRequests)
{
    ScriptedHost* host = nullptr;
    auto server = connectedServer(host);
    QStringList disconnected;
    QObject::connect(server.get(), &BrowserBridgeServer::browserDisconnected,
        [&](const QString& b) { disconnected.append(b); });
    std::optional<Outcome> result;
    server->send(QStringLiteral("chromium"), { 0, bridge::Operation::listTabs, 0, 0, {} },
        [&](Outcome o) { result = std::move(o); });
    // Waits until the request has reached the host, so that it is certainly open when the
    // connection breaks.
    ASSERT_TRUE(host->receive());

    // One byte over the limit is announced but just 64 follow, so the server has to act on the
    // prefix alone and not wait for the rest.
    const quint32 tooLong = quint32(bridge::maxReplyBytes + 1);
    QByteArray prefix(4, Qt::Uninitialized);
    std::memcpy(prefix.data(), &tooLong, 4);
    host->sendRaw(prefix + QByteArray(64, 'x'));

    EXPECT_TRUE(host->dropped());
    // The clock has not moved, so it is the lost connection that fails the request and not its
    // timeout.
    ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, BrowserStatus::failed);
    // Comparing the whole list also checks that the loss is announced once.
    EXPECT_EQ(disconnected, QStringList { QStringLiteral("chromium") });
    clock.advance(5);
    EXPECT_EQ(request(*server, QStringLiteral("chromium"), {}).status, BrowserStatus::refused);
}

TEST_F(BrowserBridgeServerTest, TheNewestConnectionOfABrowserServesIt)
{
    ScriptedHost* first = nullptr;
    auto server = connectedServer(first);
    ScriptedHost second(server->options().socketPath);
    ASSERT_TRUE(second.connected());
    second.hello(QStringLiteral("chromium"));
    // isConnected() is already true because of the first host, so it cannot tell when the second
    // hello has been handled. A spin with a condition that never holds gives it time instead.
    test::spinUntil([] { return false; }, 50);

    server->send(QStringLiteral("chromium"), { 0, bridge::Operation::frontTab, 0, 0, {} }, [](Outcome) {});
    EXPECT_TRUE(second.receive());

    // Breaks the newer connection from the host's side. The older one was kept open, so the
    // browser stays connected and the next request goes to the first host.
    second.socket.abort();
    test::spinUntil([] { return false; }, 50);
    EXPECT_TRUE(server->isConnected(QStringLiteral("chromium")));
    server->send(QStringLiteral("chromium"), { 0, bridge::Operation::frontTab, 0, 0, {} }, [](Outcome) {});
    EXPECT_TRUE(first->receive());
}

// The layer's Linux implementation end to end on the program's side: a worker thread, the bridge
// scripting and the server, with the scripted host answering.
TEST_F(BrowserBridgeServerTest, WorkerCallsTravelOverTheBridge)
{
    ScriptedHost* host = nullptr;
    auto server = connectedServer(host);
    auto scripting = std::make_shared<BridgeBrowserScripting>(server.get());
    // Declared last and so destroyed first, since it holds a reference to the scripting, which in
    // turn was given the server.
    BrowserScriptWorker worker(*scripting, QStringLiteral("tabs"));

    // The call returns before its answer is there. This thread has to keep spinning the event
    // loop, as receive() does, because the server and the host both live on it.
    auto listing = worker.listTabs(QStringLiteral("chromium"));
    auto sent = host->receive();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->op, bridge::Operation::listTabs);
    const QList<BrowserTab> tabs { { 1, 1, QStringLiteral("https://a.example/") },
        { 2, 4, QStringLiteral("file:///x") } };
    host->send(bridge::toJson(
        bridge::Reply { sent->id, std::nullopt, tabs, false, {} }, bridge::Operation::listTabs));
    const auto listed = test::run(std::move(listing));
    EXPECT_EQ(listed.status, BrowserStatus::answered);
    // The tabs come back equal and in the same order, after a trip through JSON and across the
    // worker's thread.
    EXPECT_EQ(listed.value, tabs);

    auto front = worker.frontTab(QStringLiteral("chromium"));
    sent = host->receive();
    ASSERT_TRUE(sent);
    host->send(bridge::toJson(
        bridge::Reply { sent->id, std::nullopt, {}, false, tabs.first() }, bridge::Operation::frontTab));
    EXPECT_EQ(test::run(std::move(front)).value, tabs.first());

    // Ends the grace, so Firefox, which has no host, is refused outright and no request reaches
    // the Chromium host.
    clock.advance(5);
    EXPECT_EQ(
        test::run(worker.closeTab(QStringLiteral("firefox"), 1, 1, QStringLiteral("https://a/"))).status,
        BrowserStatus::refused);

    auto unanswered = worker.closeTab(QStringLiteral("chromium"), 1, 1, QStringLiteral("https://a.example/"));
    // The request has to have gone out before the clock moves. Otherwise its five seconds would
    // start after the advance and the timers would find nothing overdue.
    ASSERT_TRUE(host->receive());
    clock.advance(5);
    timers.fireAll();
    EXPECT_EQ(test::run(std::move(unanswered)).status, BrowserStatus::failed);
}

TEST_F(BrowserBridgeServerTest, ClosingTheServerSettlesWaitingCalls)
{
    ScriptedHost* host = nullptr;
    auto server = connectedServer(host);
    auto scripting = std::make_shared<BridgeBrowserScripting>(server.get());
    BrowserScriptWorker worker(*scripting, QStringLiteral("tabs"));
    auto listing = worker.listTabs(QStringLiteral("chromium"));
    ASSERT_TRUE(host->receive());
    // Destroys the server while the host holds an unanswered request and the worker still waits
    // for it. The server has to settle its open requests as it goes, or the wait below would not
    // get its outcome. The worker and the scripting outlive it here.
    server.reset();
    EXPECT_EQ(test::run(std::move(listing)).status, BrowserStatus::failed);
}

} // namespace
