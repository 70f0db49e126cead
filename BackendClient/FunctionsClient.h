#pragma once

#include "BackendClient/HttpMessage.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace tarnwick::backend {

class BackendClient;

struct FunctionResponse
{
    int status = 0;
    QByteArray body;
    // The body as a JSON object; anything else raises AppDecodingError.
    QJsonObject jsonObject() const;
};

// Calls the backend's edge functions.
class FunctionsClient
{
public:
    explicit FunctionsClient(BackendClient* client)
        : m_client(client)
    { }
    // POSTs the JSON body (none when absent). A failing status raises FunctionsHttpError, a relay
    // failure FunctionsRelayError.
    QCoro::Task<FunctionResponse> invoke(const QString& function,
        std::optional<QJsonValue> body = std::nullopt, HeaderList headers = {}) const;

private:
    BackendClient* m_client;
};

} // namespace tarnwick::backend
