#pragma once

#include "BackendClient/HttpMessage.h"

#include <QCoroTask>
#include <QUrl>
#include <optional>

namespace tarnwick::backend {

class BackendClient;

// Downloads files of the backend's file storage.
class StorageClient
{
public:
    explicit StorageClient(BackendClient* client)
        : m_client(client)
    { }
    // The bytes of `path` in `bucket`. A path with "." or ".." segments is refused before sending; a
    // failed reply raises StorageError (or HttpError when it carries no storage error record).
    QCoro::Task<QByteArray> download(const QString& bucket, const QString& path) const;
    // The public address of `path` in `bucket`, without transformation; none for a path the download
    // would refuse (empty, "." or ".." segments).
    std::optional<QUrl> publicUrl(const QString& bucket, const QString& path) const;

private:
    BackendClient* m_client;
};

} // namespace tarnwick::backend
