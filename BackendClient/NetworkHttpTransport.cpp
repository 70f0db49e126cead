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

class NetworkExchange final : public HttpExchange
{
public:
    NetworkExchange(QNetworkAccessManager& network, HttpCall call, HttpTransport::Done done)
        : m_done(std::move(done))
        , m_stallTimeoutSet(call.stallTimeout.count() > 0)
    {
        QNetworkRequest request(call.url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
            call.redirects == HttpRedirects::returned ? QNetworkRequest::ManualRedirectPolicy
                                                      : QNetworkRequest::NoLessSafeRedirectPolicy);
        if (m_stallTimeoutSet)
            request.setTransferTimeout(int(call.stallTimeout.count()));
        for (const auto& [name, value] : call.headers)
            request.setRawHeader(name, value);
        if (call.method == "GET")
            m_reply = network.get(request);
        else if (call.method == "HEAD")
            m_reply = network.head(request);
        else
            m_reply = network.sendCustomRequest(request, call.method, call.body);

        // Every connection has m_context for its receiver, so an exchange given up hears nothing more.
        QNetworkReply* reply = m_reply;
        if (const qint64 limit = call.maxBodyBytes; limit >= 0) {
            QObject::connect(reply, &QNetworkReply::downloadProgress, &m_context,
                [this, limit](qint64 received, qint64 total) {
                    if (received > limit || total > limit)
                        stop(Stop::tooLarge);
                });
        }
        QObject::connect(reply, &QNetworkReply::finished, &m_context, [this] { finish(); });
        if (call.timeout.count() > 0) {
            m_deadline.setSingleShot(true);
            QObject::connect(&m_deadline, &QTimer::timeout, &m_context, [this] { stop(Stop::deadline); });
            m_deadline.start(call.timeout);
        }
        if (reply->isFinished())
            QMetaObject::invokeMethod(
                &m_context, [this] { finish(); }, Qt::QueuedConnection);
    }

    ~NetworkExchange() override
    {
        m_deadline.stop();
        if (!m_reply)
            return; // its manager went first
        m_reply->disconnect(&m_context);
        if (!m_reply->isFinished())
            m_reply->abort();
        // Later: this may run inside one of the reply's own signals.
        m_reply->deleteLater();
    }

private:
    enum class Stop
    {
        none,
        deadline,
        tooLarge,
    };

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
        m_deadline.stop();
        HttpAnswer answer;
        switch (m_stop) {
        case Stop::none:
            answer.failure = failureOf(m_reply->error(), m_stallTimeoutSet);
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
        if (!isConnectionFailure(answer.failure)) {
            for (const auto& pair : m_reply->rawHeaderPairs())
                answer.headers.append({ pair.first, pair.second });
            answer.body = m_reply->readAll();
        }
        HttpTransport::Done done = std::move(m_done);
        m_done = nullptr;
        done(std::move(answer)); // may destroy this exchange
    }

    HttpTransport::Done m_done;
    bool m_stallTimeoutSet;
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
