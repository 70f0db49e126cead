/*
 * Runs the image loader and the views made from it against a transport that answers from memory,
 * so no test touches a real network. SetUp fills the fake with bodies by path. A test makes a
 * loader whose disk cache lies in the fixture's temporary folder, asks for a view and runs the
 * event loop until the view has its picture or has failed, because answers are queued. What
 * happened is then read from three places: the calls the fake recorded, the loader's own download
 * count and the files left in the cache folder.
 */
#include "TarnwickApp/Screens/Common/RemoteImage.h"

#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickCore/HttpTransport.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TestSupport/TestSupport.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <map>

using namespace tarnwick;

namespace {

using View = std::unique_ptr<ExternalImage>;

// The caller owns the view through the unique_ptr. Tests declare it after the loader, so the view
// is destroyed first.
View view(RemoteImageLoader& loader, const QString& address)
{
    return View(remoteImage(loader, address));
}

// Encodes a plain red picture in memory. The buffer writes into bytes and has to be open before
// save can use it.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers from the event loop with the body kept for the address's path, or 404; a body over the
// call's limit is refused with tooLarge, as a transport does. It keeps every call.
class FakeTransport final : public HttpTransport
{
public:
    // Records the call before choosing the answer, so refused and missing addresses count as hits
    // too. A negative maxBodyBytes sets no limit, and a body exactly as long as the limit still
    // passes.
    std::unique_ptr<HttpExchange> start(HttpCall call, Done done) override
    {
        calls.push_back(call);
        HttpAnswer answer;
        if (const auto found = bodies.find(call.url.path()); found == bodies.end()) {
            answer.status = 404;
        } else if (call.maxBodyBytes >= 0 && found->second.size() > call.maxBodyBytes) {
            answer.failure = HttpFailure::tooLarge;
        } else {
            answer.status = 200;
            answer.body = found->second;
        }
        auto exchange = std::make_unique<Exchange>();
        // Queued on the exchange's own object, so an exchange given up is never answered.
        QMetaObject::invokeMethod(
            &exchange->context, [done = std::move(done), answer] { done(answer); }, Qt::QueuedConnection);
        // The answer is only queued at this point, so the caller holds the exchange before done
        // runs.
        return exchange;
    }

    // Keyed by the path with its leading slash; the host plays no part in the lookup.
    std::map<QString, QByteArray> bodies;
    std::vector<HttpCall> calls;

private:
    // The context is the receiver of the queued answer. Qt drops events still posted to an object
    // when that object is destroyed.
    struct Exchange final : HttpExchange
    {
        QObject context;
    };
};

// One picture and one broken answer; every other path is missing.
class RemoteImages : public test::TempDirTest
{
protected:
    void SetUp() override
    {
        network.bodies[QStringLiteral("/square.png")] = png(40, 40);
        network.bodies[QStringLiteral("/garbage.png")] = "not an image";
    }
    static QString url(const QString& path) { return QStringLiteral("http://images.test") + path; }
    // The 5000 arrives at the transport as the call's stall timeout, which the limits test checks.
    RemoteImageLoader::Options options() const { return { path(QStringLiteral("RemoteImages")), 5000 }; }
    std::size_t hits() const { return network.calls.size(); }

    FakeTransport network;
};

} // namespace

TEST_F(RemoteImages, TwoViewsOfOneAddressShareOneDownload)
{
    RemoteImageLoader loader(network, options());
    const View first = view(loader, url(QStringLiteral("/square.png")));
    const View second = view(loader, url(QStringLiteral("/square.png")));
    // The 40 x 40 picture has to cover the frame, so it scales by the larger of 200 / 40 = 5 and
    // 100 / 40 = 2.5. That gives 200 x 200, and half of the 100 extra points lies above the frame:
    // y = -50.
    first->resize(200, 100);
    first->show();
    // A child counts as visible only when its parent is shown, hence the show() before this check.
    // The queued answer has not been delivered yet.
    EXPECT_TRUE(first->placeholder()->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return first->hasImage() && second->hasImage(); }));
    EXPECT_EQ(hits(), 1u);
    EXPECT_EQ(loader.downloadsStarted(), 1);
    EXPECT_FALSE(first->placeholder()->isVisible());
    // A square picture fills a 200 x 100 frame and reaches 50 points past its top and bottom.
    EXPECT_EQ(first->imageRect(), QRectF(0, -50, 200, 200));

    const View third = view(loader, url(QStringLiteral("/square.png"))); // from memory, at once
    EXPECT_TRUE(third->hasImage());
    EXPECT_EQ(hits(), 1u);
}

TEST_F(RemoteImages, ADownloadFollowsRedirectsAndCarriesTheLimits)
{
    RemoteImageLoader::Options limits = options();
    // Has to be at least the size of the encoded picture, or the fake would answer tooLarge and
    // the wait below would run out.
    limits.maxImageBytes = 1234;
    limits.deadlineMs = 9000;
    RemoteImageLoader loader(network, limits);
    const View image = view(loader, url(QStringLiteral("/square.png")));
    ASSERT_TRUE(test::waitUntil([&] { return image->hasImage(); }));
    ASSERT_EQ(hits(), 1u);
    const HttpCall& call = network.calls.front();
    EXPECT_EQ(call.method, "GET");
    EXPECT_EQ(call.url, QUrl(url(QStringLiteral("/square.png"))));
    EXPECT_EQ(call.redirects, HttpRedirects::followedUnlessLessSafe);
    EXPECT_EQ(call.maxBodyBytes, 1234);
    EXPECT_EQ(call.stallTimeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(call.timeout, std::chrono::milliseconds(9000)) << "a trickle is cut off too";
}

TEST_F(RemoteImages, CacheHitAfterRestartUsesTheDiskAndAHashedName)
{
    {
        // The inner scope ends the first loader and its view, so whatever the second loader finds
        // without a download must come from disk.
        RemoteImageLoader loader(network, options());
        const View image = view(loader, url(QStringLiteral("/square.png")));
        ASSERT_TRUE(test::waitUntil([&] { return image->hasImage(); }));
    }
    const QStringList files = QDir(path(QStringLiteral("RemoteImages"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first(), RemoteImageLoader::cacheFileName(QUrl(url(QStringLiteral("/square.png")))));
    // No readable part of the address may show in the file name.
    EXPECT_FALSE(files.first().contains(QStringLiteral("square")));

    RemoteImageLoader restarted(network, options());
    const View image = view(restarted, url(QStringLiteral("/square.png")));
    ASSERT_TRUE(test::waitUntil([&] { return image->hasImage(); }));
    // The transport is shared by both loaders, so the one hit is the first loader's.
    // downloadsStarted counts per loader and stays at 0 for the second.
    EXPECT_EQ(hits(), 1u);
    EXPECT_EQ(restarted.downloadsStarted(), 0);

    // With the window closed the picture leaves memory, and comes back from the file, not the network.
    restarted.dropKeptPictures();
    // The view made above still exists here, and the address must nonetheless count as not cached.
    EXPECT_FALSE(restarted.cached(QUrl(url(QStringLiteral("/square.png")))));
    const View again = view(restarted, url(QStringLiteral("/square.png")));
    ASSERT_TRUE(test::waitUntil([&] { return again->hasImage(); }));
    EXPECT_EQ(restarted.downloadsStarted(), 0);
}

TEST_F(RemoteImages, FailuresKeepThePlaceholderAndSettleOnce)
{
    RemoteImageLoader loader(network, options());
    // The spy is connected before the views are made, so no failure can go uncounted.
    QSignalSpy failed(&loader, &RemoteImageLoader::imageFailed);
    const View missing = view(loader, url(QStringLiteral("/missing.png")));
    const View garbage = view(loader, url(QStringLiteral("/garbage.png")));
    missing->show();
    ASSERT_TRUE(test::waitUntil([&] { return missing->hasFailed() && garbage->hasFailed(); }));
    // One signal per address, from two kinds of failure: a 404, and a 200 whose body cannot be
    // decoded as a picture.
    EXPECT_EQ(failed.count(), 2);
    EXPECT_FALSE(missing->hasImage());
    EXPECT_TRUE(missing->placeholder()->isVisible());
    EXPECT_FALSE(loader.isLoading(QUrl(url(QStringLiteral("/garbage.png")))));
    EXPECT_TRUE(QDir(path(QStringLiteral("RemoteImages"))).entryList(QDir::Files).isEmpty());
}

TEST_F(RemoteImages, AnAnswerOverTheSizeLimitIsRefusedAndNotCached)
{
    RemoteImageLoader::Options small = options();
    // A PNG's signature and header chunk alone take more than 16 bytes, so the fake refuses this
    // body whatever the encoder makes of the picture.
    small.maxImageBytes = 16;
    RemoteImageLoader loader(network, small);
    const View image = view(loader, url(QStringLiteral("/square.png")));
    ASSERT_TRUE(test::waitUntil([&] { return image->hasFailed(); }));
    EXPECT_EQ(hits(), 1u);
    EXPECT_FALSE(loader.cached(QUrl(url(QStringLiteral("/square.png")))));
    EXPECT_TRUE(QDir(path(QStringLiteral("RemoteImages"))).entryList(QDir::Files).isEmpty());
}

// Each case starts with a.png two hours old and b.png one hour old, then loads c.png through a
// loader with tight bounds and compares the files that remain.
TEST_F(RemoteImages, TheDiskCacheKeepsTheFilesUsedLastWithinItsBounds)
{
    const QByteArray picture = png(40, 40);
    for (const char* name : { "/a.png", "/b.png", "/c.png" })
        network.bodies[QLatin1String(name)] = picture;
    const QDir folder(path(QStringLiteral("RemoteImages")));
    const auto fileOf
        = [](const char* name) { return RemoteImageLoader::cacheFileName(QUrl(url(QLatin1String(name)))); };
    // Waits for the load to finish before returning, so the order of the calls is the order in
    // which the files are used.
    const auto load = [](RemoteImageLoader& loader, const char* name) {
        QSignalSpy loaded(&loader, &RemoteImageLoader::imageLoaded);
        loader.load(QUrl(url(QLatin1String(name))));
        EXPECT_TRUE(test::waitUntil([&] { return loaded.count() == 1; })) << name;
    };

    struct Case
    {
        const char* name;
        int files;
        qint64 bytes;
        bool readFirstAgain;
        QStringList kept;
    };
    // Each row leaves one bound so wide that it cannot matter. In the size row the limit is one
    // byte short of two pictures: with 100-byte pictures it would be 199, which holds c.png alone.
    const Case cases[] = {
        { "by count", 2, qint64(1) << 30, false, { fileOf("/b.png"), fileOf("/c.png") } },
        { "by size", 1000, 2 * picture.size() - 1, false, { fileOf("/c.png") } },
        { "a read renews a file", 2, qint64(1) << 30, true, { fileOf("/a.png"), fileOf("/c.png") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same addresses and so the same file names; files from the case
        // before would otherwise be found again.
        QDir(folder).removeRecursively();
        {
            RemoteImageLoader writer(network, options());
            load(writer, "/a.png");
            load(writer, "/b.png");
        }
        // Written two hours and one hour ago.
        for (const auto& [name, hours] : { std::pair { "/a.png", 2 }, std::pair { "/b.png", 1 } }) {
            QFile file(folder.filePath(fileOf(name)));
            // setFileTime works only on an open file. Moving the times back gives a clear order of
            // age without waiting.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            file.setFileTime(
                QDateTime::currentDateTimeUtc().addSecs(-3600 * hours), QFileDevice::FileModificationTime);
        }

        RemoteImageLoader::Options bounded = options();
        bounded.diskCacheFiles = c.files;
        bounded.diskCacheBytes = c.bytes;
        RemoteImageLoader loader(network, bounded);
        // The loader is new and holds nothing in memory, so this load reads the file and makes
        // a.png newer than b.png. When c.png arrives, b.png is the oldest and goes.
        if (c.readFirstAgain)
            load(loader, "/a.png");
        load(loader, "/c.png");
        // Hidden files are listed too, so one left behind by a write would break the comparison.
        QStringList kept = folder.entryList(QDir::Files | QDir::Hidden);
        QStringList expected = c.kept;
        kept.sort();
        expected.sort();
        EXPECT_EQ(kept, expected);
    }
}

TEST_F(RemoteImages, AddressesThatAreNotWebAddressesFetchNothing)
{
    RemoteImageLoader loader(network, options());
    for (const QString& text :
        { QStringLiteral("not a url"), QStringLiteral("file:///etc/passwd"), QString() }) {
        const View image = view(loader, text);
        EXPECT_TRUE(image->url().isEmpty());
        EXPECT_FALSE(image->hasImage());
    }
    // Gives work that was wrongly queued a chance to run before the counts are read.
    test::processEvents();
    EXPECT_EQ(loader.downloadsStarted(), 0);
    EXPECT_EQ(hits(), 0u);
}
