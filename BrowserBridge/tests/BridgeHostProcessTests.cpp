// The host executable between two scripted peers: the test writes the browser's side on the host's
// standard input and reads its standard output, and plays the running program on the local socket.
#include "Platform/Browser/BridgeProtocol.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <cstring>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::platform;
namespace bridge = tarnwick::platform::bridge;

namespace {

// Bounds one blocking wait, not a whole test: the read loops start it afresh for every chunk that
// arrives.
constexpr int kWaitMs = 5000;

// Text that is not valid JSON gives an empty object and no error, so a slip in a literal shows up
// only as a failed comparison.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Built by hand so that a test can announce a length that differs from the bytes it sends. On a
// little-endian machine 5 becomes 05 00 00 00.
QByteArray lengthPrefix(quint32 length)
{
    QByteArray prefix(4, Qt::Uninitialized);
    std::memcpy(prefix.data(), &length, 4);
    return prefix;
}

// A test calls startHost() first, then acceptHost(), which uses up the hello, so that later
// readFrom() calls start at the replies. Nothing here runs an event loop; each helper drives its
// pipe or socket with blocking waits.
class BridgeHostProcessTest : public test::TempDirTest
{
protected:
    // The host trusts the program `tarnwick` beside it: here a link to `program`.
    void startHost(const QString& program = QCoreApplication::applicationFilePath(),
        QStringList arguments
        = { QStringLiteral("chrome-extension://%1/").arg(QLatin1String(bridge::chromiumExtensionId)) })
    {
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bin"))));
        host = path(QStringLiteral("bin/tarnwick-browser-bridge"));
        // A real copy, so that the executable file itself lies in `bin` next to the `tarnwick`
        // link made below.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNWICK_BRIDGE_HOST), host));
        ASSERT_TRUE(QFile::link(program, path(QStringLiteral("bin/tarnwick"))));

        const QString runtime = path(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime + QStringLiteral("/tarnwick")));
        // A runtime directory must be open to its owner alone, and mkpath() leaves the mode to the
        // umask.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Listening starts before the process does, so the host finds the socket on its first try.
        ASSERT_TRUE(server.listen(runtime + QStringLiteral("/tarnwick/browser-bridge")));

        // The rest of the environment is kept; only the runtime directory moves, which leads the
        // host to this test's socket and not to one in the user's own session.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process.setProcessEnvironment(environment);
        process.setProgram(host);
        process.setArguments(arguments);
        // Standard output carries binary frames; error text mixed into it would be read as a
        // length prefix.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start();
        ASSERT_TRUE(process.waitForStarted(kWaitMs));
    }
    // Several tests end with the host still running. Waiting after the kill lets the process be
    // reaped before the fixture is destroyed.
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kWaitMs);
        }
    }

    // The host's connection to the program, with its hello read.
    QLocalSocket* acceptHost(bridge::Hello* hello = nullptr)
    {
        // A connection that was already taken in must be looked for first, as the wait would hold
        // out for a further one.
        if (!server.hasPendingConnections() && !server.waitForNewConnection(kWaitMs))
            return nullptr;
        QLocalSocket* socket = server.nextPendingConnection();
        const auto first = readFrom(socket);
        if (!first)
            return nullptr;
        auto parsed = bridge::parseHello(*first);
        if (!std::holds_alternative<bridge::Hello>(parsed))
            return nullptr;
        if (hello)
            *hello = std::get<bridge::Hello>(parsed);
        // The server stays the socket's parent and deletes it, so callers must not.
        return socket;
    }
    // Hands out frames already buffered before it touches the socket, since one read may bring
    // several. Returns nothing when no data comes within the wait or the connection ends.
    std::optional<QJsonObject> readFrom(QLocalSocket* socket)
    {
        while (true) {
            if (auto body = programReader.next()) {
                auto object = bridge::parseObject(*body);
                // std::get throws when the body did not parse as an object, which fails the test
                // on the spot.
                return std::get<QJsonObject>(object);
            }
            if (!socket->waitForReadyRead(kWaitMs))
                return std::nullopt;
            programReader.append(socket->readAll());
        }
    }
    // The next frame the host writes to the browser, raw.
    std::optional<QByteArray> readBrowserFrame()
    {
        while (true) {
            // A frame is cut out only when it is complete: a prefix of 30 needs 34 buffered bytes.
            // Anything less stays in `browserBytes` for the next round.
            if (browserBytes.size() >= 4) {
                quint32 length = 0;
                std::memcpy(&length, browserBytes.constData(), 4);
                // Widening the length first keeps the sum from wrapping at 32 bits for a huge
                // prefix.
                if (browserBytes.size() >= 4 + qsizetype(length)) {
                    QByteArray body = browserBytes.mid(4, length);
                    browserBytes.remove(0, 4 + length);
                    return body;
                }
            }
            if (!process.waitForReadyRead(kWaitMs))
                return std::nullopt;
            browserBytes.append(process.readAllStandardOutput());
        }
    }
    std::optional<QJsonObject> readBrowser()
    {
        auto body = readBrowserFrame();
        if (!body)
            return std::nullopt;
        return std::get<QJsonObject>(bridge::parseObject(*body));
    }
    void writeBrowser(const QByteArray& bytes)
    {
        // write() only queues the bytes; without an event loop the wait is what pushes them into
        // the pipe.
        process.write(bytes);
        process.waitForBytesWritten(kWaitMs);
    }
    void send(QLocalSocket* socket, const QJsonObject& message)
    {
        socket->write(bridge::encodeFrame(message));
        socket->flush();
    }
    // -1 means no exit was seen in time and -2 a crash, so neither can pass for the codes 0, 1 and
    // 2 that the tests expect.
    int exitCode()
    {
        if (!process.waitForFinished(kWaitMs))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QString host;
    QLocalServer server;
    QProcess process;
    // Sized for replies, the larger traffic this side receives from the host. It keeps partial
    // frames between calls and so can serve only one connection per test.
    bridge::FrameReader programReader { bridge::maxReplyBytes };
    QByteArray browserBytes;
};

TEST_F(BridgeHostProcessTest, RelaysRequestsToTheBrowserAndRepliesBackInNativeFrames)
{
    startHost();
    bridge::Hello hello;
    QLocalSocket* program = acceptHost(&hello);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(hello.protocol, bridge::protocolVersion);
    EXPECT_EQ(hello.browser, QString()); // started by this test, not by a browser
    // The host names the program by the `tarnwick` link beside it, so both paths are resolved
    // before they are compared.
    EXPECT_EQ(QFileInfo(hello.executable).canonicalFilePath(),
        QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());

    // Quotes, a backslash, a newline and script text must come through as plain data, unchanged by
    // the JSON escaping on both hops.
    const QString url = QStringLiteral("https://a.example/\"q\"\\path\n\" & do shell script \"x");
    send(program, bridge::toJson(bridge::Request { 41, bridge::Operation::closeTab, 2, 7, url }));
    const auto frame = readBrowserFrame();
    ASSERT_TRUE(frame);
    const auto request = bridge::parseRequest(std::get<QJsonObject>(bridge::parseObject(*frame)));
    ASSERT_TRUE(std::holds_alternative<bridge::Request>(request));
    EXPECT_EQ(
        std::get<bridge::Request>(request), (bridge::Request { 41, bridge::Operation::closeTab, 2, 7, url }));

    // The browser answers with its own framing: length in native byte order.
    const QByteArray body = R"({"closed":true,"id":41})";
    writeBrowser(lengthPrefix(quint32(body.size())) + body);
    const auto reply = readFrom(program);
    ASSERT_TRUE(reply);
    // Objects compare by key, so the swapped order of `id` and `closed` does not matter.
    EXPECT_EQ(*reply, json(R"({"id":41,"closed":true})"));

    send(program, bridge::toJson(bridge::Request { 42, bridge::Operation::listTabs, 0, 0, {} }));
    // The request has to reach the browser before the answer is written, because a reply whose id
    // nobody waits for is dropped.
    ASSERT_TRUE(readBrowser());
    writeBrowser(
        bridge::encodeFrame(json(R"({"id":42,"tabs":[{"window":1,"index":1,"url":"https://b/"}]})")));
    EXPECT_EQ(readFrom(program), json(R"({"id":42,"tabs":[{"window":1,"index":1,"url":"https://b/"}]})"));

    // The zeros and the empty address are left out of the message: the browser sees just `id` and
    // `op`.
    send(program, bridge::toJson(bridge::Request { 43, bridge::Operation::incognitoAccess, 0, 0, {} }));
    EXPECT_EQ(readBrowser(), json(R"({"id":43,"op":"incognitoAccess"})"));
    writeBrowser(bridge::encodeFrame(json(R"({"id":43,"allowed":false})")));
    EXPECT_EQ(readFrom(program), json(R"({"id":43,"allowed":false})"));
}

TEST_F(BridgeHostProcessTest, MalformedRequestsNeverReachTheBrowser)
{
    startHost();
    QLocalSocket* program = acceptHost();
    ASSERT_NE(program, nullptr);
    // The frame is well formed but its body is not JSON. It carries no id to answer to, so the
    // first answer read below belongs to 5.
    program->write(lengthPrefix(5) + "nope!");
    // Each of these has one flaw: an unknown operation, then a key that listTabs does not take,
    // then a tab index of 0.
    send(program, json(R"({"id":5,"op":"evaluate","code":"close"})"));
    send(program, json(R"({"id":6,"op":"listTabs","script":"x"})"));
    send(program, json(R"({"id":7,"op":"closeTab","window":1,"index":0,"url":"https://a/"})"));
    send(program, json(R"({"id":8,"op":"frontTab"})"));

    for (int id : { 5, 6, 7 }) {
        const auto answer = readFrom(program);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->value(QLatin1String("id")).toInt(), id);
        EXPECT_EQ(answer->value(QLatin1String("error")).toString(), QStringLiteral("malformed request"));
    }
    // The good request was sent last, so its arrival as the first browser frame shows that none of
    // the earlier ones was passed on.
    EXPECT_EQ(readBrowser(), json(R"({"id":8,"op":"frontTab"})"));
}

TEST_F(BridgeHostProcessTest, BrowserRepliesAreChecked)
{
    startHost();
    QLocalSocket* program = acceptHost();
    ASSERT_NE(program, nullptr);
    // Both requests must be outstanding before the replies come, so that each reply is judged
    // against a known id.
    send(program, json(R"({"id":1,"op":"frontTab"})"));
    send(program, json(R"({"id":2,"op":"listTabs"})"));
    ASSERT_TRUE(readBrowser());
    ASSERT_TRUE(readBrowser());

    writeBrowser(bridge::encodeFrame(json(R"({"id":99,"closed":true})"))); // answers nothing
    writeBrowser(lengthPrefix(3) + "{{{"); // not JSON
    writeBrowser(bridge::encodeFrame(json(R"({"id":1,"tab":{"window":1,"index":1}})"))); // malformed
    writeBrowser(bridge::encodeFrame(json(R"({"id":1,"tab":null})"))); // already answered
    writeBrowser(bridge::encodeFrame(json(R"({"id":2,"tabs":[]})")));

    // This being the first answer shows that the unknown id and the broken JSON were dropped
    // silently. The malformed reply used up request 1, which is why the valid one after it goes
    // nowhere and 2 comes next.
    EXPECT_EQ(readFrom(program), json(R"({"id":1,"error":"malformed reply from the browser"})"));
    EXPECT_EQ(readFrom(program), json(R"({"id":2,"tabs":[]})"));
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(BridgeHostProcessTest, AnOversizedBrowserMessageEndsTheHost)
{
    startHost();
    ASSERT_NE(acceptHost(), nullptr);
    // One byte over the limit is announced but only 1024 bytes follow, so the host has to decide
    // from the prefix alone.
    writeBrowser(lengthPrefix(quint32(bridge::maxReplyBytes + 1)) + QByteArray(1024, 'x'));
    EXPECT_EQ(exitCode(), 1);
}

TEST_F(BridgeHostProcessTest, AnOversizedProgramMessageDropsTheProgram)
{
    startHost();
    QLocalSocket* program = acceptHost();
    ASSERT_NE(program, nullptr);
    program->write(lengthPrefix(quint32(bridge::maxRequestBytes + 1)) + QByteArray(1024, 'x'));
    program->flush();
    // The state is checked first because waiting on a socket that is already disconnected returns
    // false.
    EXPECT_TRUE(program->state() == QLocalSocket::UnconnectedState || program->waitForDisconnected(kWaitMs));
    // Unlike an oversized browser message, this costs only the connection; the host lives until
    // its input closes and then exits with 0.
    EXPECT_EQ(process.state(), QProcess::Running);
    process.closeWriteChannel();
    EXPECT_EQ(exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

TEST_F(BridgeHostProcessTest, TheBrowserClosingItsPipeEndsTheHost)
{
    startHost();
    ASSERT_NE(acceptHost(), nullptr);
    process.closeWriteChannel();
    EXPECT_EQ(exitCode(), 0);
}

TEST_F(BridgeHostProcessTest, OtherExtensionsAreTurnedAway)
{
    startHost(QCoreApplication::applicationFilePath(),
        { QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/") });
    // No connection is awaited: the host starts, rejects the origin in its argument and leaves
    // with a code of its own.
    EXPECT_EQ(exitCode(), 2);
}

TEST_F(BridgeHostProcessTest, FirefoxArgumentsAreAccepted)
{
    // Firefox passes the manifest's path and then the add-on's id, where Chromium passes one
    // origin. The test creates no file at that path.
    startHost(QCoreApplication::applicationFilePath(),
        { QStringLiteral("/home/u/.mozilla/native-messaging-hosts/app.tarnwick.browser_bridge.json"),
            QLatin1String(bridge::firefoxExtensionId) });
    EXPECT_NE(acceptHost(), nullptr);
}

// "The running program" is a process of this user whose executable is the file `tarnwick` beside the
// host. Here the socket is held by this test process while `tarnwick` names another executable.
TEST_F(BridgeHostProcessTest, AForeignProcessOnTheProgramSocketIsRefused)
{
    startHost(QStringLiteral("/bin/true"));
    // acceptHost() would not do here, as it expects a hello.
    ASSERT_TRUE(server.waitForNewConnection(kWaitMs));
    QLocalSocket* foreign = server.nextPendingConnection();
    // Sent although the host should hang up; the empty output at the end shows that it never
    // reached the browser.
    send(foreign, json(R"({"id":1,"op":"listTabs"})"));
    EXPECT_TRUE(foreign->state() == QLocalSocket::UnconnectedState || foreign->waitForDisconnected(kWaitMs));
    EXPECT_TRUE(foreign->readAll().isEmpty()); // no hello either

    process.closeWriteChannel();
    EXPECT_EQ(exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

} // namespace
