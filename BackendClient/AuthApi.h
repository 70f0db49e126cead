#pragma once

#include "BackendClient/AuthSession.h"
#include "BackendClient/AuthStateChange.h"
#include "BackendClient/AuthStateStream.h"
#include "BackendClient/BackendClient.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/DetailedError.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QUrl>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick::backend {

class AuthRefreshFlight;

// One sign-in identity of a user, as the authentication service lists it.
struct AuthIdentity
{
    QString identityId; // the service's id of the identity itself, used to unlink it
    QString provider;
    QJsonObject identityData;

    static AuthIdentity fromJson(const QJsonObject& object);
    bool operator==(const AuthIdentity&) const = default;
};

// A browser sign-in that cannot go on: none of ours is pending, the callback's state is not ours,
// the sign-in waited too long, or the browser could not be opened. Nothing is sent for any of these.
class BrowserSignInError final : public AppError
{
public:
    enum class Kind
    {
        noPendingSignIn,
        stateMismatch,
        expired,
        browserUnavailable
    };
    explicit BrowserSignInError(Kind kind)
        : m_kind(kind)
    { }
    Kind kind() const { return m_kind; }
    QString typeName() const override { return QStringLiteral("BrowserSignInError"); }
    QString description() const override;

private:
    Kind m_kind;
};

enum class SignOutScope
{
    global,
    local
};

// The authentication service's operations over the backend client: the ways in, the user, the
// identities, sign-out, and the session's upkeep. It renews the session shortly before it expires
// (checked every 30 s), before a request when it has expired, and once after a request is answered
// with an expired-token error; concurrent callers share one renewal. Every change of the session is
// told to the state streams. The client must outlive it.
class AuthApi : public QObject, private SessionRefresher
{
    Q_OBJECT

public:
    static constexpr int autoRefreshTickMs = 30000;
    // Renewed by the ticker once it expires within this many seconds.
    static constexpr int autoRefreshMarginSeconds = 90;
    // Renewed before a request once it expires within this many seconds.
    static constexpr int requestMarginSeconds = 10;
    // A browser sign-in is accepted for this long after it was started.
    static constexpr int browserSignInLifetimeSeconds = 600;

    AuthApi(BackendClient& client, const Clock& clock, TimerFactory& timers, QObject* parent = nullptr);
    ~AuthApi() override;

    BackendClient& client() const { return m_client; }

    // A new reader of the state events; it begins with the initial session (renewed first when it
    // has expired; none when that fails).
    std::shared_ptr<AuthStateStream> stateChanges();

    QCoro::Task<AuthSession> signInWithPassword(QString email, QString password);
    // The session, or nothing when the service waits for the address to be confirmed.
    QCoro::Task<std::optional<AuthSession>> signUp(QString email, QString password, QJsonObject userMetadata);
    QCoro::Task<AuthSession> verifyOtp(QString email, QString token, QString type);
    QCoro::Task<> resend(QString email, QString type);
    QCoro::Task<> resetPasswordForEmail(QString email, std::optional<QUrl> redirectTo);
    QCoro::Task<AuthSession> signInWithIdToken(QString provider, QString idToken);
    QCoro::Task<AuthSession> linkIdentityWithIdToken(QString provider, QString idToken);

    // The signed-in user as the service has it now.
    QCoro::Task<AuthUser> user();
    // Changes the user ("password", "data" for the metadata, ...); the session keeps the new user.
    QCoro::Task<AuthUser> updateUser(QJsonObject attributes);
    QCoro::Task<QList<AuthIdentity>> userIdentities();
    QCoro::Task<> unlinkIdentity(AuthIdentity identity);

    // Ends the session at the service, then here. An answer that the session is already gone counts as
    // success; a transport failure changes nothing.
    QCoro::Task<> signOut(SignOutScope scope);

    // Renews the stored session with its refresh token. A refusal ends the session here; a transport
    // failure keeps it.
    QCoro::Task<AuthSession> refreshSession();
    // A valid session: the stored one, renewed first when it has expired. Throws
    // AuthSessionMissingError when there is none.
    QCoro::Task<AuthSession> session();

    // Starts a browser sign-in with a fresh code verifier and state and returns the address to open.
    // A sign-in already pending is cancelled.
    QUrl beginBrowserSignIn(const QString& provider, const QUrl& redirectTo, const QString& scopes);
    // Opens the address with `open` (false: the browser could not be opened) and waits until the
    // callback completes or fails the sign-in, another one replaces it or it is cancelled.
    QCoro::Task<> signInWithBrowser(
        QString provider, QUrl redirectTo, QString scopes, std::function<bool(const QUrl&)> open);
    bool hasPendingBrowserSignIn() const { return m_pending.has_value(); }
    // Exchanges a callback's code with the pending sign-in's verifier. Refused with
    // BrowserSignInError, changing nothing, unless a sign-in is pending and `state` is its own.
    QCoro::Task<AuthSession> exchangeCodeFromCallback(QString code, std::optional<QString> state);
    // A callback that reports an error: ends the pending sign-in when the state is its own.
    void failBrowserSignIn(const std::optional<QString>& state, std::exception_ptr error);
    void cancelBrowserSignIn();

Q_SIGNALS:
    void browserSignInSettled(quint64 flow);

private:
    struct PendingBrowserSignIn
    {
        quint64 flow = 0;
        QString verifier;
        QString state;
        QDateTime startedAt;
    };

    QCoro::Task<void> refreshBeforeRequest() override;
    QCoro::Task<bool> refreshAfterRejection(QString rejectedAccessToken) override;

    QCoro::Task<AuthSession> runRefresh();
    QCoro::Task<QJsonObject> post(QString path, QueryItems query, QJsonObject body);
    QCoro::Task<QJsonObject> authorised(
        QByteArray method, QString path, std::optional<QJsonObject> body, QueryItems query = {});
    QCoro::Task<> adopt(AuthSession session, AuthChangeEvent event);
    QCoro::Task<> drop();
    AuthSession sessionFrom(const QJsonObject& object) const;
    void emitChange(AuthChangeEvent event, const std::optional<AuthSession>& session);
    void onTick();
    void settle(quint64 flow, std::exception_ptr error);
    QCoro::Task<std::optional<AuthSession>> initialSession();

    BackendClient& m_client;
    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_ticker;
    std::vector<std::weak_ptr<AuthStateStream>> m_streams;
    std::shared_ptr<AuthRefreshFlight> m_flight;
    std::optional<PendingBrowserSignIn> m_pending;
    quint64 m_nextFlow = 1;
    std::map<quint64, std::exception_ptr> m_settled;
};

} // namespace tarnwick::backend
