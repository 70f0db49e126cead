/*
 * Signs users in and out at the authentication service and keeps the session fresh. Sign-in calls
 * go through post; calls for a signed-in user, signOut apart, go through authorised, which first
 * secures a valid session. A reply holding a session passes through sessionFrom to adopt, which
 * stores it in the client's AuthClient and then tells the state streams. Renewals meet in
 * refreshSession, where m_flight lets concurrent callers share one request. A browser sign-in has
 * two halves, the waiter and the callback, joined by m_pending and a flow number. This object may
 * be destroyed during a co_await, so code needing members afterwards tests a QPointer first.
 */
#include "BackendClient/AuthApi.h"

#include "BackendClient/BackendLog.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace tarnwick::backend {

namespace {

const QString authPath = QStringLiteral("/auth/v1");

QString tokenPath()
{
    return QStringLiteral("/token");
}

QueryItems grant(const char* type)
{
    return { { QStringLiteral("grant_type"), QString::fromLatin1(type) } };
}

// Uses the URL alphabet and drops the padding, so the text can stand in a query unescaped: 32
// bytes give 43 characters, 64 bytes give 86.
QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomText(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    // The system generator draws from the operating system's secure source; the verifier and the
    // state must be unguessable, so a seeded generator would not do here.
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < bytes; ++i)
        data[i] = char(random->bounded(256));
    return base64Url(data);
}

// Only this hash goes into the address the browser opens. The verifier itself stays in m_pending
// until the code exchange, where the service can hash it and compare.
QString codeChallenge(const QString& verifier)
{
    return base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

QJsonObject jsonBody(const HttpResponse& response)
{
    // The status is tested before the body is parsed, so an error reply becomes an AuthApiError
    // whatever its body holds. runRefresh depends on that type and its status code to tell a
    // refusal from other failures.
    if (!response.isSuccess())
        throw AuthApiError::fromReply(response.status, response.body);
    // A successful reply may have no body, or only whitespace; it counts as an empty object and
    // not as a decoding error.
    if (response.body.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw AppDecodingError::invalidProperty(QStringLiteral("AuthResponse"), QStringLiteral("body"),
            QStringLiteral("not a JSON object")); // the body may hold tokens
    return document.object();
}

// The path is relative to authPath. A body of nullopt sends neither a body nor a Content-Type,
// while an empty object is sent as "{}". Authorization is left to the caller.
HttpRequest jsonRequest(
    QByteArray method, QString path, QueryItems query, const std::optional<QJsonObject>& body)
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = authPath + path;
    request.query = std::move(query);
    if (body) {
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
        request.headers.emplaceBack("Content-Type", "application/json");
    }
    return request;
}

} // namespace

QString BrowserSignInError::description() const
{
    switch (m_kind) {
    case Kind::noPendingSignIn:
        return QStringLiteral("No browser sign-in is pending.");
    case Kind::stateMismatch:
        return QStringLiteral("The callback does not belong to the pending browser sign-in.");
    case Kind::expired:
        return QStringLiteral("The browser sign-in has expired.");
    case Kind::browserUnavailable:
        return QStringLiteral("The browser could not be opened.");
    }
    return {};
}

AuthIdentity AuthIdentity::fromJson(const QJsonObject& object)
{
    const JsonReader reader(object, QStringLiteral("UserIdentity"));
    AuthIdentity identity;
    // The identity's own id is preferred; "id" serves as the fallback when "identity_id" is
    // absent.
    identity.identityId
        = reader.optionalString(QStringLiteral("identity_id")).value_or(reader.string(QStringLiteral("id")));
    identity.provider = reader.string(QStringLiteral("provider"));
    identity.identityData = reader.optionalObject(QStringLiteral("identity_data")).value_or(QJsonObject());
    return identity;
}

// One renewal that several callers wait for.
class AuthRefreshFlight : public QObject
{
    Q_OBJECT
public:
    // Once done is true, exactly one of error and session is set: refreshSession fills one of them
    // before it calls finish().
    bool done = false;
    std::exception_ptr error;
    std::optional<AuthSession> session;
    void finish()
    {
        // Set before the signal, because waiters woken by finished() test done again and would
        // otherwise go back to waiting for a signal that has already passed.
        done = true;
        Q_EMIT finished();
    }
Q_SIGNALS:
    void finished();
};

AuthApi::AuthApi(BackendClient& client, const Clock& clock, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_clock(clock)
    , m_ticker(timers.makeTimer())
{
    // From here on the client can call refreshBeforeRequest and refreshAfterRejection on this
    // object, until the destructor takes the registration back.
    m_client.setSessionRefresher(this);
    m_ticker->start(autoRefreshTickMs, [this] { onTick(); });
}

AuthApi::~AuthApi()
{
    // Unregisters first, so the client, which outlives this object, keeps no pointer to it. The
    // streams are owned by their readers and may also live on, so those still alive are closed.
    m_client.setSessionRefresher(nullptr);
    for (const auto& weak : m_streams) {
        if (const auto stream = weak.lock())
            stream->close();
    }
}

std::shared_ptr<AuthStateStream> AuthApi::stateChanges()
{
    // The stream can outlive this object, so its function holds a QPointer and reports no session
    // once the object is gone.
    QPointer<AuthApi> self(this);
    auto stream = std::make_shared<AuthStateStream>([self]() -> QCoro::Task<std::optional<AuthSession>> {
        if (!self)
            co_return std::nullopt;
        std::optional<AuthSession> session = co_await self->initialSession();
        co_return session;
    });
    // m_streams holds weak pointers only; entries of readers that have let go are swept out here
    // and in emitChange, which keeps the list from growing.
    std::erase_if(m_streams, [](const auto& weak) { return weak.expired(); });
    m_streams.push_back(stream);
    return stream;
}

// Never fails because of a renewal: a stored session that has run out and cannot be renewed is
// logged and reported as no session. Whether it also leaves the AuthClient is decided in
// runRefresh.
QCoro::Task<std::optional<AuthSession>> AuthApi::initialSession()
{
    const auto stored = m_client.auth().currentSession();
    if (!stored)
        co_return std::nullopt;
    if (!stored->isExpired(m_clock.now().addSecs(requestMarginSeconds)))
        co_return stored;
    try {
        AuthSession renewed = co_await refreshSession();
        co_return renewed;
    } catch (...) {
        qCInfo(lcBackend).noquote() << "The stored session could not be renewed:"
                                    << describeError(std::current_exception());
    }
    co_return std::nullopt;
}

void AuthApi::emitChange(AuthChangeEvent event, const std::optional<AuthSession>& session)
{
    std::erase_if(m_streams, [](const auto& weak) { return weak.expired(); });
    // Loops over a copy, since a push may lead to code that calls stateChanges, which erases from
    // and appends to m_streams and would invalidate the iteration.
    const auto streams = m_streams;
    for (const auto& weak : streams) {
        if (const auto stream = weak.lock())
            stream->push(AuthStateChange { event, session });
    }
}

AuthSession AuthApi::sessionFrom(const QJsonObject& object) const
{
    return AuthSession::fromJson(object, m_clock.now());
}

// The AuthClient replaces its session in memory at once, but the event goes out only after the
// store has been written. A failing store does not hold the event back, because
// AuthClient::persist catches the error.
QCoro::Task<> AuthApi::adopt(AuthSession session, AuthChangeEvent event)
{
    QPointer<AuthApi> self(this);
    co_await m_client.auth().setSession(session);
    if (self)
        self->emitChange(event, session);
}

QCoro::Task<> AuthApi::drop()
{
    QPointer<AuthApi> self(this);
    co_await m_client.auth().clearSession();
    if (self)
        self->emitChange(AuthChangeEvent::signedOut, std::nullopt);
}

// Touches no member after its co_await, so it can finish even when this object has gone meanwhile.
// Callers must still test their own QPointer before using members.
QCoro::Task<QJsonObject> AuthApi::post(QString path, QueryItems query, QJsonObject body)
{
    HttpRequest request = jsonRequest("POST", std::move(path), std::move(query), body);
    // The service's public calls carry the key, never a session that may have run out.
    request.headers.emplaceBack("Authorization", "Bearer " + m_client.key().toUtf8());
    const HttpResponse response = co_await m_client.sendOnce(std::move(request));
    QJsonObject object = jsonBody(response);
    co_return object;
}

QCoro::Task<QJsonObject> AuthApi::authorised(
    QByteArray method, QString path, std::optional<QJsonObject> body, QueryItems query)
{
    QPointer<AuthApi> self(this);
    co_await session(); // fails when nobody is signed in, renews an expired session
    // Renewing in session() can take a whole round trip, and m_client is reached through this
    // object, so its survival is checked before the request is built.
    if (!self)
        throw CancellationError();
    const HttpResponse response
        = co_await m_client.send(jsonRequest(std::move(method), std::move(path), std::move(query), body));
    QJsonObject object = jsonBody(response);
    co_return object;
}

QCoro::Task<AuthSession> AuthApi::signInWithPassword(QString email, QString password)
{
    QPointer<AuthApi> self(this);
    const QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("password"), password } };
    const QJsonObject reply = co_await post(tokenPath(), grant("password"), body);
    if (!self)
        throw CancellationError();
    const AuthSession session = self->sessionFrom(reply);
    co_await self->adopt(session, AuthChangeEvent::signedIn);
    co_return session;
}

QCoro::Task<std::optional<AuthSession>> AuthApi::signUp(
    QString email, QString password, QJsonObject userMetadata)
{
    QPointer<AuthApi> self(this);
    const QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("password"), password },
        { QStringLiteral("data"), userMetadata } };
    const QString path = QStringLiteral("/signup");
    const QJsonObject reply = co_await post(path, QueryItems(), body);
    if (!self)
        throw CancellationError();
    // With confirmation on, the service answers with the user alone.
    if (!reply.contains(QStringLiteral("access_token")))
        co_return std::nullopt;
    const AuthSession session = self->sessionFrom(reply);
    co_await self->adopt(session, AuthChangeEvent::signedIn);
    co_return std::optional<AuthSession>(session);
}

QCoro::Task<AuthSession> AuthApi::verifyOtp(QString email, QString token, QString type)
{
    QPointer<AuthApi> self(this);
    const QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("token"), token },
        { QStringLiteral("type"), type } };
    const QString path = QStringLiteral("/verify");
    const QJsonObject reply = co_await post(path, QueryItems(), body);
    if (!self)
        throw CancellationError();
    const AuthSession session = self->sessionFrom(reply);
    co_await self->adopt(session, AuthChangeEvent::signedIn);
    co_return session;
}

QCoro::Task<> AuthApi::resend(QString email, QString type)
{
    const QJsonObject body { { QStringLiteral("email"), email }, { QStringLiteral("type"), type } };
    const QString path = QStringLiteral("/resend");
    co_await post(path, QueryItems(), body);
}

QCoro::Task<> AuthApi::resetPasswordForEmail(QString email, std::optional<QUrl> redirectTo)
{
    QueryItems query;
    if (redirectTo)
        query.append({ QStringLiteral("redirect_to"), redirectTo->toString(QUrl::FullyEncoded) });
    const QJsonObject body { { QStringLiteral("email"), email } };
    const QString path = QStringLiteral("/recover");
    co_await post(path, std::move(query), body);
}

QCoro::Task<AuthSession> AuthApi::signInWithIdToken(QString provider, QString idToken)
{
    QPointer<AuthApi> self(this);
    const QJsonObject body { { QStringLiteral("provider"), provider },
        { QStringLiteral("id_token"), idToken } };
    const QJsonObject reply = co_await post(tokenPath(), grant("id_token"), body);
    if (!self)
        throw CancellationError();
    const AuthSession session = self->sessionFrom(reply);
    co_await self->adopt(session, AuthChangeEvent::signedIn);
    co_return session;
}

QCoro::Task<AuthSession> AuthApi::linkIdentityWithIdToken(QString provider, QString idToken)
{
    QPointer<AuthApi> self(this);
    const QJsonObject body { { QStringLiteral("provider"), provider },
        { QStringLiteral("id_token"), idToken }, { QStringLiteral("link_identity"), true } };
    // Goes through authorised, unlike signInWithIdToken, because the identity is added to the user
    // who is signed in. The reply carries a full session, which replaces the stored one and is
    // announced as userUpdated.
    const QJsonObject reply = co_await authorised(QByteArray("POST"), tokenPath(), body, grant("id_token"));
    if (!self)
        throw CancellationError();
    const AuthSession session = self->sessionFrom(reply);
    co_await self->adopt(session, AuthChangeEvent::userUpdated);
    co_return session;
}

QCoro::Task<AuthUser> AuthApi::user()
{
    const QString path = QStringLiteral("/user");
    const QJsonObject reply = co_await authorised(QByteArray("GET"), path, std::nullopt);
    co_return AuthUser::fromJson(reply);
}

QCoro::Task<AuthUser> AuthApi::updateUser(QJsonObject attributes)
{
    QPointer<AuthApi> self(this);
    const QString path = QStringLiteral("/user");
    const QJsonObject reply = co_await authorised(QByteArray("PUT"), path, attributes);
    const AuthUser user = AuthUser::fromJson(reply);
    // The service has already made the change by now, so the caller gets the new user even though
    // there is no session left here to update, and not a CancellationError.
    if (!self)
        co_return user;
    // Read again after the request, because the user may have signed out meanwhile; then there is
    // nothing to update. Only the user is replaced in the copy, so the tokens stay as they are.
    if (auto session = self->m_client.auth().currentSession()) {
        session->user = user;
        co_await self->adopt(*session, AuthChangeEvent::userUpdated);
    }
    co_return user;
}

QCoro::Task<QList<AuthIdentity>> AuthApi::userIdentities()
{
    const AuthUser current = co_await user();
    QList<AuthIdentity> identities;
    // A user without an "identities" array yields an empty list, whereas an entry that is not an
    // object fails the whole call.
    const QJsonArray list = current.json.value(QStringLiteral("identities")).toArray();
    for (const QJsonValue& value : list) {
        if (!value.isObject())
            throw AppDecodingError::invalidProperty(
                QStringLiteral("UserIdentity"), QStringLiteral("identities"), jsonText(value));
        identities.append(AuthIdentity::fromJson(value.toObject()));
    }
    co_return identities;
}

QCoro::Task<> AuthApi::unlinkIdentity(AuthIdentity identity)
{
    const QString path = QStringLiteral("/user/identities/") + encodePathSegment(identity.identityId);
    co_await authorised(QByteArray("DELETE"), path, std::nullopt);
}

// With no stored session nothing is sent, but drop still runs and signedOut is still announced.
// With one, the service is asked first: a 500 or a transport failure throws before drop, so the
// user stays signed in here and can try again.
QCoro::Task<> AuthApi::signOut(SignOutScope scope)
{
    QPointer<AuthApi> self(this);
    const auto stored = m_client.auth().currentSession();
    if (stored) {
        HttpRequest request = jsonRequest("POST", QStringLiteral("/logout"),
            { { QStringLiteral("scope"),
                scope == SignOutScope::global ? QStringLiteral("global") : QStringLiteral("local") } },
            std::nullopt);
        // Sends the stored token as it is, through sendOnce and without session(), so signing out
        // does not first renew a session that is about to end.
        request.headers.emplaceBack("Authorization", "Bearer " + stored->accessToken.toUtf8());
        const HttpResponse response = co_await m_client.sendOnce(std::move(request));
        // 401, 403 and 404: the service no longer knows the session, which is what was asked.
        if (!response.isSuccess() && response.status != 401 && response.status != 403
            && response.status != 404)
            throw AuthApiError::fromReply(response.status, response.body);
        if (!self)
            co_return;
    }
    co_await self->drop();
}

QCoro::Task<AuthSession> AuthApi::session()
{
    const auto stored = m_client.auth().currentSession();
    if (!stored)
        throw AuthSessionMissingError();
    // The clock is moved ahead by the margin: a token with 5 seconds left is tested as if 10 had
    // passed, counts as expired and is renewed, so it does not run out on its way to the service.
    if (!stored->isExpired(m_clock.now().addSecs(requestMarginSeconds)))
        co_return *stored;
    AuthSession renewed = co_await refreshSession();
    co_return renewed;
}

// The first caller creates the flight and runs the renewal; callers arriving before it ends find
// m_flight set and wait for the same result or the same exception. This matters because a refresh
// token may be accepted only once, so parallel renewals could refuse each other.
QCoro::Task<AuthSession> AuthApi::refreshSession()
{
    if (!m_flight) {
        m_flight = std::make_shared<AuthRefreshFlight>();
        // A local owner keeps the flight alive after m_flight is reset or this object is
        // destroyed, so the result can still be handed to the waiters.
        const auto flight = m_flight;
        QPointer<AuthApi> self(this);
        try {
            flight->session = co_await runRefresh();
        } catch (...) {
            flight->error = std::current_exception();
        }
        // Reset before finish() wakes the waiters, so one that asks for another renewal starts a
        // new flight instead of joining this finished one.
        if (self && self->m_flight == flight)
            self->m_flight.reset();
        flight->finish();
        if (flight->error)
            std::rethrow_exception(flight->error);
        co_return *flight->session;
    }
    const auto flight = m_flight;
    // The result is read from the flight and not from this object, which may be gone by the time
    // the signal arrives.
    while (!flight->done)
        co_await qCoro(flight.get(), &AuthRefreshFlight::finished);
    if (flight->error)
        std::rethrow_exception(flight->error);
    co_return *flight->session;
}

QCoro::Task<AuthSession> AuthApi::runRefresh()
{
    QPointer<AuthApi> self(this);
    const auto stored = m_client.auth().currentSession();
    if (!stored)
        throw AuthSessionMissingError();
    QJsonObject reply;
    // C++ does not allow co_await inside a catch handler, so the exception is kept here and the
    // session is dropped after the try block.
    std::exception_ptr failure;
    bool refused = false;
    try {
        const QJsonObject body { { QStringLiteral("refresh_token"), stored->refreshToken } };
        reply = co_await post(tokenPath(), grant("refresh_token"), body);
    } catch (const AuthApiError& error) {
        // A status from 400 to 499 counts as a refusal. A 503, or an error that is not an
        // AuthApiError, leaves refused false, and the session is kept for a later attempt.
        refused = error.statusCode() >= 400 && error.statusCode() < 500;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The service refused the refresh token: this session cannot come back.
        if (refused && self && self->m_client.auth().currentSession() == stored) {
            qCInfo(lcBackend) << "The session was refused at renewal and has ended.";
            co_await self->drop();
        }
        std::rethrow_exception(failure);
    }
    if (!self)
        throw CancellationError();
    // Signed out, or another account signed in, while the renewal was out: the renewed session
    // belongs to nobody now and must not come back.
    const auto current = self->m_client.auth().currentSession();
    if (!current)
        throw AuthSessionMissingError();
    if (current != stored)
        throw CancellationError();
    const AuthSession session = self->sessionFrom(reply);
    co_await self->adopt(session, AuthChangeEvent::tokenRefreshed);
    co_return session;
}

// Unlike session(), a missing session is no error here: the request simply goes ahead without a
// renewal.
QCoro::Task<void> AuthApi::refreshBeforeRequest()
{
    const auto stored = m_client.auth().currentSession();
    if (!stored || !stored->isExpired(m_clock.now().addSecs(requestMarginSeconds)))
        co_return;
    try {
        co_await refreshSession();
    } catch (...) {
        // The request goes ahead and gets the service's own answer.
    }
}

// Returns true when the stored session now has a different token from the rejected one or has just
// been renewed, and false when there is no session or the renewal failed.
QCoro::Task<bool> AuthApi::refreshAfterRejection(QString rejectedAccessToken)
{
    const auto stored = m_client.auth().currentSession();
    if (!stored)
        co_return false;
    // Two requests sent with the same token can both be rejected. The first renews it; the second
    // then finds another token stored and needs no renewal of its own.
    if (stored->accessToken != rejectedAccessToken)
        co_return true; // renewed meanwhile
    try {
        co_await refreshSession();
    } catch (...) {
        co_return false;
    }
    co_return true;
}

void AuthApi::onTick()
{
    const auto stored = m_client.auth().currentSession();
    // With a tick every 30 seconds and a margin of 90, a session with 100 seconds left is passed
    // over and renewed at the next tick with about 70 left, which leaves time for further
    // attempts. A renewal under way is not joined, as nobody here waits for its result.
    if (!stored || m_flight || !stored->isExpired(m_clock.now().addSecs(autoRefreshMarginSeconds)))
        return;
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with this temporary lambda at the first suspension.
    [](QPointer<AuthApi> self) -> QCoro::Task<> {
        try {
            co_await self->refreshSession();
        } catch (...) {
            qCInfo(lcBackend).noquote() << "The session could not be renewed ahead of its expiry:"
                                        << describeError(std::current_exception());
        }
    }(this);
}

QUrl AuthApi::beginBrowserSignIn(const QString& provider, const QUrl& redirectTo, const QString& scopes)
{
    // Settles an earlier flow with CancellationError, so its waiter wakes up before m_pending is
    // replaced.
    cancelBrowserSignIn();
    PendingBrowserSignIn pending;
    pending.flow = m_nextFlow++;
    pending.verifier = randomText(64);
    pending.state = randomText(32);
    pending.startedAt = m_clock.now();

    QUrl redirect = redirectTo;
    QUrlQuery redirectQuery(redirect);
    // The state travels inside the redirect address, so it comes back with the callback, where
    // exchangeCodeFromCallback and failBrowserSignIn compare it with the pending one.
    redirectQuery.addQueryItem(QStringLiteral("state"), pending.state);
    redirect.setQuery(redirectQuery);

    QUrl url = m_client.url();
    QString base = url.path();
    // Trailing slashes are cut so that the parts join with a single one: a base path of "/x/"
    // gives "/x/auth/v1/authorize", and "/" gives "/auth/v1/authorize".
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + authPath + QStringLiteral("/authorize"));
    QUrlQuery query;
    const auto add = [&query](const QString& key, const QString& value) {
        // Each value is encoded before it is added, so that separators within it do not split the
        // outer query: "a b&c" becomes "a%20b%26c". The redirect address has a query of its own
        // and depends on this.
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("provider"), provider);
    add(QStringLiteral("redirect_to"), redirect.toString(QUrl::FullyEncoded));
    if (!scopes.isEmpty())
        add(QStringLiteral("scopes"), scopes);
    add(QStringLiteral("code_challenge"), codeChallenge(pending.verifier));
    add(QStringLiteral("code_challenge_method"), QStringLiteral("s256"));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    m_pending = std::move(pending);
    return url;
}

QCoro::Task<> AuthApi::signInWithBrowser(
    QString provider, QUrl redirectTo, QString scopes, std::function<bool(const QUrl&)> open)
{
    QPointer<AuthApi> self(this);
    const QUrl url = beginBrowserSignIn(provider, redirectTo, scopes);
    // The number is noted before open runs, since open may lead to code that replaces or ends the
    // pending sign-in.
    const quint64 flow = m_pending->flow;
    if (!open || !open(url)) {
        // Only this call's own flow is withdrawn; a newer one started while open was running stays
        // pending.
        if (self && self->m_pending && self->m_pending->flow == flow)
            self->m_pending.reset();
        throw BrowserSignInError(BrowserSignInError::Kind::browserUnavailable);
    }
    // The signal fires for any flow, so a waiter for flow 5 that is woken by flow 4 goes back to
    // waiting. Testing m_settled first also catches a flow that was settled while open was still
    // running.
    while (self && !self->m_settled.contains(flow))
        co_await qCoro(self.data(), &AuthApi::browserSignInSettled);
    if (!self)
        throw CancellationError();
    // A null pointer stands for success. The entry is removed because this waiter has now consumed
    // it.
    const std::exception_ptr error = self->m_settled[flow];
    self->m_settled.erase(flow);
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<AuthSession> AuthApi::exchangeCodeFromCallback(QString code, std::optional<QString> state)
{
    QPointer<AuthApi> self(this);
    // Both checks come before m_pending is touched, so a stray callback, or one without a state,
    // cannot end the sign-in that is pending.
    if (!m_pending)
        throw BrowserSignInError(BrowserSignInError::Kind::noPendingSignIn);
    if (!state || *state != m_pending->state)
        throw BrowserSignInError(BrowserSignInError::Kind::stateMismatch);
    // Copied and cleared before the first co_await: a second callback arriving during the exchange
    // finds nothing pending and cannot send the verifier again.
    const PendingBrowserSignIn pending = *m_pending;
    m_pending.reset(); // a code is good once; so is its verifier
    // Exactly 600 seconds is still accepted, 601 is not. An expired sign-in fails both for the
    // waiter, through settle, and for this caller, and nothing is sent.
    if (pending.startedAt.secsTo(m_clock.now()) > browserSignInLifetimeSeconds) {
        const auto error = std::make_exception_ptr(BrowserSignInError(BrowserSignInError::Kind::expired));
        settle(pending.flow, error);
        std::rethrow_exception(error);
    }
    try {
        const QJsonObject body { { QStringLiteral("auth_code"), code },
            { QStringLiteral("code_verifier"), pending.verifier } };
        const QJsonObject reply = co_await post(tokenPath(), grant("pkce"), body);
        if (!self)
            throw CancellationError();
        const AuthSession session = self->sessionFrom(reply);
        co_await self->adopt(session, AuthChangeEvent::signedIn);
        // Settled after adopt, so the session is already in place when signInWithBrowser returns
        // to its caller.
        if (self)
            self->settle(pending.flow, nullptr);
        co_return session;
    } catch (...) {
        const auto error = std::current_exception();
        // The failure goes to the waiter in signInWithBrowser and, through the rethrow, to whoever
        // delivered the callback.
        if (self)
            self->settle(pending.flow, error);
        throw;
    }
}

void AuthApi::failBrowserSignIn(const std::optional<QString>& state, std::exception_ptr error)
{
    // A callback without a state, or with another sign-in's state, is ignored silently and the
    // pending one goes on.
    if (!m_pending || !state || *state != m_pending->state)
        return;
    const quint64 flow = m_pending->flow;
    m_pending.reset();
    settle(flow, std::move(error));
}

void AuthApi::cancelBrowserSignIn()
{
    if (!m_pending)
        return;
    const quint64 flow = m_pending->flow;
    // Cleared before settle, because the signal may wake code that starts a new sign-in; clearing
    // afterwards would wipe out that new one.
    m_pending.reset();
    settle(flow, std::make_exception_ptr(CancellationError()));
}

void AuthApi::settle(quint64 flow, std::exception_ptr error)
{
    // The result is stored before the signal is emitted, since a woken waiter looks for it in
    // m_settled.
    m_settled[flow] = std::move(error);
    Q_EMIT browserSignInSettled(flow);
}

} // namespace tarnwick::backend

#include "AuthApi.moc"
