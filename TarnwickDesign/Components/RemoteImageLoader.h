#pragma once

#include "TarnwickCore/HttpTransport.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>

namespace tarnwick {

// Downloads images from web addresses, once per address however many views ask, and keeps them in a
// memory cache and in a disk cache (files named by a hash of the address), which keeps the files used
// last within its bounds. Every load settles exactly once with `imageLoaded` or `imageFailed`; a
// download that stalls for the timeout, or has not finished by the deadline, fails. Reading, decoding
// and writing files happen off the main thread.
class RemoteImageLoader final : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString cacheFolder = defaultCacheFolder();
        int timeoutMs = 15000;
        qint64 memoryCacheBytes = 48ll * 1024 * 1024;
        qint64 maxImageBytes = 16ll * 1024 * 1024; // larger answers are refused, not buffered
        int deadlineMs = 30000; // for the whole download, however steadily it trickles
        // After each write, the files read or written longest ago go until both bounds hold.
        qint64 diskCacheBytes = 64ll * 1024 * 1024;
        int diskCacheFiles = 1000;
    };

    RemoteImageLoader(HttpTransport& http, Options options, QObject* parent = nullptr);
    ~RemoteImageLoader() override;

    // The caches folder of the program + "RemoteImages".
    static QString defaultCacheFolder();
    // The file an address is cached in: the hex SHA-256 of the address, never the address's own text.
    static QString cacheFileName(const QUrl& url);
    // Only http and https addresses with a host are fetched.
    static bool isLoadable(const QUrl& url);

    std::optional<QImage> cached(const QUrl& url) const;
    // Starts loading unless a load of that address is already under way; an image already in memory
    // is announced right away (queued). An address that cannot be loaded fails (queued).
    void load(const QUrl& url);
    bool isLoading(const QUrl& url) const { return m_pending.contains(url); }
    // Downloads started over the network so far.
    int downloadsStarted() const { return m_downloads; }
    // Forgets the pictures kept in memory, for when no window shows them; the next asking reads the file.
    void dropKeptPictures() { m_memory.clear(); }

Q_SIGNALS:
    void imageLoaded(const QUrl& url, const QImage& image);
    void imageFailed(const QUrl& url);

private:
    void download(const QUrl& url);
    void onDownloaded(const QUrl& url, const HttpAnswer& answer);
    void settle(const QUrl& url, const QImage& image);

    HttpTransport& m_http;
    Options m_options;
    QCache<QUrl, QImage> m_memory;
    QSet<QUrl> m_pending;
    std::map<QUrl, std::unique_ptr<HttpExchange>> m_transfers; // a loader that goes away gives them up
    QThreadPool m_workers; // joined on destruction, so no file task outlives the loader
    int m_downloads = 0;
};

} // namespace tarnwick
