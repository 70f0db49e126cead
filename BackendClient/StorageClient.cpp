#include "BackendClient/StorageClient.h"

#include "BackendClient/BackendClient.h"

namespace tarnwick::backend {

QCoro::Task<QByteArray> StorageClient::download(const QString& bucket, const QString& path) const
{
    // Names come from rows and settings: each segment is encoded whole, and dot segments, which a
    // server may resolve to another object or endpoint, are refused.
    const QStringList segments = QStringList { bucket } + path.split(u'/');
    QString encoded;
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            throw StorageError(QStringLiteral("400"), QStringLiteral("Invalid object path"), QStringLiteral("InvalidKey"));
        encoded += u'/' + encodePathSegment(segment);
    }
    HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("/storage/v1/object") + encoded;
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
