#pragma once

#include "BackendClient/AuthClient.h"
#include "BackendClient/BackendErrors.h"
#include "BackendClient/FunctionsClient.h"
#include "BackendClient/HttpMessage.h"
#include "BackendClient/PostgrestQuery.h"
#include "BackendClient/StorageClient.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/HttpTransport.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <memory>

namespace tarnwick::backend {

struct BackendClientOptions
{
    // Every request fails with the URL-loading code timedOut when it has not finished by then.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    // A longer answer is given up as it arrives and fails as too large (the URL-loading code unknown).
    qint64 maxAnswerBytes = 8ll * 1024 * 1024;
    // Where the signed-in session is kept between runs, owned by the client; memory only when absent.
    std::unique_ptr<SessionStore> sessionStore;
    // How requests are sent; the program's transport when absent. Not owned.
    HttpTransport* http = nullptr;
    // Where the session's expiry is reckoned from; the system clock when absent. Not owned.
    const Clock* clock = nullptr;
};

// Keeps the session usable for requests: renews it before a request when it has expired, and once
// after a request was answered with an expired-token error (true: send the request again).
class SessionRefresher
{
public:
    virtual ~SessionRefresher() = default;
    virtual QCoro::Task<void> refreshBeforeRequest() = 0;
    virtual QCoro::Task<bool> refreshAfterRejection(QString rejectedAccessToken) = 0;
};

// The one client of the hosted backend: REST tables and views, remote procedures, edge functions,
// file storage and the authentication session. Confined to the thread it was made on.
class BackendClient : public QObject
{
    Q_OBJECT

public:
    BackendClient(QUrl url, QString key, BackendClientOptions options = {}, QObject* parent = nullptr);
    ~BackendClient() override;

    const QUrl& url() const { return m_url; }
    // The backend's public key.
    const QString& key() const { return m_key; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

    AuthClient& auth() { return *m_auth; }
    const AuthClient& auth() const { return *m_auth; }

    QueryBuilder from(const QString& table) { return QueryBuilder(this, table); }
    RpcCall rpc(const QString& function, const QJsonObject& params = {})
    {
        return RpcCall(this, function, params);
    }
    // Parameters already written as one JSON object's text (to keep number kinds exactly as written).
    RpcCall rpcWithJsonText(const QString& function, QByteArray paramsJson)
    {
        return RpcCall(this, function, std::move(paramsJson));
    }
    FunctionsClient functions() { return FunctionsClient(this); }
    StorageClient storage() { return StorageClient(this); }

    // Sends one request with the key and the bearer token of the current session (the key when signed
    // out) and returns whatever HTTP status came back. A transport failure raises UrlLoadingError:
    // cannotConnectToHost, cannotFindHost, networkConnectionLost, timedOut, cancelled and so on.
    // With a session refresher set, an expired session is renewed first and an expired-token answer
    // is retried once after a renewal.
    QCoro::Task<HttpResponse> send(HttpRequest request);
    // The same without any renewal, for the authentication service's own calls.
    QCoro::Task<HttpResponse> sendOnce(HttpRequest request);
    // Not owned; clear it before the refresher goes away.
    void setSessionRefresher(SessionRefresher* refresher) { m_refresher = refresher; }

private:
    QUrl m_url;
    QString m_key;
    std::chrono::milliseconds m_timeout;
    qint64 m_maxAnswerBytes;
    HttpTransport& m_http;
    SystemClock m_systemClock;
    // Expires with the client; requests still waiting then end as cancelled.
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
    std::unique_ptr<SessionStore> m_sessionStore;
    AuthClient* m_auth;
    SessionRefresher* m_refresher = nullptr;
};

} // namespace tarnwick::backend
