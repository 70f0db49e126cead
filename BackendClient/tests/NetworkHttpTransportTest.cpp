// The program's HTTP transport: when its network starts, how it follows redirects and limits a body.
#include "BackendClient/NetworkHttpTransport.h"

#include "BackendClient/testing/BackendStandIn.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <gtest/gtest.h>
#include <optional>

using namespace tarnwick;
using tarnwick::backend::NetworkHttpTransport;

namespace {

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
        test::processEvents();
        EXPECT_EQ(networkManagers(), before) << "made before any request";

        HttpCall call;
        call.url = backend::testing::closedLoopbackAddress();
        int answered = 0;
        HttpFailure failure = HttpFailure::none;
        auto kept = http.start(call, [&](HttpAnswer answer) {
            ++answered;
            failure = answer.failure;
        });
        EXPECT_EQ(networkManagers(), before + 1);
        auto givenUp = http.start(call, [&](HttpAnswer) { ++answered; });
        givenUp.reset();
        EXPECT_EQ(networkManagers(), before + 1) << "one manager for every request";

        ASSERT_TRUE(test::waitUntil([&] { return answered > 0; }));
        test::processEvents();
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(failure, HttpFailure::connectionRefused);
    }
    EXPECT_EQ(networkManagers(), before) << "the manager outlived its transport";
}

TEST(NetworkHttpTransport, RedirectsAndTheBodyLimitAsTheCallAsks)
{
    const QByteArray body(64, 'x');
    QHttpServer server;
    int hits = 0;
    server.route(QStringLiteral("/body"), [&] {
        ++hits;
        return QHttpServerResponse("application/octet-stream", body);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    const auto url = [port](const char* path) {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path)));
    };
    server.route(QStringLiteral("/moved"), [&] {
        QHttpServerResponse moved(QHttpServerResponse::StatusCode::Found);
        moved.setHeader("Location", url("/body").toEncoded());
        return moved;
    });

    struct Case
    {
        const char* name;
        const char* path;
        HttpRedirects redirects;
        qint64 maxBodyBytes;
        HttpFailure failure;
        int status;
        QByteArray body;
        int hits;
    };
    const Case cases[] = {
        { "redirect followed", "/moved", HttpRedirects::followedUnlessLessSafe, -1, HttpFailure::none, 200,
            body, 1 },
        { "redirect returned", "/moved", HttpRedirects::returned, -1, HttpFailure::none, 302, {}, 0 },
        { "body at the limit", "/body", HttpRedirects::returned, 64, HttpFailure::none, 200, body, 1 },
        { "body over the limit", "/body", HttpRedirects::returned, 63, HttpFailure::tooLarge, 0, {}, 1 },
        { "limit after a redirect", "/moved", HttpRedirects::followedUnlessLessSafe, 16,
            HttpFailure::tooLarge, 0, {}, 1 },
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
