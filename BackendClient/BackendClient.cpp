#include "BackendClient/BackendClient.h"

#include "BackendClient/BackendLog.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace tarnwick::backend {

Q_LOGGING_CATEGORY(lcBackend, "tarnwick.backend")

QByteArray HttpResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString encodePathSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

namespace {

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

// The URL-loading code of a failure below HTTP. Texts are fixed so no address or value reaches them.
UrlLoadingError transportError(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply::NetworkError;
    switch (error) {
    case E::ConnectionRefusedError:
    case E::ProxyConnectionRefusedError:
        return UrlLoadingError(
            UrlLoadingError::cannotConnectToHost, QStringLiteral("Could not connect to the server."));
    case E::RemoteHostClosedError:
    case E::ProxyConnectionClosedError:
    case E::TemporaryNetworkFailureError:
        return UrlLoadingError(
            UrlLoadingError::networkConnectionLost, QStringLiteral("The network connection was lost."));
    case E::HostNotFoundError:
    case E::ProxyNotFoundError:
        return UrlLoadingError(
            UrlLoadingError::cannotFindHost, QStringLiteral("The server could not be found."));
    case E::TimeoutError:
    case E::ProxyTimeoutError:
        return UrlLoadingError(UrlLoadingError::timedOut, QStringLiteral("The request timed out."));
    case E::OperationCanceledError:
        return UrlLoadingError(UrlLoadingError::cancelled, QStringLiteral("The request was cancelled."));
    case E::SslHandshakeFailedError:
        return UrlLoadingError(UrlLoadingError::secureConnectionFailed,
            QStringLiteral("A secure connection could not be made."));
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
        return UrlLoadingError(UrlLoadingError::notConnectedToInternet,
            QStringLiteral("The computer is not connected to the internet."));
    case E::TooManyRedirectsError:
        return UrlLoadingError(UrlLoadingError::httpTooManyRedirects, QStringLiteral("Too many redirects."));
    case E::ProxyAuthenticationRequiredError:
        return UrlLoadingError(UrlLoadingError::userAuthenticationRequired,
            QStringLiteral("The proxy requires authentication."));
    case E::ProtocolUnknownError:
        return UrlLoadingError(
            UrlLoadingError::unsupportedURL, QStringLiteral("The address is not supported."));
    case E::InsecureRedirectError:
    case E::ProtocolInvalidOperationError:
    case E::ProtocolFailure:
        return UrlLoadingError(
            UrlLoadingError::badServerResponse, QStringLiteral("The server's reply was not valid."));
    default:
        return UrlLoadingError(UrlLoadingError::unknown, QStringLiteral("The request failed."));
    }
}

// Connection and proxy failures are numbered below 200; the rest come with an HTTP status when the
// server did answer (Qt reports some 4xx statuses as protocol errors).
bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return code >= 1 && code < 200;
}

// Paths past the resource name may carry personal values (file names); logs keep the resource only.
QString loggablePath(const QString& path)
{
    const QStringList segments = path.split(u'/');
    return segments.mid(0, 5).join(u'/');
}

struct ReplyDeleter
{
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

} // namespace

BackendClient::BackendClient(QUrl url, QString key, BackendClientOptions options, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_key(std::move(key))
    , m_timeout(options.timeout)
    , m_network(options.network)
    , m_sessionStore(
          options.sessionStore ? std::move(options.sessionStore) : std::make_unique<MemorySessionStore>())
    , m_auth(new AuthClient(*m_sessionStore, options.clock ? *options.clock : m_systemClock, this))
{
    if (!m_network) {
        m_ownNetwork = std::make_unique<QNetworkAccessManager>();
        m_network = m_ownNetwork.get();
    }
}

BackendClient::~BackendClient() = default;

namespace {

// The REST layer's and the authentication service's answers to an access token that has run out.
bool isExpiredTokenAnswer(const HttpResponse& response)
{
    if (response.status != 401 && response.status != 403)
        return false;
    const QJsonObject object = QJsonDocument::fromJson(response.body).object();
    const QString code = object.value(QStringLiteral("error_code")).isString()
        ? object.value(QStringLiteral("error_code")).toString()
        : object.value(QStringLiteral("code")).toString();
    if (code == QLatin1String("PGRST301") || code == QLatin1String("PGRST303")
        || code == QLatin1String("bad_jwt"))
        return true;
    const QString message = object.value(QStringLiteral("message")).toString() + u' '
        + object.value(QStringLiteral("msg")).toString();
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
    const auto session = m_auth->currentSession();
    HttpResponse response = co_await sendOnce(request);
    if (self && session && self->m_refresher && isExpiredTokenAnswer(response)) {
        const bool renewed = co_await self->m_refresher->refreshAfterRejection(session->accessToken);
        if (renewed && self)
            response = co_await self->sendOnce(std::move(request));
    }
    co_return response;
}

QCoro::Task<HttpResponse> BackendClient::sendOnce(HttpRequest request)
{
    QUrl url = m_url;
    QString basePath = url.path(QUrl::FullyEncoded);
    while (basePath.endsWith(u'/'))
        basePath.chop(1);
    url.setPath(basePath + request.path, QUrl::TolerantMode);
    url.setQuery(request.query.isEmpty() ? QString() : encodeQuery(request.query), QUrl::TolerantMode);
    url.setFragment(QString());

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const auto session = m_auth->currentSession();
    const QString bearer = session ? session->accessToken : m_key;
    networkRequest.setRawHeader("apikey", m_key.toUtf8());
    networkRequest.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    QNetworkReply* rawReply = nullptr;
    if (request.method == "GET")
        rawReply = m_network->get(networkRequest);
    else if (request.method == "HEAD")
        rawReply = m_network->head(networkRequest);
    else
        rawReply = m_network->sendCustomRequest(networkRequest, request.method, request.body);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(rawReply);

    // Our own timer rather than the transfer timeout, so a timeout is told apart from a cancellation.
    auto timedOut = std::make_shared<bool>(false);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, rawReply, [rawReply, timedOut] {
        *timedOut = true;
        rawReply->abort();
    });
    timer.start(m_timeout);
    if (!rawReply->isFinished())
        co_await qCoro(rawReply).waitForFinished();
    timer.stop();

    const QString method = QString::fromLatin1(request.method);
    const QString logPath = loggablePath(request.path);
    if (*timedOut) {
        qCInfo(lcBackend).noquote() << method << logPath << "timed out";
        throw UrlLoadingError(UrlLoadingError::timedOut, QStringLiteral("The request timed out."));
    }
    const QVariant status = rawReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isConnectionFailure(rawReply->error()) || !status.isValid()) {
        const UrlLoadingError error = rawReply->error() == QNetworkReply::NoError
            ? UrlLoadingError(
                UrlLoadingError::badServerResponse, QStringLiteral("The server's reply was not valid."))
            : transportError(rawReply->error());
        qCInfo(lcBackend).noquote() << method << logPath << "failed with URL-loading code" << error.code();
        throw error;
    }

    HttpResponse response;
    response.status = status.toInt();
    for (const auto& pair : rawReply->rawHeaderPairs())
        response.headers.append({ pair.first, pair.second });
    response.body = rawReply->readAll();
    if (!response.isSuccess())
        qCInfo(lcBackend).noquote() << method << logPath << "answered HTTP" << response.status;
    co_return response;
}

} // namespace tarnwick::backend
