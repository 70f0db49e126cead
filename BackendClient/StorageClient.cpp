/*
 * Builds storage addresses from a bucket and an object path, and fetches objects through the
 * backend client. The public address and the download share one segment check, so both refuse the
 * same paths: one returns nothing, the other throws before sending.
 */
#include "BackendClient/StorageClient.h"

#include "BackendClient/BackendClient.h"

namespace tarnwick::backend {

namespace {

// Names come from rows and settings: each segment is encoded whole, and dot segments, which a server
// may resolve to another object or endpoint, are refused.
std::optional<QString> encodedObjectPath(const QString& bucket, const QString& path)
{
    // The split keeps empty parts, so "a//b", a trailing slash or an empty path is refused. Bucket
    // "b" with "x/y" gives "/b/x/y".
    const QStringList segments = QStringList { bucket } + path.split(u'/');
    QString encoded;
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return std::nullopt;
        encoded += u'/' + encodePathSegment(segment);
    }
    return encoded;
}

} // namespace

std::optional<QUrl> StorageClient::publicUrl(const QString& bucket, const QString& path) const
{
    const auto encoded = encodedObjectPath(bucket, path);
    if (!encoded)
        return std::nullopt;
    QUrl url = m_client->url();
    QString base = url.path(QUrl::FullyEncoded);
    while (base.endsWith(u'/'))
        base.chop(1);
    // The path is already percent-encoded; the default mode would encode its percent signs again.
    url.setPath(base + QStringLiteral("/storage/v1/object/public") + *encoded, QUrl::StrictMode);
    url.setQuery(QString());
    url.setFragment(QString());
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QCoro::Task<QByteArray> StorageClient::download(const QString& bucket, const QString& path) const
{
    const auto objectPath = encodedObjectPath(bucket, path);
    if (!objectPath)
        throw StorageError(
            QStringLiteral("400"), QStringLiteral("Invalid object path"), QStringLiteral("InvalidKey"));
    const QString encoded = *objectPath;
    HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("/storage/v1/object") + encoded;
    // Nothing after the co_await uses this object or the reference parameters, which may be gone
    // by then.
    BackendClient* client = m_client;
    const HttpResponse response = co_await client->send(std::move(request));
    if (!response.isSuccess()) {
        if (auto record = StorageError::fromReply(response.status, response.body))
            throw *record;
        throw HttpError(response.status, response.body);
    }
    co_return response.body;
}

} // namespace tarnwick::backend
