// The program's HTTP transport: when its network starts, how it follows redirects, caps a body and keeps
// its deadlines.
#include "BackendClient/NetworkHttpTransport.h"

#include "BackendClient/testing/BackendStandIn.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace tarnwick;
using tarnwick::backend::NetworkHttpTransport;

namespace {

// Counts the managers parented directly to the application object. The test compares the count
// with an earlier one, so managers left by other code do not matter.
qsizetype networkManagers()
{
    return QCoreApplication::instance()
        ->findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly)
        .size();
}

} // namespace

TEST(NetworkHttpTransport, TheNetworkStartsAtTheFirstRequestAndAnExchangeGivenUpIsNeverAnswered)
{
    const qsizetype before = networkManagers();
    {
        NetworkHttpTransport http(NetworkHttpTransport::Proxy::none);
        // Running the event loop gives a start that was merely postponed the chance to show itself
        // before the count is checked.
        test::processEvents();
        EXPECT_EQ(networkManagers(), before) << "made before any request";

        HttpCall call;
        // A closed loopback port refuses the connection, which gives a definite failure without
        // any server.
        call.url = backend::testing::closedLoopbackAddress();
        int answered = 0;
        HttpFailure failure = HttpFailure::none;
        auto kept = http.start(call, [&](HttpAnswer answer) {
            ++answered;
            failure = answer.failure;
        });
        // Checked before the event loop runs again, so the manager has to be created inside
        // `start` itself.
        EXPECT_EQ(networkManagers(), before + 1);
        auto givenUp = http.start(call, [&](HttpAnswer) { ++answered; });
        givenUp.reset();
        EXPECT_EQ(networkManagers(), before + 1) << "one manager for every request";

        ASSERT_TRUE(test::waitUntil([&] { return answered > 0; }));
        // Another turn of the loop after the first answer, so that a late callback from the
        // dropped exchange would still be counted.
        test::processEvents();
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(failure, HttpFailure::connectionRefused);
    }
    // No events run between the transport's destruction and this count. A manager merely queued
    // for deletion would still be a child of the application and fail the check.
    EXPECT_EQ(networkManagers(), before) << "the manager outlived its transport";
}

TEST(NetworkHttpTransport, RedirectsAndTheBodyLimitAsTheCallAsks)
{
    // The limits of 64 and 63 bytes in the cases below sit exactly at and one below this size.
    const QByteArray body(64, 'x');
    QHttpServer server;
    int hits = 0;
    // Counting only the visits to /body tells a followed redirect (1) from one handed back to the
    // caller (0).
    server.route(QStringLiteral("/body"), [&] {
        ++hits;
        return QHttpServerResponse("application/octet-stream", body);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    // Captures the port by value, so it can only be defined once `listen` has chosen one.
    const auto url = [port](const char* path) {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path)));
    };
    // Builds a route handler. The target is copied into it because the handler runs long after
    // this call has returned.
    const auto redirect = [](QByteArray to) {
        return [to] {
            QHttpServerResponse moved(QHttpServerResponse::StatusCode::Found);
            moved.setHeader("Location", to);
            return moved;
        };
    };
    // The redirecting routes are added after listening because their absolute targets contain the
    // port. /loop names itself, so following it never reaches a final answer.
    server.route(QStringLiteral("/moved"), redirect(url("/body").toEncoded()));
    server.route(QStringLiteral("/loop"), redirect(url("/loop").toEncoded()));
    server.route(QStringLiteral("/file"), redirect("file:///etc/hostname"));

    struct Case
    {
        const char* name;
        const char* path;
        HttpRedirects redirects;
        // The cases with -1 run uncapped: "redirect followed" gets all 64 bytes.
        qint64 maxBodyBytes;
        HttpFailure failure;
        // Compared, like `body`, only when no failure is expected; the zeros in the failing cases
        // are not checked.
        int status;
        QByteArray body;
        // Visits to /body, which count even when the answer is then refused: "body over the limit"
        // expects 1.
        int hits;
    };
    // In "limit after a redirect" the call goes to /moved, is sent on to /body and meets 64 bytes
    // with a cap of 16. The cap thus has to hold for the answer at the end of the redirects, not
    // just for the first one.
    const Case cases[] = {
        { "redirect followed", "/moved", HttpRedirects::followedUnlessLessSafe, -1, HttpFailure::none, 200,
            body, 1 },
        { "redirect returned", "/moved", HttpRedirects::returned, -1, HttpFailure::none, 302, {}, 0 },
        { "body at the limit", "/body", HttpRedirects::returned, 64, HttpFailure::none, 200, body, 1 },
        { "body over the limit", "/body", HttpRedirects::returned, 63, HttpFailure::tooLarge, 0, {}, 1 },
        { "limit after a redirect", "/moved", HttpRedirects::followedUnlessLessSafe, 16,
            HttpFailure::tooLarge, 0, {}, 1 },
        { "redirect loop", "/loop", HttpRedirects::followedUnlessLessSafe, -1, HttpFailure::tooManyRedirects,
            0, {}, 0 },
        { "redirect to a file", "/file", HttpRedirects::followedUnlessLessSafe, -1,
            HttpFailure::unsupportedProtocol, 0, {}, 0 },
    };
    NetworkHttpTransport http(NetworkHttpTransport::Proxy::none);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hits = 0;
        HttpCall call;
        call.url = url(c.path);
        call.redirects = c.redirects;
        call.maxBodyBytes = c.maxBodyBytes;
        std::optional<HttpAnswer> answer;
        // The returned handle must stay in scope until the answer is in, since dropping it gives
        // the exchange up.
        auto exchange = http.start(call, [&](HttpAnswer got) { answer = std::move(got); });
        ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->failure, c.failure);
        if (c.failure == HttpFailure::none) {
            EXPECT_EQ(answer->status, c.status);
            EXPECT_EQ(answer->body, c.body);
        } else {
            EXPECT_TRUE(answer->body.isEmpty()) << "a refused body is not handed on";
        }
        EXPECT_EQ(hits, c.hits);
    }
}

namespace {

// A loopback server that answers each request by a script on its raw socket, once the request's head
// has arrived: for answers no well-behaved server gives (endless, announced too large, dribbled).
class ScriptedServer final : public QTcpServer
{
public:
    using Script = std::function<void(QTcpSocket&)>;

    explicit ScriptedServer(Script script)
        : m_script(std::move(script))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // The socket is the context object, so the handler is disconnected when the socket
                // is destroyed.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request head may arrive in pieces. Its bytes are gathered per socket until
                    // the blank line that ends the head is seen.
                    m_heads[socket] += socket->readAll();
                    // Without the second condition, more bytes arriving after the head would run
                    // the script again on the same socket.
                    if (m_heads[socket].contains("\r\n\r\n") && !m_started.contains(socket)) {
                        m_started.insert(socket);
                        m_script(*socket);
                    }
                });
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }

private:
    Script m_script;
    QHash<QTcpSocket*, QByteArray> m_heads;
    QSet<QTcpSocket*> m_started;
};

// Writes `total` bytes of body in chunked form, each chunk once the last has left (no Content-Length).
void streamChunks(QTcpSocket& socket, qint64 total)
{
    socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                 "Transfer-Encoding: chunked\r\n\r\n");
    // Shared because the connection below stores its own copy of the lambda; both copies must
    // count down the same number.
    auto left = std::make_shared<qint64>(total);
    // Runs after every write and does nothing until the socket's buffer is empty, so no more than
    // one chunk is queued at a time, however large the total.
    const auto more = [&socket, left] {
        if (socket.bytesToWrite() > 0 || *left < 0)
            return;
        if (*left == 0) {
            // A chunk of size zero ends a chunked body. The counter then goes to -1, so that the
            // signal for this last write does not send the ending again.
            socket.write("0\r\n\r\n");
            *left = -1;
            return;
        }
        const qint64 size = std::min<qint64>(*left, 256 * 1024);
        *left -= size;
        // Chunk sizes are written in hexadecimal: a full chunk of 262144 bytes is announced as
        // 40000.
        socket.write(QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'x') + "\r\n");
    };
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, more);
    // Starts the chain. If the head is still in the buffer this returns at once, and the signal
    // for its departure sends the first chunk.
    more();
}

// Runs one call to its end and holds the handle meanwhile. If no answer comes, the test is marked
// as failed and the caller gets `cancelled`, which no case expects, instead of reading an empty
// optional.
HttpAnswer exchange(NetworkHttpTransport& http, HttpCall call)
{
    std::optional<HttpAnswer> answer;
    auto exchange = http.start(std::move(call), [&](HttpAnswer got) { answer = std::move(got); });
    EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(HttpAnswer { .failure = HttpFailure::cancelled });
}

} // namespace

TEST(NetworkHttpTransport, ALongAnswerIsGivenUpWhileItStreamsAndASlowOneAtItsDeadline)
{
    constexpr qint64 limit = 1024 * 1024;
    // Sends 64 MiB against a cap of 1 MiB and announces no length, so only counting the bytes as
    // they arrive can stop it early.
    ScriptedServer endless([](QTcpSocket& socket) { streamChunks(socket, 64 * limit); });
    ScriptedServer announced([](QTcpSocket& socket) {
        // Announces a gibibyte and sends nothing more: refused on the announcement alone.
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n");
    });
    // At one byte every 20 ms the announced 1000 bytes would take about 20 seconds. The 300 ms
    // deadline falls after roughly 15 of them.
    ScriptedServer dribbling([](QTcpSocket& socket) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        // The timer is a child of the socket, so the dripping ends when the socket is destroyed.
        auto* drip = new QTimer(&socket);
        QObject::connect(drip, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
        drip->start(20);
    });

    struct Case
    {
        const char* name;
        const ScriptedServer& server;
        std::chrono::milliseconds timeout;
        // In the dribbled case this is 20 s, far beyond the 300 ms deadline, so a timeout there
        // cannot be put down to a stalled connection.
        std::chrono::milliseconds stallTimeout;
        HttpFailure failure;
    };
    using namespace std::chrono_literals;
    const Case cases[] = {
        // The deadline only bounds a failing case: a cap that waits for the end of the answer fails it.
        { "endless", endless, 5s, 0ms, HttpFailure::tooLarge },
        { "announced too large", announced, 5s, 0ms, HttpFailure::tooLarge },
        // Something arrives every few milliseconds, so only the whole exchange's deadline ends it.
        { "dribbled", dribbling, 300ms, 20s, HttpFailure::timedOut },
    };
    NetworkHttpTransport http(NetworkHttpTransport::Proxy::none);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpCall call;
        call.url = c.server.url();
        call.maxBodyBytes = limit;
        call.timeout = c.timeout;
        call.stallTimeout = c.stallTimeout;
        const HttpAnswer answer = exchange(http, call);
        EXPECT_EQ(answer.failure, c.failure);
        // Part of a body had already arrived in the endless and dribbled cases; none of it may be
        // handed on.
        EXPECT_TRUE(answer.body.isEmpty());
    }
}

TEST(NetworkHttpTransport, ARedirectElsewhereDropsTheCredentials)
{
    // Two origins on the loopback interface: one by its address, one by its name, each on its own port.
    QHttpServer first;
    QHttpServer second;
    // Filled by whichever server answers /here. Both use the same handler, so the headers are
    // captured wherever the redirect leads.
    HeaderList arrived;
    const auto record = [&](const QHttpServerRequest& request) {
        arrived = request.headers();
        return QHttpServerResponse("text/plain", "here");
    };
    first.route(QStringLiteral("/here"), record);
    second.route(QStringLiteral("/here"), record);
    const quint16 firstPort = first.listen(QHostAddress::LocalHost);
    const quint16 secondPort = second.listen(QHostAddress::LocalHost);
    ASSERT_NE(firstPort, 0);
    ASSERT_NE(secondPort, 0);
    QString target;
    // Reads `target` by reference when the request arrives, so one route serves every case as long
    // as the loop sets it before the call.
    first.route(QStringLiteral("/moved"), [&] {
        QHttpServerResponse moved(QHttpServerResponse::StatusCode::Found);
        moved.setHeader("Location", target.toUtf8());
        return moved;
    });

    struct Case
    {
        const char* name;
        QString target;
        bool credentialsKept;
    };
    const Case cases[] = {
        { "same origin", QStringLiteral("/here"), true },
        { "another port", QStringLiteral("http://127.0.0.1:%1/here").arg(secondPort), false },
        { "another host", QStringLiteral("http://localhost:%1/here").arg(firstPort), false },
    };
    NetworkHttpTransport http(NetworkHttpTransport::Proxy::none);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target = c.target;
        // Otherwise a request that never reached /here could be judged by the headers of the case
        // before.
        arrived.clear();
        HttpCall call;
        call.url = QUrl(QStringLiteral("http://127.0.0.1:%1/moved").arg(firstPort));
        call.redirects = HttpRedirects::followedUnlessLessSafe;
        // X-Kept is the control: its arrival shows that headers do travel across the redirect, so
        // missing credentials were dropped on purpose.
        call.headers = { { "Authorization", "Bearer secret" }, { "apikey", "key" }, { "X-Kept", "yes" } };
        const HttpAnswer answer = exchange(http, call);
        EXPECT_EQ(answer.failure, HttpFailure::none);
        EXPECT_EQ(answer.body, "here");
        const auto header = [&](const QByteArray& name) {
            for (const auto& [key, value] : arrived) {
                // HTTP header names have no case, and the sender may have changed their spelling
                // on the way.
                if (key.compare(name, Qt::CaseInsensitive) == 0)
                    return value;
            }
            return QByteArray();
        };
        EXPECT_EQ(header("X-Kept"), "yes");
        // A header that did not arrive is looked up as an empty array, which compares equal to the
        // empty string expected here.
        EXPECT_EQ(header("Authorization"), QByteArray(c.credentialsKept ? "Bearer secret" : ""));
        EXPECT_EQ(header("apikey"), QByteArray(c.credentialsKept ? "key" : ""));
    }
}
