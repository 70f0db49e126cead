// The program's HTTP transport as a run that makes few requests, or none, sees it.
#include "TarnwickCore/NetworkHttpTransport.h"

#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

qsizetype networkManagers()
{
    return QCoreApplication::instance()
        ->findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly)
        .size();
}

QUrl closedLoopbackAddress()
{
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "no free loopback port";
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(closed.serverPort());
    return url;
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
        call.url = closedLoopbackAddress();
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
