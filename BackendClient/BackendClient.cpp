/*
 * Sends the backend's HTTP requests and turns transport failures into URL-loading errors. A
 * request enters at send(), which renews the session where needed, and goes through sendOnce(),
 * which builds the address and headers and waits on AnswerAwaiter for the transport's answer. A
 * failing HTTP status is returned as a normal response, so callers must check it. The client may
 * be destroyed during a wait, so code after one checks a guarded pointer or keeps to the
 * coroutine's own values.
 */
#include "BackendClient/BackendClient.h"

#include "BackendClient/BackendLog.h"
#include "BackendClient/NetworkHttpTransport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <coroutine>

namespace tarnwick::backend {

Q_LOGGING_CATEGORY(lcBackend, "tarnwick.backend")

QByteArray HttpResponse::header(const QByteArray& name) const
{
    // The first match wins, whatever its letter case. A missing header and one with an empty value
    // both come back empty.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Encodes the slash too, so a name cannot split into two segments: "a/b" becomes "a%2Fb".
QString encodePathSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

namespace {

// Encodes keys and values separately, so their own separators cannot break the query: key "a b"
// with value "1&2" gives "a%20b=1%262".
QString encodeQuery(const QueryItems& items)
{
    QString query;
    for (const auto& [key, value] : items) {
        if (!query.isEmpty())
            query += u'&';
        query += QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'='
            + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return query;
}

// The URL-loading code of a failure. Texts are fixed so no address or value reaches them.
UrlLoadingError transportError(HttpFailure failure)
{
    switch (failure) {
    case HttpFailure::connectionRefused:
        return UrlLoadingError(
            UrlLoadingError::cannotConnectToHost, QStringLiteral("Could not connect to the server."));
    case HttpFailure::connectionLost:
        return UrlLoadingError(
            UrlLoadingError::networkConnectionLost, QStringLiteral("The network connection was lost."));
    case HttpFailure::hostNotFound:
        return UrlLoadingError(
            UrlLoadingError::cannotFindHost, QStringLiteral("The server could not be found."));
    case HttpFailure::timedOut:
        return UrlLoadingError(UrlLoadingError::timedOut, QStringLiteral("The request timed out."));
    case HttpFailure::cancelled:
        return UrlLoadingError(UrlLoadingError::cancelled, QStringLiteral("The request was cancelled."));
    case HttpFailure::secureConnectionFailed:
        return UrlLoadingError(UrlLoadingError::secureConnectionFailed,
            QStringLiteral("A secure connection could not be made."));
    case HttpFailure::notConnected:
        return UrlLoadingError(UrlLoadingError::notConnectedToInternet,
            QStringLiteral("The computer is not connected to the internet."));
    case HttpFailure::tooManyRedirects:
        return UrlLoadingError(UrlLoadingError::httpTooManyRedirects, QStringLiteral("Too many redirects."));
    case HttpFailure::proxyAuthenticationRequired:
        return UrlLoadingError(UrlLoadingError::userAuthenticationRequired,
            QStringLiteral("The proxy requires authentication."));
    case HttpFailure::unsupportedProtocol:
        return UrlLoadingError(
            UrlLoadingError::unsupportedURL, QStringLiteral("The address is not supported."));
    case HttpFailure::none: // no failure, yet no status either
    case HttpFailure::insecureRedirect:
    case HttpFailure::protocolFailure:
        return UrlLoadingError(
            UrlLoadingError::badServerResponse, QStringLiteral("The server's reply was not valid."));
    case HttpFailure::tooLarge:
    case HttpFailure::otherConnectionFailure:
    case HttpFailure::serverError:
        break;
    }
    return UrlLoadingError(UrlLoadingError::unknown, QStringLiteral("The request failed."));
}

// Paths past the resource name may carry personal values (file names); logs keep the resource only.
QString loggablePath(const QString& path)
{
    // The leading slash yields an empty first segment that counts towards the five:
    // "/storage/v1/object/photos/me.png" is logged as "/storage/v1/object/photos", while
    // "/rest/v1/items" stays whole.
    const QStringList segments = path.split(u'/');
    return segments.mid(0, 5).join(u'/');
}

// Waits for one exchange's answer. The exchange lives in the coroutine's frame: a frame that is
// destroyed gives its exchange up. A request whose client is destroyed meanwhile ends as cancelled,
// whatever the answer, as one does whose client goes while its session is renewed.
class AnswerAwaiter
{
public:
    AnswerAwaiter(HttpTransport& http, HttpCall call, std::weak_ptr<const int> client)
        : m_http(http)
        , m_call(std::move(call))
        , m_client(std::move(client))
    { }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The callback keeps a pointer to this awaiter, which stays in place because the
        // coroutine's frame is suspended. The transport must call back only after start() has
        // returned: resuming earlier could end the awaiter before m_exchange is assigned.
        m_exchange = m_http.start(std::move(m_call), [this, waiting](HttpAnswer answer) {
            if (m_client.expired())
                answer = HttpAnswer { .failure = HttpFailure::cancelled };
            m_answer = std::move(answer);
            waiting.resume();
        });
    }
    HttpAnswer await_resume() { return std::move(m_answer); }

private:
    HttpTransport& m_http;
    HttpCall m_call;
    std::weak_ptr<const int> m_client;
    std::unique_ptr<HttpExchange> m_exchange;
    HttpAnswer m_answer;
};

} // namespace

// Members are built in the order the class declares them, not the order written here. The session
// store and system clock must stay declared before m_auth, which is given references to them. A
// transport or clock passed in the options must outlive the client.
BackendClient::BackendClient(QUrl url, QString key, BackendClientOptions options, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_key(std::move(key))
    , m_timeout(options.timeout)
    , m_maxAnswerBytes(options.maxAnswerBytes)
    , m_http(options.http ? *options.http : NetworkHttpTransport::program())
    , m_sessionStore(
          options.sessionStore ? std::move(options.sessionStore) : std::make_unique<MemorySessionStore>())
    , m_auth(new AuthClient(*m_sessionStore, options.clock ? *options.clock : m_systemClock, this))
{ }

BackendClient::~BackendClient() = default;

namespace {

// The REST layer's and the authentication service's answers to an access token that has run out.
bool isExpiredTokenAnswer(const HttpResponse& response)
{
    if (response.status != 401 && response.status != 403)
        return false;
    // A body that is not a JSON object gives an empty object here, so the lookups below find
    // nothing and the answer does not count as expired.
    const QJsonObject object = QJsonDocument::fromJson(response.body).object();
    // "error_code" goes first because "code" may hold a number, which toString() turns into empty
    // text: {"code":401,"error_code":"bad_jwt"} yields "bad_jwt".
    const QString code = object.value(QStringLiteral("error_code")).isString()
        ? object.value(QStringLiteral("error_code")).toString()
        : object.value(QStringLiteral("code")).toString();
    if (code == QLatin1String("PGRST301") || code == QLatin1String("PGRST303")
        || code == QLatin1String("bad_jwt"))
        return true;
    const QString message = object.value(QStringLiteral("message")).toString() + u' '
        + object.value(QStringLiteral("msg")).toString();
    // Wording alone is enough only for a 401. A 403 saying "Link expired" needs one of the codes
    // above, or it is returned without a renewal.
    return response.status == 401 && message.contains(QLatin1String("expired"), Qt::CaseInsensitive);
}

} // namespace

QCoro::Task<HttpResponse> BackendClient::send(HttpRequest request)
{
    QPointer<BackendClient> self(this);
    if (m_refresher)
        co_await m_refresher->refreshBeforeRequest();
    if (!self)
        throw UrlLoadingError(UrlLoadingError::cancelled, QStringLiteral("The request was cancelled."));
    // Read after the renewal, so it holds the token this request is sent with. That token is
    // handed to the refresher if the server rejects it, even if the current session has changed by
    // then.
    const auto session = m_auth->currentSession();
    // Passes a copy, because the request may be needed again for the second attempt.
    HttpResponse response = co_await sendOnce(request);
    // Without a session the bearer was the key, which a renewal cannot change, so that answer is
    // returned as it is.
    if (self && session && self->m_refresher && isExpiredTokenAnswer(response)) {
        const bool renewed = co_await self->m_refresher->refreshAfterRejection(session->accessToken);
        // The second answer is not examined for expiry, so one call sends the request at most
        // twice. When the renewal fails, the first answer stands.
        if (renewed && self)
            response = co_await self->sendOnce(std::move(request));
    }
    co_return response;
}

QCoro::Task<HttpResponse> BackendClient::sendOnce(HttpRequest request)
{
    QUrl url = m_url;
    QString basePath = url.path(QUrl::FullyEncoded);
    // Request paths bring their own leading slash: base "/api/" and "/rest/v1/items" join as
    // "/api/rest/v1/items", without a double slash.
    while (basePath.endsWith(u'/'))
        basePath.chop(1);
    // Tolerant mode leaves existing escapes alone. The default decoded mode would take the percent
    // sign literally and turn "%2F" into "%252F".
    url.setPath(basePath + request.path, QUrl::TolerantMode);
    // A null string removes the query together with its question mark; an empty but non-null one
    // would leave a bare "?".
    url.setQuery(request.query.isEmpty() ? QString() : encodeQuery(request.query), QUrl::TolerantMode);
    url.setFragment(QString());

    HttpCall call;
    call.method = request.method;
    call.url = url;
    call.body = request.body;
    call.timeout = m_timeout;
    call.maxBodyBytes = m_maxAnswerBytes;
    // Read for each attempt, so a retry after a renewal carries the new token.
    const auto session = m_auth->currentSession();
    const QString bearer = session ? session->accessToken : m_key;
    call.headers.append({ "apikey", m_key.toUtf8() });
    call.headers.append({ "Authorization", "Bearer " + bearer.toUtf8() });
    call.headers.append(request.headers);

    HttpAnswer answer = co_await AnswerAwaiter(m_http, std::move(call), m_lifetime);

    // The client may be gone from here on, so the rest uses only locals and the request parameter,
    // not members.
    const QString method = QString::fromLatin1(request.method);
    const QString logPath = loggablePath(request.path);
    if (answer.failure == HttpFailure::timedOut) {
        qCInfo(lcBackend).noquote() << method << logPath << "timed out";
        throw UrlLoadingError(UrlLoadingError::timedOut, QStringLiteral("The request timed out."));
    }
    // Status 0 without a reported failure means no HTTP answer came; transportError() then gives
    // badServerResponse.
    if (isConnectionFailure(answer.failure) || answer.status == 0) {
        const UrlLoadingError error = transportError(answer.failure);
        qCInfo(lcBackend).noquote() << method << logPath << "failed with URL-loading code" << error.code();
        throw error;
    }

    HttpResponse response;
    response.status = answer.status;
    response.headers = std::move(answer.headers);
    response.body = std::move(answer.body);
    if (!response.isSuccess())
        qCInfo(lcBackend).noquote() << method << logPath << "answered HTTP" << response.status;
    co_return response;
}

} // namespace tarnwick::backend
