/*
 * Runs the image loader and its views against an HTTP server inside the test process and counts
 * the requests that reach it. Each ExternalImage asks a loader for its address; the picture comes
 * from memory, from the cache folder or through the network transport, and the view ends with an
 * image or as failed. Server and loader both need the event loop, so the tests wait for a state
 * before reading the counters. The last test stands apart and looks up an avatar provider through
 * parent widgets.
 */
#include "TarnwickCore/AvatarURLProvider.h"
#include "TarnwickCore/NetworkHttpTransport.h"
#include "TarnwickDesign/Components/AvatarURLEnvironment.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/RemoteImageLoader.h"
#include "TestSupport/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A loopback server with one picture, one broken answer and one missing file; it counts its requests.
class RemoteImages : public test::TempDirTest
{
protected:
    void SetUp() override
    {
        server.route(QStringLiteral("/square.png"), [this] {
            ++hits;
            return QHttpServerResponse("image/png", png(40, 40));
        });
        server.route(QStringLiteral("/garbage.png"), [this] {
            ++hits;
            return QHttpServerResponse("image/png", QByteArray("not an image"));
        });
        // Does not add to hits, so a followed redirect leaves the count at 1, for the picture
        // itself.
        server.route(QStringLiteral("/moved.png"), [this] {
            QHttpServerResponse moved(QHttpServerResponse::StatusCode::Found);
            moved.setHeader("Location", url(QStringLiteral("/square.png")).toLatin1());
            return moved;
        });
        // The system picks a free port. The redirect route calls url() only when a request comes
        // in, and by then the port is set.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_NE(port, 0);
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    // Loaders made in one test share this folder, which lets a second loader find what the first
    // one stored.
    RemoteImageLoader::Options options() const { return { path(QStringLiteral("RemoteImages")), 5000 }; }

    QHttpServer server;
    quint16 port = 0;
    int hits = 0;
    NetworkHttpTransport network;
};

} // namespace

TEST_F(RemoteImages, TwoViewsOfOneAddressShareOneDownload)
{
    RemoteImageLoader loader(network, options());
    ExternalImage first(loader, url(QStringLiteral("/square.png")));
    ExternalImage second(loader, url(QStringLiteral("/square.png")));
    first.resize(200, 100);
    first.show();
    EXPECT_TRUE(first.placeholder()->isVisible());
    // The second view is never shown and still has to get its image: loading does not wait for
    // show().
    ASSERT_TRUE(test::waitUntil([&] { return first.hasImage() && second.hasImage(); }));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(loader.downloadsStarted(), 1);
    EXPECT_FALSE(first.placeholder()->isVisible());
    // A square picture fills a 200 x 100 frame and reaches 50 points past its top and bottom.
    EXPECT_EQ(first.imageRect(), QRectF(0, -50, 200, 200));

    ExternalImage third(loader, url(QStringLiteral("/square.png"))); // from memory, at once
    EXPECT_TRUE(third.hasImage());
    EXPECT_EQ(hits, 1);
}

TEST_F(RemoteImages, ARedirectIsFollowed)
{
    RemoteImageLoader loader(network, options());
    ExternalImage image(loader, url(QStringLiteral("/moved.png")));
    // Waiting for either outcome ends the wait as soon as the load fails, instead of running into
    // the time limit.
    ASSERT_TRUE(test::waitUntil([&] { return image.hasImage() || image.hasFailed(); }));
    EXPECT_TRUE(image.hasImage());
    EXPECT_EQ(hits, 1);
}

TEST_F(RemoteImages, CacheHitAfterRestartUsesTheDiskAndAHashedName)
{
    {
        // The inner scope destroys this loader and its view before the next loader is made, so
        // only the files in the folder carry over.
        RemoteImageLoader loader(network, options());
        ExternalImage image(loader, url(QStringLiteral("/square.png")));
        ASSERT_TRUE(test::waitUntil([&] { return image.hasImage(); }));
    }
    const QStringList files = QDir(path(QStringLiteral("RemoteImages"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first(), RemoteImageLoader::cacheFileName(QUrl(url(QStringLiteral("/square.png")))));
    EXPECT_FALSE(files.first().contains(QStringLiteral("square")));

    RemoteImageLoader restarted(network, options());
    ExternalImage image(restarted, url(QStringLiteral("/square.png")));
    ASSERT_TRUE(test::waitUntil([&] { return image.hasImage(); }));
    // Still the one request of the first loader, as the server counts for both.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(restarted.downloadsStarted(), 0);
}

TEST_F(RemoteImages, FailuresKeepThePlaceholderAndSettleOnce)
{
    RemoteImageLoader loader(network, options());
    // Connected before the views are made, so that no failure is missed.
    QSignalSpy failed(&loader, &RemoteImageLoader::imageFailed);
    ExternalImage missing(loader, url(QStringLiteral("/missing.png")));
    ExternalImage garbage(loader, url(QStringLiteral("/garbage.png")));
    missing.show();
    ASSERT_TRUE(test::waitUntil([&] { return missing.hasFailed() && garbage.hasFailed(); }));
    // One signal for each address: the first has no route on the server, the second arrives in
    // full but cannot be decoded.
    EXPECT_EQ(failed.count(), 2);
    EXPECT_FALSE(missing.hasImage());
    EXPECT_TRUE(missing.placeholder()->isVisible());
    EXPECT_FALSE(loader.isLoading(QUrl(url(QStringLiteral("/garbage.png")))));
    EXPECT_TRUE(QDir(path(QStringLiteral("RemoteImages"))).entryList(QDir::Files).isEmpty());
}

TEST_F(RemoteImages, AnAnswerOverTheSizeLimitIsRefusedAndNotCached)
{
    RemoteImageLoader::Options small = options();
    // The signature and header chunk of a PNG already take 33 bytes, so the picture cannot fit.
    small.maxImageBytes = 16;
    RemoteImageLoader loader(network, small);
    ExternalImage image(loader, url(QStringLiteral("/square.png")));
    ASSERT_TRUE(test::waitUntil([&] { return image.hasFailed(); }));
    // The request did go out, so it is the answer that was refused.
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(loader.cached(QUrl(url(QStringLiteral("/square.png")))));
    EXPECT_TRUE(QDir(path(QStringLiteral("RemoteImages"))).entryList(QDir::Files).isEmpty());
}

TEST_F(RemoteImages, AddressesThatAreNotWebAddressesFetchNothing)
{
    RemoteImageLoader loader(network, options());
    for (const QString& text :
        { QStringLiteral("not a url"), QStringLiteral("file:///etc/passwd"), QString() }) {
        ExternalImage image(loader, text);
        EXPECT_TRUE(image.url().isEmpty());
        EXPECT_FALSE(image.hasImage());
    }
    // Lets a download that was only queued start, so the zero counts below mean something.
    test::processEvents();
    EXPECT_EQ(loader.downloadsStarted(), 0);
    EXPECT_EQ(hits, 0);
}

TEST(AvatarURLEnvironment, ReadsTheNearestAncestorsProvider)
{
    struct Provider final : AvatarURLProvider
    {
        std::optional<QUrl> avatarURL(const QString&, int) const override { return std::nullopt; }
    } provider;
    QWidget window;
    auto* child = new QWidget(&window);
    EXPECT_EQ(AvatarURLEnvironment::providerFor(child), nullptr);
    // Set after the child was made and already looked up once, so the lookup must not hold on to
    // the earlier null. The provider is declared before the window and outlives it.
    AvatarURLEnvironment::set(&window, &provider);
    EXPECT_EQ(AvatarURLEnvironment::providerFor(child), &provider);
}
