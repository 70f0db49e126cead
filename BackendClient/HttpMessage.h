#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace tarnwick::backend {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;
using QueryItems = QList<std::pair<QString, QString>>;

// One request to the backend. Query keys and values are plain text; the client percent-encodes every
// one of them whole, so no value can add items or change the path.
struct HttpRequest
{
    QByteArray method = "GET";
    QString path; // below the backend's address, already percent-encoded, e.g. "/rest/v1/profiles"
    QueryItems query;
    HeaderList headers;
    QByteArray body;
};

struct HttpResponse
{
    int status = 0;
    HeaderList headers;
    QByteArray body;

    bool isSuccess() const { return status >= 200 && status < 300; }
    // The first header of that name, compared without regard to case; empty when absent.
    QByteArray header(const QByteArray& name) const;
};

// Percent-encodes one path segment (every character but the unreserved ones).
QString encodePathSegment(const QString& segment);

} // namespace tarnwick::backend
