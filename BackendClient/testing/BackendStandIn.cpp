/*
 * Runs a scripted HTTP server on the loopback address for tests, and builds clients and sessions
 * to use with it. A test queues expectations through chained setters; each incoming request is
 * recorded, compared with the freely allowed ones first, and otherwise takes the front of the
 * ordered queue. A match sends the scripted reply or holds it back, while a difference fails the
 * test and answers 500. Expectations must be queued before their request is handled, and clients
 * made here borrow a transport that the server object owns, so they must not use it after that
 * object is gone.
 */
#include "BackendClient/testing/BackendStandIn.h"

#include "TarnwickCore/Json.h"
#include "TestSupport/TestSupport.h"

#include <QBuffer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrlQuery>
#include <algorithm>
#include <gtest/gtest.h>

namespace tarnwick::backend::testing {
namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
}

// Gives the first match when a name occurs more than once. An absent header and one with an empty
// value both give an empty result, so callers that must tell them apart ask hasHeader() first.
QByteArray headerIn(const HeaderList& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool hasHeader(const HeaderList& headers, const QByteArray& name)
{
    return std::any_of(headers.begin(), headers.end(),
        [&name](const auto& pair) { return pair.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Works on its own copy and orders by key, then value, so repeated keys compare the same whatever
// order they came in.
QueryItems sorted(QueryItems items)
{
    std::sort(items.begin(), items.end());
    return items;
}

QString queryText(const QueryItems& items)
{
    QStringList parts;
    for (const auto& [key, value] : items)
        parts << key + u'=' + value;
    return parts.join(QStringLiteral(" & "));
}

QByteArray jsonBytes(const QJsonValue& value)
{
    // A QJsonDocument holds only an array or an object, so a bare value is wrapped in an array and
    // the outer brackets are cut off again: 5 becomes "[5]", then "5".
    const QJsonDocument wrapped(QJsonArray { value });
    QByteArray text = wrapped.toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

} // namespace

Expectation::Expectation(QByteArray method, QString path)
    : m_method(std::move(method))
    , m_path(std::move(path))
{ }

Expectation& Expectation::query(QueryItems items)
{
    m_query = std::move(items);
    return *this;
}

Expectation& Expectation::header(const QByteArray& name, const QByteArray& value)
{
    // Adds to the headers already required, including those copied in by expect() or allow(),
    // whereas query() replaces what was set before. Asking for one name with two different values
    // cannot be met, because the comparison reads just the first header of that name.
    m_headers.append({ name, value });
    return *this;
}

Expectation& Expectation::withoutHeader(const QByteArray& name)
{
    m_absentHeaders.append(name);
    return *this;
}

Expectation& Expectation::json(const QJsonValue& body)
{
    m_jsonBody = body;
    return *this;
}

Expectation& Expectation::rawBody(const QByteArray& body)
{
    m_rawBody = body;
    return *this;
}

Expectation& Expectation::anyBody()
{
    // Takes precedence over json() and rawBody(), whatever the order of the calls.
    m_anyBody = true;
    return *this;
}

Expectation& Expectation::respond(int status, const QJsonValue& body, HeaderList headers)
{
    // Appended after the caller's own headers, which are kept.
    headers.emplaceBack("Content-Type", "application/json");
    return respondRaw(status, jsonBytes(body), std::move(headers));
}

Expectation& Expectation::respondRaw(int status, const QByteArray& body, HeaderList headers)
{
    m_status = status;
    m_replyBody = body;
    m_replyHeaders = std::move(headers);
    return *this;
}

Expectation& Expectation::respondError(int status, const QString& code, const QString& message,
    std::optional<QString> details, std::optional<QString> hint)
{
    // An absent detail or hint is sent as JSON null, so the four fields are present in each error
    // record.
    return respond(status,
        QJsonObject {
            { QStringLiteral("code"), code },
            { QStringLiteral("message"), message },
            { QStringLiteral("details"), details ? QJsonValue(*details) : QJsonValue() },
            { QStringLiteral("hint"), hint ? QJsonValue(*hint) : QJsonValue() },
        });
}

Expectation& Expectation::respondAuthError(int status, const QString& errorCode, const QString& message)
{
    // Here "code" is the numeric status and the textual code goes in "error_code"; respondError()
    // puts its textual code in "code".
    return respond(status,
        QJsonObject {
            { QStringLiteral("code"), status },
            { QStringLiteral("error_code"), errorCode },
            { QStringLiteral("msg"), message },
        });
}

Expectation& Expectation::hold()
{
    m_hold = true;
    return *this;
}

QStringList Expectation::mismatches(const QByteArray& method, const QString& path, const QueryItems& query,
    const HeaderList& headers, const QByteArray& body) const
{
    // Collects each difference instead of stopping at the first, so that one failure message shows
    // the whole disagreement.
    QStringList problems;
    if (method != m_method)
        problems << QStringLiteral("method ") + QString::fromLatin1(method);
    if (path != m_path)
        problems << QStringLiteral("path ") + path;
    if (sorted(query) != sorted(m_query))
        problems << QStringLiteral("query [") + queryText(sorted(query)) + QStringLiteral("], expected [")
                + queryText(sorted(m_query)) + u']';
    // Only the listed headers are looked at; others that the client's HTTP stack adds are ignored.
    for (const auto& [name, value] : m_headers) {
        if (!hasHeader(headers, name))
            problems << QStringLiteral("missing header ") + QString::fromLatin1(name);
        else if (headerIn(headers, name) != value)
            problems << QStringLiteral("header ") + QString::fromLatin1(name) + QStringLiteral(": ")
                    + QString::fromUtf8(headerIn(headers, name)) + QStringLiteral(", expected ")
                    + QString::fromUtf8(value);
    }
    for (const auto& name : m_absentHeaders) {
        if (hasHeader(headers, name))
            problems << QStringLiteral("unexpected header ") + QString::fromLatin1(name);
    }
    // The first setting that applies decides: any body, then JSON, then raw bytes, and with none
    // of them the body must be empty. The empty branch is what accepts any body.
    if (m_anyBody) {
    } else if (m_jsonBody) {
        // Comparing parsed values leaves spacing and the order of object keys out of it. A body
        // that does not parse counts as a difference.
        const auto parsed = parseJsonValue(body);
        if (!parsed || *parsed != *m_jsonBody)
            problems << QStringLiteral("body ") + QString::fromUtf8(body) + QStringLiteral(", expected ")
                    + QString::fromUtf8(jsonBytes(*m_jsonBody));
    } else if (m_rawBody) {
        if (body != *m_rawBody)
            problems << QStringLiteral("body ") + QString::fromUtf8(body);
    } else if (!body.isEmpty()) {
        problems << QStringLiteral("unexpected body ") + QString::fromUtf8(body);
    }
    return problems;
}

QString Expectation::describe() const
{
    return QString::fromLatin1(m_method) + u' ' + m_path;
}

QByteArray ReceivedRequest::header(const QByteArray& name) const
{
    return headerIn(headers, name);
}

BackendStandIn::BackendStandIn()
{
    m_port = listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        ADD_FAILURE() << "The backend stand-in could not listen on the loopback address";
    // Stored as a common header, so that expect() and allow() copy it into each expectation they
    // create.
    m_everyRequest.emplaceBack("apikey", key);
}

BackendStandIn::~BackendStandIn()
{
    // Only the ordered queue is checked, since allowed requests may stay away. A request that did
    // not match has already left the queue and is not reported a second time here.
    for (const auto& expectation : m_expectations)
        ADD_FAILURE() << "Expected request never arrived: " << expectation.describe().toStdString();
}

std::shared_ptr<BackendClient> BackendStandIn::makeClient(std::chrono::milliseconds timeout)
{
    if (!m_http)
        m_http = std::make_unique<NetworkHttpTransport>(NetworkHttpTransport::Proxy::none);
    BackendClientOptions options;
    options.timeout = timeout;
    options.http = m_http.get();
    options.sessionStore = std::make_unique<MemorySessionStore>();
    return std::make_shared<BackendClient>(url(), QString::fromLatin1(key), std::move(options));
}

QUrl closedLoopbackAddress()
{
    // Listening on port 0 finds a free port. The port number is copied into the address before
    // this local server is destroyed, and its destruction is what closes the port.
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "no free loopback port";
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(closed.serverPort());
    return url;
}

std::shared_ptr<BackendClient> makeUnreachableClient(std::chrono::milliseconds timeout)
{
    const QUrl url = closedLoopbackAddress();

    // The transport goes with the client, as one of its children.
    struct OwnedTransport : QObject
    {
        NetworkHttpTransport http { NetworkHttpTransport::Proxy::none };
    };
    // The client's options need the transport's address, so it is created first and can be given
    // its parent only once the client exists.
    auto* owned = new OwnedTransport;
    BackendClientOptions options;
    options.timeout = timeout;
    options.http = &owned->http;
    auto client
        = std::make_shared<BackendClient>(url, QString::fromLatin1(BackendStandIn::key), std::move(options));
    // A QObject deletes its children in its base destructor, after the members of the derived
    // class are gone, so the transport outlasts the client's own members.
    owned->setParent(client.get());
    return client;
}

AuthSession testSession(const QUuid& userId, const QString& accessToken, bool expired)
{
    AuthSession session;
    session.accessToken = accessToken;
    session.refreshToken = QStringLiteral("refresh-token-1");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One hour to either side of the system clock, not of a test's manual clock. Code that runs on
    // a manual clock should build its session from sessionReply() with a time of its own.
    session.expiresAt = expired ? now.addSecs(-3600) : now.addSecs(3600);
    session.user = AuthUser::fromJson(QJsonObject {
        { QStringLiteral("id"), userId.toString(QUuid::WithoutBraces) },
        { QStringLiteral("email"), QStringLiteral("someone@example.com") },
    });
    return session;
}

QJsonObject sessionReply(const QUuid& userId, const QString& accessToken, const QString& refreshToken,
    const QDateTime& expiresAt, const QJsonObject& user)
{
    // The id is written over any that the caller supplied, while an email is filled in only when
    // the caller gave none.
    QJsonObject userObject = user;
    userObject.insert(QStringLiteral("id"), userId.toString(QUuid::WithoutBraces));
    if (!userObject.contains(QStringLiteral("email")))
        userObject.insert(QStringLiteral("email"), QStringLiteral("someone@example.com"));
    return QJsonObject {
        { QStringLiteral("access_token"), accessToken },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("token_type"), QStringLiteral("bearer") },
        { QStringLiteral("expires_in"), 3600 },
        { QStringLiteral("expires_at"), expiresAt.toSecsSinceEpoch() },
        { QStringLiteral("user"), userObject },
    };
}

void signIn(BackendClient& client, const QUuid& userId, const QString& accessToken, bool expired)
{
    // Puts the session into the client directly, so no sign-in request has to be expected.
    tarnwick::test::run(client.auth().setSession(testSession(userId, accessToken, expired)));
}

QUrl BackendStandIn::url() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

Expectation& BackendStandIn::expect(const QByteArray& method, const QString& path)
{
    // Appending to a deque leaves references to its elements valid, so a returned expectation can
    // still be adjusted after others are added. It ends when its request takes it off the queue.
    m_expectations.emplace_back(method, path);
    Expectation& expectation = m_expectations.back();
    for (const auto& [name, value] : m_everyRequest)
        expectation.header(name, value);
    return expectation;
}

Expectation& BackendStandIn::allow(const QByteArray& method, const QString& path)
{
    m_allowed.emplace_back(method, path);
    Expectation& expectation = m_allowed.back();
    for (const auto& [name, value] : m_everyRequest)
        expectation.header(name, value);
    return expectation;
}

void BackendStandIn::requireOnEveryRequest(const QByteArray& name, const QByteArray& value)
{
    // Affects only expectations created after this call, because the headers are copied when each
    // one is made.
    m_everyRequest.append({ name, value });
}

bool BackendStandIn::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    ReceivedRequest received;
    received.method = methodName(request.method());
    // Path and query are decoded, so tests write expectations as plain text: a request for
    // "/a%20b" is compared as "/a b".
    received.path = request.url().path(QUrl::FullyDecoded);
    for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded))
        received.query.append({ key, value });
    for (const auto& [name, value] : request.headers())
        received.headers.append({ name, value });
    received.body = request.body();
    // Recorded before any matching, so received() also shows requests that were refused or held.
    m_received.push_back(received);

    QHttpServerResponder responder = makeResponder(request, socket);
    // Allowed requests are tried first and are not used up. One that also fits the front of the
    // queue is answered here and leaves that expectation pending.
    for (const Expectation& allowed : m_allowed) {
        if (allowed
                .mismatches(received.method, received.path, received.query, received.headers, received.body)
                .isEmpty()) {
            reply(allowed, received, responder);
            return true;
        }
    }
    if (m_expectations.empty()) {
        ADD_FAILURE() << "Unexpected request: " << received.method.toStdString() << ' '
                      << received.path.toStdString() << " ? " << queryText(received.query).toStdString();
        responder.write(QByteArray(R"({"message":"unexpected request"})"), "application/json",
            QHttpServerResponder::StatusCode::InternalServerError);
        return true;
    }
    // Copied because pop_front() destroys the original. It leaves the queue even when the request
    // differs, so the next request is compared with the next expectation.
    const Expectation expectation = m_expectations.front();
    m_expectations.pop_front();
    const QStringList problems = expectation.mismatches(
        received.method, received.path, received.query, received.headers, received.body);
    if (!problems.isEmpty()) {
        ADD_FAILURE() << "Request does not match " << expectation.describe().toStdString() << ":\n  "
                      << problems.join(QStringLiteral("\n  ")).toStdString();
        responder.write(QByteArray(R"({"message":"request did not match"})"), "application/json",
            QHttpServerResponder::StatusCode::InternalServerError);
        return true;
    }
    reply(expectation, received, responder);
    return true;
}

void BackendStandIn::reply(
    const Expectation& expectation, const ReceivedRequest& received, QHttpServerResponder& responder)
{
    // A held request has already been matched and taken off the queue, so it no longer counts as
    // pending. Keeping the responder leaves the request unanswered, and any status or body set on
    // the expectation is not sent.
    if (expectation.m_hold) {
        m_held.push_back(std::move(responder));
        return;
    }
    responder.writeStatusLine(QHttpServerResponder::StatusCode(expectation.m_status));
    bool hasLength = false;
    for (const auto& [name, value] : expectation.m_replyHeaders) {
        responder.writeHeader(name, value);
        hasLength = hasLength || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    // A caller's own length is left alone, which lets a HEAD reply announce a size without
    // supplying a body.
    if (!hasLength)
        responder.writeHeader("Content-Length", QByteArray::number(expectation.m_replyBody.size()));
    if (received.method != "HEAD")
        responder.writeBody(expectation.m_replyBody);
    else
        responder.writeBody(QByteArray());
}

// Nothing is left to do here, as handleRequest() returns true on each of its paths.
void BackendStandIn::missingHandler(const QHttpServerRequest&, QTcpSocket*) { }

} // namespace tarnwick::backend::testing
