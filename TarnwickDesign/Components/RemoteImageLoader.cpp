/*
 * Finds an image by its URL in memory, then on disk, then over the network. A load that misses
 * memory reads the disk on a worker thread, and a miss there comes back to the loader to start a
 * download, whose bytes go to a worker again to be decoded and stored. Worker tasks use copies of
 * what they need and hand results back by queued calls. A URL stays pending from the load until it
 * is settled, which sends the one signal that ends the request.
 */
#include "TarnwickDesign/Components/RemoteImageLoader.h"

#include "TarnwickDesign/DesignLog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace tarnwick {
namespace {

// At least 1, so even a tiny image counts; 1000 × 1000 pixels of 4 bytes cost 3906.
qint64 costOf(const QImage& image)
{
    return std::max<qint64>(1, image.sizeInBytes() / 1024); // in KiB, so large caches fit an int
}

// Keeps the most recently used cache files (by modification time, which a read renews) within both
// bounds. Only the loader's own names are counted, so the temporary file of a write under way stays.
void pruneDiskCache(const QString& folder, int maxFiles, qint64 maxBytes)
{
    // Sorted newest first. A file that would break a bound is removed without being counted, so a
    // smaller, older one after it may still be kept.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);
    int kept = 0;
    qint64 keptBytes = 0;
    for (const QFileInfo& file : files) {
        if (file.fileName().size() != 64) // hex SHA-256
            continue;
        if (kept < maxFiles && keptBytes + file.size() <= maxBytes) {
            ++kept;
            keptBytes += file.size();
        } else {
            QFile::remove(file.filePath());
        }
    }
}

} // namespace

RemoteImageLoader::RemoteImageLoader(HttpTransport& http, Options options, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_options(std::move(options))
{
    m_memory.setMaxCost(std::max<qint64>(1, m_options.memoryCacheBytes / 1024));
    m_workers.setMaxThreadCount(2);
}

RemoteImageLoader::~RemoteImageLoader()
{
    // Running tasks hold a pointer to this loader to post their results, so it must outlive them.
    // This blocks until they end.
    m_workers.waitForDone();
}

QString RemoteImageLoader::defaultCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("RemoteImages"));
}

QString RemoteImageLoader::cacheFileName(const QUrl& url)
{
    // The hash gives any URL a name of 64 plain characters, the length pruning uses to tell the
    // loader's files from others.
    const QByteArray key = url.toString(QUrl::FullyEncoded).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}

bool RemoteImageLoader::isLoadable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

std::optional<QImage> RemoteImageLoader::cached(const QUrl& url) const
{
    // The lookup also marks the entry as recently used. The image is returned by value, so it
    // stays valid after the cache drops its own.
    if (const QImage* image = m_memory.object(url))
        return *image;
    return std::nullopt;
}

void RemoteImageLoader::load(const QUrl& url)
{
    if (!isLoadable(url)) {
        // Queued, so the signal never arrives inside the call to load, whichever way the request
        // ends.
        QMetaObject::invokeMethod(
            this, [this, url] { Q_EMIT imageFailed(url); }, Qt::QueuedConnection);
        return;
    }
    if (const auto image = cached(url)) {
        QMetaObject::invokeMethod(
            this, [this, url, image = *image] { Q_EMIT imageLoaded(url, image); }, Qt::QueuedConnection);
        return;
    }
    // A second request for the same URL joins the first, and the one signal answers both.
    if (m_pending.contains(url))
        return;
    m_pending.insert(url);

    // The disk first, off the main thread; a miss (or a damaged file) goes to the network.
    const QString path = QDir(m_options.cacheFolder).filePath(cacheFileName(url));
    m_workers.start([this, url, path] {
        QImage image;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            image = QImage::fromData(file.readAll());
            if (!image.isNull()) // used again: the last to go when the cache is pruned
                file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        }
        QMetaObject::invokeMethod(
            this,
            [this, url, image] {
                if (!image.isNull())
                    settle(url, image);
                else
                    download(url);
            },
            Qt::QueuedConnection);
    });
}

void RemoteImageLoader::download(const QUrl& url)
{
    HttpCall call;
    call.url = url;
    call.stallTimeout = std::chrono::milliseconds(m_options.timeoutMs);
    call.timeout = std::chrono::milliseconds(m_options.deadlineMs);
    call.redirects = HttpRedirects::followedUnlessLessSafe;
    call.maxBodyBytes = m_options.maxImageBytes;
    ++m_downloads;
    m_transfers[url]
        = m_http.start(std::move(call), [this, url](HttpAnswer answer) { onDownloaded(url, answer); });
}

void RemoteImageLoader::onDownloaded(const QUrl& url, const HttpAnswer& answer)
{
    m_transfers.erase(url);
    // A failure is stored nowhere, so a later load of the same URL tries again.
    if (answer.failure != HttpFailure::none || answer.status < 200 || answer.status >= 300) {
        qCDebug(lcDesign) << "remote image failed:" << int(answer.failure) << answer.status;
        settle(url, {});
        return;
    }
    const QByteArray data = answer.body;
    const QString folder = m_options.cacheFolder;
    const QString path = QDir(folder).filePath(cacheFileName(url));
    const int maxFiles = m_options.diskCacheFiles;
    const qint64 maxBytes = m_options.diskCacheBytes;
    m_workers.start([this, url, data, folder, path, maxFiles, maxBytes] {
        const QImage image = QImage::fromData(data);
        // Only bytes that decode are stored, just as received. QSaveFile puts the file in place on
        // commit, so the other worker never reads half of one. If saving fails, the image is still
        // delivered.
        if (!image.isNull() && QDir().mkpath(folder)) {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
                pruneDiskCache(folder, maxFiles, maxBytes);
        }
        QMetaObject::invokeMethod(
            this, [this, url, image] { settle(url, image); }, Qt::QueuedConnection);
    });
}

void RemoteImageLoader::settle(const QUrl& url, const QImage& image)
{
    // Taken off the pending list before any signal, so a slot that loads the URL again starts a
    // new request.
    if (!m_pending.remove(url))
        return;
    if (image.isNull()) {
        Q_EMIT imageFailed(url);
        return;
    }
    // The cache owns this copy and deletes it at once if it costs more than the whole cache may
    // hold, so the signal sends the caller's image instead.
    m_memory.insert(url, new QImage(image), costOf(image));
    Q_EMIT imageLoaded(url, image);
}

} // namespace tarnwick
