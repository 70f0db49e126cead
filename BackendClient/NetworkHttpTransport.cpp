#include "BackendClient/NetworkHttpTransport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace tarnwick::backend {
namespace {

HttpFailure failureOf(QNetworkReply::NetworkError error, bool stallTimeoutSet)
{
    using E = QNetworkReply::NetworkError;
    switch (error) {
    case E::NoError:
        return HttpFailure::none;
    case E::ConnectionRefusedError:
    case E::ProxyConnectionRefusedError:
        return HttpFailure::connectionRefused;
    case E::RemoteHostClosedError:
    case E::ProxyConnectionClosedError:
    case E::TemporaryNetworkFailureError:
        return HttpFailure::connectionLost;
    case E::HostNotFoundError:
    case E::ProxyNotFoundError:
        return HttpFailure::hostNotFound;
    case E::TimeoutError:
    case E::ProxyTimeoutError:
        return HttpFailure::timedOut;
    case E::OperationCanceledError:
        // Nothing here aborts a reply without saying why, but Qt's own transfer timeout does.
        return stallTimeoutSet ? HttpFailure::timedOut : HttpFailure::cancelled;
    case E::SslHandshakeFailedError:
        return HttpFailure::secureConnectionFailed;
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
        return HttpFailure::notConnected;
    case E::TooManyRedirectsError:
        return HttpFailure::tooManyRedirects;
    case E::InsecureRedirectError:
        return HttpFailure::insecureRedirect;
    case E::ProxyAuthenticationRequiredError:
        return HttpFailure::proxyAuthenticationRequired;
    case E::ProtocolUnknownError:
        return HttpFailure::unsupportedProtocol;
    case E::ProtocolInvalidOperationError:
    case E::ProtocolFailure:
        return HttpFailure::protocolFailure;
    default:
        // Qt numbers the failures of the connection and the proxy below 200; the rest come after an
        // answer (some 4xx and 5xx statuses, for one).
        return int(error) < 200 ? HttpFailure::otherConnectionFailure : HttpFailure::serverError;
    }
}

// Headers that prove who the caller is: they go only to the origin the caller addressed.
bool isCredential(const QByteArray& name)
{
    return name.compare("Authorization", Qt::CaseInsensitive) == 0
        || name.compare("apikey", Qt::CaseInsensitive) == 0;
}

bool isSameOrigin(const QUrl& a, const QUrl& b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort) == b.port(defaultPort);
}

class NetworkExchange final : public HttpExchange
{
public:
    NetworkExchange(QNetworkAccessManager& network, HttpCall call, HttpTransport::Done done)
        : m_network(network)
        , m_call(std::move(call))
        , m_done(std::move(done))
        , m_stallTimeoutSet(m_call.stallTimeout.count() > 0)
    {
        send(m_call.url);
        if (m_call.timeout.count() > 0) {
            m_deadline.setSingleShot(true);
            QObject::connect(&m_deadline, &QTimer::timeout, &m_context, [this] { stop(Stop::deadline); });
            m_deadline.start(m_call.timeout);
        }
    }

    ~NetworkExchange() override
    {
        m_deadline.stop();
        dropReply();
    }

private:
    enum class Stop
    {
        none,
        deadline,
        tooLarge,
    };

    void send(const QUrl& url)
    {
        m_url = url;
        QNetworkRequest request(url);
        // Redirects are followed here, not by Qt, which would carry the credentials to any origin.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (m_stallTimeoutSet)
            request.setTransferTimeout(int(m_call.stallTimeout.count()));
        for (const auto& [name, value] : m_call.headers)
            request.setRawHeader(name, value);
        if (m_call.method == "GET")
            m_reply = m_network.get(request);
        else if (m_call.method == "HEAD")
            m_reply = m_network.head(request);
        else
            m_reply = m_network.sendCustomRequest(request, m_call.method, m_call.body);

        // Every connection has m_context for its receiver, so an exchange given up hears nothing more.
        QNetworkReply* reply = m_reply;
        if (m_call.maxBodyBytes >= 0) {
            // What has arrived so far is all unread in the reply, so its size is the body's; the
            // announced length is judged before any of the body comes.
            QObject::connect(reply, &QNetworkReply::readyRead, &m_context, [this, reply] {
                if (reply->bytesAvailable() > m_call.maxBodyBytes)
                    stop(Stop::tooLarge);
            });
            QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, [this, reply] {
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                if (m_call.method != "HEAD" && length.isValid() && length.toLongLong() > m_call.maxBodyBytes)
                    stop(Stop::tooLarge);
            });
        }
        QObject::connect(reply, &QNetworkReply::finished, &m_context, [this] { finish(); });
        if (reply->isFinished())
            QMetaObject::invokeMethod(
                &m_context, [this] { finish(); }, Qt::QueuedConnection);
    }

    // Follows as Qt's own policy would (as many hops, never from https to http, http and https only),
    // except that a redirect to another origin drops the caller's credentials for good.
    HttpFailure follow(const QUrl& to)
    {
        if (m_redirectsLeft <= 0)
            return HttpFailure::tooManyRedirects;
        const QString scheme = to.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return HttpFailure::unsupportedProtocol;
        if (m_url.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"))
            return HttpFailure::insecureRedirect;
        --m_redirectsLeft;
        if (!isSameOrigin(m_url, to))
            m_call.headers.removeIf([](const auto& header) { return isCredential(header.first); });
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (((status == 301 || status == 302) && m_call.method == "POST")
            || (status == 303 && m_call.method != "HEAD" && m_call.method != "GET")) {
            // Asked again with GET, so without the body and what described it.
            m_call.method = "GET";
            m_call.body.clear();
            m_call.headers.removeIf([](const auto& header) {
                return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0
                    || header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
            });
        }
        dropReply();
        send(to);
        return HttpFailure::none;
    }

    void dropReply()
    {
        if (!m_reply)
            return; // its manager went first
        m_reply->disconnect(&m_context);
        if (!m_reply->isFinished())
            m_reply->abort();
        // Later: this may run inside one of the reply's own signals.
        m_reply->deleteLater();
        m_reply = nullptr;
    }

    void stop(Stop why)
    {
        if (m_stop != Stop::none || !m_reply)
            return;
        m_stop = why;
        m_reply->abort(); // finishes at once
    }

    void finish()
    {
        if (!m_done || !m_reply)
            return;
        HttpFailure redirectFailure = HttpFailure::none;
        if (m_stop == Stop::none && m_call.redirects == HttpRedirects::followedUnlessLessSafe
            && m_reply->error() == QNetworkReply::NoError) {
            const QVariant target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
            if (target.isValid()) {
                redirectFailure = follow(m_url.resolved(target.toUrl()));
                if (redirectFailure == HttpFailure::none)
                    return; // asked again
            }
        }
        m_deadline.stop();
        HttpAnswer answer;
        switch (m_stop) {
        case Stop::none:
            answer.failure = redirectFailure != HttpFailure::none
                ? redirectFailure
                : failureOf(m_reply->error(), m_stallTimeoutSet);
            break;
        case Stop::deadline:
            answer.failure = HttpFailure::timedOut;
            break;
        case Stop::tooLarge:
            answer.failure = HttpFailure::tooLarge;
            break;
        }
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            answer.status = status.toInt();
        if (!isConnectionFailure(answer.failure) && redirectFailure == HttpFailure::none) {
            for (const auto& pair : m_reply->rawHeaderPairs())
                answer.headers.append({ pair.first, pair.second });
            answer.body = m_reply->readAll();
        }
        HttpTransport::Done done = std::move(m_done);
        m_done = nullptr;
        done(std::move(answer)); // may destroy this exchange
    }

    QNetworkAccessManager& m_network;
    HttpCall m_call;
    HttpTransport::Done m_done;
    bool m_stallTimeoutSet;
    int m_redirectsLeft = QNetworkRequest().maximumRedirectsAllowed();
    QUrl m_url; // where the current request goes
    QPointer<QNetworkReply> m_reply;
    QObject m_context;
    QTimer m_deadline;
    Stop m_stop = Stop::none;
};

} // namespace

NetworkHttpTransport& NetworkHttpTransport::program()
{
    static NetworkHttpTransport transport;
    return transport;
}

NetworkHttpTransport::NetworkHttpTransport(Proxy proxy)
    : m_proxy(proxy)
{ }

NetworkHttpTransport::~NetworkHttpTransport()
{
    delete m_network.data();
}

std::unique_ptr<HttpExchange> NetworkHttpTransport::start(HttpCall call, Done done)
{
    if (!m_made) {
        m_made = true;
        m_network = new QNetworkAccessManager(QCoreApplication::instance());
        if (m_proxy == Proxy::none)
            m_network->setProxy(QNetworkProxy::NoProxy);
    }
    // Past the application's end nothing is sent, and no answer comes.
    if (!m_network)
        return std::make_unique<HttpExchange>();
    return std::make_unique<NetworkExchange>(*m_network, std::move(call), std::move(done));
}

} // namespace tarnwick::backend
