#pragma once

// What the real-browser tests share: the pages they open and the checks they run on a browser whose
// extension is connected through the host.
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserScriptWorker.h"
#include "TestSupport/TestSupport.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <gtest/gtest.h>

namespace tarnwick::test {

inline constexpr int browserDeadlineMs = 20000;

inline bool waitForBrowser(const std::function<bool()>& done)
{
    return waitUntil(done, browserDeadlineMs);
}

// Serves two small pages on the loopback address; the first opens the second in a new tab, and the
// second makes its own address 40,000 characters long, past what the extension passes on whole.
class BridgePageServer
{
public:
    BridgePageServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray body = request.startsWith("GET /blocked ")
                        ? QByteArray("<html><title>blocked</title><body>blocked"
                                     "<script>location.hash = 'x'.repeat(40000)</script></body></html>")
                        : QByteArray("<html><title>allowed</title><body>allowed"
                                     "<script>window.open('/blocked')</script></body></html>");
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    QTcpServer server;
};

// Lists both pages (the long address cut short, its host intact), refuses to close a tab whose address
// moved on, closes the blocked one, and asks whether the extension sees private windows (it does not
// unless the user allowed it).
inline void checkTabsThroughTheBridge(
    platform::BrowserScriptWorker& worker, const QString& browserId, const BridgePageServer& pages)
{
    using platform::BrowserTab;
    QList<BrowserTab> tabs;
    const auto isBlockedPage = [&](const BrowserTab& t) {
        return t.url.startsWith(pages.url("/blocked#xxxx")) && t.url.size() == platform::bridge::maxUrlLength;
    };
    const auto bothPagesListed = [&] {
        const auto listed = run(worker.listTabs(browserId));
        tabs = listed.value;
        return listed.isAnswered() && tabs.size() == 2 && std::any_of(tabs.begin(), tabs.end(), isBlockedPage)
            && std::any_of(
                tabs.begin(), tabs.end(), [&](const BrowserTab& t) { return t.url == pages.url("/"); });
    };
    ASSERT_TRUE(waitForBrowser(bothPagesListed)) << "listed " << tabs.size() << " tabs";

    const auto blocked = *std::find_if(tabs.begin(), tabs.end(), isBlockedPage);
    // A stale address closes nothing.
    const auto stale = run(worker.closeTab(browserId, blocked.window, blocked.index, pages.url("/other")));
    EXPECT_TRUE(stale.isAnswered());
    EXPECT_FALSE(stale.value);
    const auto closed = run(worker.closeTab(browserId, blocked.window, blocked.index, blocked.url));
    EXPECT_TRUE(closed.isAnswered()) << closed.detail.toStdString();
    EXPECT_TRUE(closed.value);

    const auto after = run(worker.listTabs(browserId));
    ASSERT_TRUE(after.isAnswered());
    ASSERT_EQ(after.value.size(), 1);
    EXPECT_EQ(after.value.first().url, pages.url("/"));

    const auto front = run(worker.frontTab(browserId));
    EXPECT_TRUE(front.isAnswered()) << front.detail.toStdString();
    if (front.value) {
        EXPECT_EQ(front.value->url, pages.url("/"));
    }

    const auto incognito = run(worker.incognitoAccess(browserId));
    EXPECT_TRUE(incognito.isAnswered()) << incognito.detail.toStdString();
    EXPECT_FALSE(incognito.value);
}

} // namespace tarnwick::test
