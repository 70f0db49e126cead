#pragma once

#include "BackendClient/BackendClient.h"
#include "BackendClient/HttpMessage.h"
#include "BackendClient/NetworkHttpTransport.h"

#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QJsonValue>
#include <QUrl>
#include <deque>
#include <optional>
#include <vector>

namespace tarnwick::backend::testing {

// One request a test expects, and the reply to give it.
class Expectation
{
public:
    Expectation(QByteArray method, QString path);

    // Query items as plain text, compared without regard to order. Without a call, no query is allowed.
    Expectation& query(QueryItems items);
    // A header that must be present with exactly this value (name compared without regard to case).
    Expectation& header(const QByteArray& name, const QByteArray& value);
    Expectation& withoutHeader(const QByteArray& name);
    // The body, compared as JSON. Without a call (or rawBody), the body must be empty.
    Expectation& json(const QJsonValue& body);
    Expectation& rawBody(const QByteArray& body);
    // Any body at all; the test reads it from received() afterwards (for values it cannot know).
    Expectation& anyBody();

    Expectation& respond(int status, const QJsonValue& body, HeaderList headers = {});
    Expectation& respondRaw(int status, const QByteArray& body, HeaderList headers = {});
    // The REST interface's error record.
    Expectation& respondError(int status, const QString& code, const QString& message,
        std::optional<QString> details = std::nullopt, std::optional<QString> hint = std::nullopt);
    // The authentication service's error record: {"code": status, "error_code": code, "msg": message}.
    Expectation& respondAuthError(int status, const QString& errorCode, const QString& message);
    // Keep the reply back: the request stays open until the stand-in is destroyed.
    Expectation& hold();

    // Empty when the request matches; otherwise what differs.
    QStringList mismatches(const QByteArray& method, const QString& path, const QueryItems& query,
        const HeaderList& headers, const QByteArray& body) const;
    QString describe() const;

private:
    friend class BackendStandIn;
    QByteArray m_method;
    QString m_path;
    QueryItems m_query;
    HeaderList m_headers;
    QList<QByteArray> m_absentHeaders;
    std::optional<QJsonValue> m_jsonBody;
    std::optional<QByteArray> m_rawBody;
    bool m_anyBody = false;
    int m_status = 200;
    QByteArray m_replyBody;
    HeaderList m_replyHeaders;
    bool m_hold = false;
};

// What the stand-in received.
struct ReceivedRequest
{
    QByteArray method;
    QString path;
    QueryItems query;
    HeaderList headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
};

// A loopback HTTP server standing in for the hosted backend. Requests must arrive in the order they
// were expected and match exactly; anything else fails the running test and gets a 500 reply.
// Expectations still unmet when the stand-in is destroyed fail the test too.
class BackendStandIn : public QAbstractHttpServer
{
    Q_OBJECT

public:
    static constexpr const char* key = "test-anon-key";

    BackendStandIn();
    ~BackendStandIn() override;

    QUrl url() const;
    // A client of this stand-in: its key, no proxy, and a short timeout so a broken test fails fast.
    std::shared_ptr<BackendClient> makeClient(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    Expectation& expect(const QByteArray& method, const QString& path);
    // A request that may come at any time, any number of times or never (a background upload whose
    // moment the test does not control). It is answered as the expectation says, outside the order.
    Expectation& allow(const QByteArray& method, const QString& path);
    // Headers every request must carry (the stand-in starts with the key's apikey header).
    void requireOnEveryRequest(const QByteArray& name, const QByteArray& value);

    const std::vector<ReceivedRequest>& received() const { return m_received; }
    int pendingExpectations() const { return int(m_expectations.size()); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void reply(
        const Expectation& expectation, const ReceivedRequest& received, QHttpServerResponder& responder);

    quint16 m_port = 0;
    std::unique_ptr<NetworkHttpTransport> m_http;
    std::deque<Expectation> m_expectations;
    std::deque<Expectation> m_allowed;
    HeaderList m_everyRequest;
    std::vector<ReceivedRequest> m_received;
    std::vector<QHttpServerResponder> m_held;
};

// A loopback address whose port nobody listens on: a request there is refused.
QUrl closedLoopbackAddress();

// A client of a loopback port that nobody listens on: every request is refused.
std::shared_ptr<BackendClient> makeUnreachableClient(
    std::chrono::milliseconds timeout = std::chrono::seconds(5));

// A signed-in session for tests; `expired` gives one whose access token has run out.
AuthSession testSession(
    const QUuid& userId, const QString& accessToken = QStringLiteral("access-token-1"), bool expired = false);
// The authentication service's session reply for that user, expiring at `expiresAt`; `user` adds
// fields to the user object (identities, user_metadata...).
QJsonObject sessionReply(const QUuid& userId, const QString& accessToken, const QString& refreshToken,
    const QDateTime& expiresAt, const QJsonObject& user = {});
// Signs the client in with testSession(...), stored in memory.
void signIn(BackendClient& client, const QUuid& userId,
    const QString& accessToken = QStringLiteral("access-token-1"), bool expired = false);

} // namespace tarnwick::backend::testing
