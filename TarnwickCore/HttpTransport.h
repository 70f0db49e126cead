#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace tarnwick {

// HTTP as the program's code sees it: plain types and an interface, so that code on Qt Core alone (the
// image loader) can make requests. Its one implementation is BackendClient's NetworkHttpTransport, over
// Qt Network.

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

enum class HttpRedirects
{
    returned, // a redirect is the answer, as any other status
    // Followed, except from https to http; a hop to another origin (scheme, host or port) drops the
    // Authorization and apikey headers.
    followedUnlessLessSafe,
};

struct HttpCall
{
    QByteArray method = "GET";
    QUrl url;
    // Sent in order; a later header of a name replaces an earlier one.
    HttpHeaders headers;
    QByteArray body;
    HttpRedirects redirects = HttpRedirects::returned;
    // The whole exchange fails with timedOut when it has not finished by then; zero: never.
    std::chrono::milliseconds timeout { 0 };
    // It fails with timedOut when nothing arrives for that long; zero: never.
    std::chrono::milliseconds stallTimeout { 0 };
    // A body longer than this (or announced so) is given up with tooLarge, not buffered; negative: any.
    qint64 maxBodyBytes = -1;
};

// Why an exchange gave no usable answer.
enum class HttpFailure
{
    none,
    // No answer: the connection did not come about or broke off.
    connectionRefused, // also by a proxy
    connectionLost, // closed by the other side, or a passing failure of the network
    hostNotFound, // also the proxy
    timedOut,
    cancelled,
    secureConnectionFailed,
    notConnected, // no network to use
    tooManyRedirects,
    insecureRedirect,
    proxyAuthenticationRequired,
    otherConnectionFailure,
    tooLarge,
    // The server may have answered (see the status) in a way the transport counts as an error.
    unsupportedProtocol,
    protocolFailure,
    serverError,
};

// True when no answer came at all, so the status, headers and body mean nothing.
inline bool isConnectionFailure(HttpFailure failure)
{
    return failure != HttpFailure::none && failure < HttpFailure::unsupportedProtocol;
}

struct HttpAnswer
{
    HttpFailure failure = HttpFailure::none;
    int status = 0; // zero when no status came
    HttpHeaders headers;
    QByteArray body;
};

// One exchange under way. Destroying it gives the exchange up: nothing more is sent or received, and
// its answer is never delivered.
class HttpExchange
{
public:
    virtual ~HttpExchange() = default;
};

// Makes HTTP exchanges on the thread that made it.
class HttpTransport
{
public:
    // Called once with the answer, from the event loop (never from within start()); the exchange may be
    // destroyed inside the call.
    using Done = std::function<void(HttpAnswer)>;

    virtual ~HttpTransport() = default;
    virtual std::unique_ptr<HttpExchange> start(HttpCall call, Done done) = 0;
};

} // namespace tarnwick
