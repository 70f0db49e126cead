/*
 * Calls an edge function by POST through BackendClient::send(), so session renewal applies, and
 * turns relay failures and failing statuses into separate errors. A response returned to the
 * caller therefore has a success status.
 */
#include "BackendClient/FunctionsClient.h"

#include "BackendClient/BackendClient.h"
#include "TarnwickCore/Json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tarnwick::backend {

QJsonObject FunctionResponse::jsonObject() const
{
    return parseJsonObject(body, QStringLiteral("FunctionResponse"));
}

QCoro::Task<FunctionResponse> FunctionsClient::invoke(
    const QString& function, std::optional<QJsonValue> body, HeaderList headers) const
{
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/functions/v1/") + encodePathSegment(function);
    request.headers = std::move(headers);
    if (body) {
        request.headers.emplaceBack("Content-Type", "application/json");
        request.body = body->isArray() ? QJsonDocument(body->toArray()).toJson(QJsonDocument::Compact)
                                       : QJsonDocument(body->toObject()).toJson(QJsonDocument::Compact);
    }
    // Kept in the coroutine's frame because functions() returns this object by value, and a
    // temporary one may be gone when the coroutine resumes.
    BackendClient* client = m_client;
    const HttpResponse response = co_await client->send(std::move(request));
    // Checked before the status, so a marked relay failure is reported as one whatever status came
    // with it.
    if (response.header("x-relay-error").trimmed().compare("true", Qt::CaseInsensitive) == 0)
        throw FunctionsRelayError();
    if (!response.isSuccess())
        throw FunctionsHttpError(response.status, response.body);
    co_return FunctionResponse { response.status, response.body };
}

} // namespace tarnwick::backend
