// The packs session through the web helper, as the packs page hands it over.
#include "TarnwickApp/Packs/PacksSession.h"
#include "TestSupport/TestSupport.h"
#include "WebViewPlugin/Client/RemoteWebEngine.h"
#include "WebViewPlugin/WebSurface.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// A loopback proxy standing in for every site: it notes the Host and Cookie headers of each request and
// answers with a small page.
class CookieProxy final : public QTcpServer
{
public:
    CookieProxy()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_pending[socket] += socket->readAll();
                    const QByteArray request = m_pending[socket];
                    if (!request.contains("\r\n\r\n"))
                        return;
                    QString host;
                    QString cookie;
                    for (const QString& line : QString::fromLatin1(request).split(u'\n')) {
                        const QString name = line.section(u':', 0, 0).trimmed().toLower();
                        if (name == u"host")
                            host = line.section(u':', 1).trimmed();
                        else if (name == u"cookie")
                            cookie = line.section(u':', 1).trimmed();
                    }
                    if (!request.left(request.indexOf('\n')).contains("/favicon.ico"))
                        cookies.append(host + u' ' + cookie);
                    const QByteArray page = "<p>Packs</p>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: "
                        + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Per request: the host it was made to and the cookies it carried, after a space.
    QStringList cookies;

private:
    QHash<QTcpSocket*, QByteArray> m_pending;
};

TEST(PacksEngineSession, OnlyTheSitesOwnHostReceivesTheSessionCookieAndThePageShowsRounded)
{
    const QString program = webview::RemoteWebEngine::helperProgram();
    if (program.isEmpty())
        GTEST_SKIP() << "no web helper: tarnwick-web is built where Qt WebEngine is installed";
    CookieProxy proxy;
    ASSERT_TRUE(proxy.isListening());
    // Real names: the engine makes any cookie of a host without a registrable domain (localhost, an
    // address) host-only by itself. The helper is a process of its own, so the proxy reaches its engine
    // through the engine's own flags, which it inherits.
    const char* flags = "QTWEBENGINE_CHROMIUM_FLAGS";
    const QByteArray before = qgetenv(flags);
    qputenv(flags, QByteArray("--proxy-server=http://127.0.0.1:") + QByteArray::number(proxy.serverPort()));
    const auto restore = qScopeGuard([&] { qputenv(flags, before); });
    webview::RemoteWebEngine remote([&program] { return webview::RemoteWebEngine::launch(program); });
    webview::WebViewEngine* engine = &remote;
    const QUrl packs(QStringLiteral("http://packs.example/"));
    const std::optional<webview::WebCookie> cookie
        = PacksSite::makeCookie({ QStringLiteral("pobbi_session"), QStringLiteral("s3cr3t") }, packs,
            QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(cookie);

    QWidget holder;
    holder.resize(400, 300);
    webview::WebSurface* surface
        = engine->makeSurface(&holder, { .pageScripts = false, .session = engine->makeSession(*cookie) });
    int finished = 0;
    surface->setHandlers({ .loadStarted = {},
        .loadFinished = [&finished](bool) { ++finished; },
        .decideNavigation = {},
        .newWindowRequested = {},
        .widthChanged = {} });
    const QUrl pages[] = { packs, QUrl(QStringLiteral("http://shop.packs.example/")) };
    for (const QUrl& page : pages) {
        const int before = finished;
        surface->loadUrl(page, 30);
        ASSERT_TRUE(waitUntil([&] { return finished > before; }, 60000)) << qPrintable(page.toString());
    }

    const QString seen = proxy.cookies.join(u'\n');
    EXPECT_EQ(seen, QStringLiteral("packs.example pobbi_session=s3cr3t\nshop.packs.example "))
        << "a subdomain of the site receives no session:\n"
        << qPrintable(seen);

    // Shown, the page's corners are rounded: X shapes the clip that holds the helper's window.
    if (QGuiApplication::platformName() != u"xcb")
        return;
    surface->widget()->setGeometry(0, 0, 400, 300);
    holder.show();
    surface->setCornerRadius(16);
    auto* clip = holder.findChild<QWidget*>(QStringLiteral("webViewClip"));
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(waitUntil([&] { return clip->isVisible() && clip->size() == QSize(400, 300); }));
    const QRegion shape = clip->mask();
    for (const QPoint corner : { QPoint(1, 1), QPoint(398, 1), QPoint(1, 298), QPoint(398, 298) })
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside : { QPoint(200, 1), QPoint(1, 150), QPoint(200, 150), QPoint(398, 150) })
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
}

} // namespace
} // namespace tarnwick::test
