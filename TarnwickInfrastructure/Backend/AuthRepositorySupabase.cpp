/*
 * Carries out account actions through the authentication API and translates its failures and
 * events for the rest of the program. Sign-in, sign-up, code and password calls go through
 * TARNWICK_MAPPED, which turns known service codes into AuthError; session refresh, sign-out,
 * identity linking and the language update let failures through as thrown. A browser sign-in
 * begins in signInWithOAuth and is finished by handleCallbackURL, matched by the state in the
 * callback address. Session changes arrive separately, through the loop in
 * listenToAuthStateChanges, which reports to the listener set at that moment.
 */
#include "TarnwickInfrastructure/Backend/AuthRepositorySupabase.h"

#include "TarnwickAuth/AuthError.h"
#include "TarnwickCore/CoreErrors.h"

#include <QJsonDocument>
#include <functional>

namespace tarnwick {

using backend::AuthApiError;
using backend::AuthChangeEvent;

namespace {

struct QueryItem
{
    QString name;
    std::optional<QString> value; // none: written without "="
};

// The callback's query items in order, decoded, keeping apart "name" and "name=".
QList<QueryItem> queryItems(const QUrl& url)
{
    QList<QueryItem> items;
    if (!url.hasQuery())
        return items;
    // Split while still encoded, and decode each piece afterwards; otherwise an encoded "&" or "="
    // inside a value would be taken for a separator.
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString& part : query.split(u'&')) {
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf(u'=');
        QueryItem item;
        // Only the first "=" divides: "code=ab=c" gives the value "ab=c", "code=" gives an empty
        // value and "code" gives none.
        item.name = QUrl::fromPercentEncoding(part.left(equals < 0 ? part.size() : equals).toUtf8());
        if (equals >= 0)
            item.value = QUrl::fromPercentEncoding(part.mid(equals + 1).toUtf8());
        items.append(item);
    }
    return items;
}

// The first of several items with the same name wins. The pointer refers into the list, so the
// list must outlive it and stay unchanged.
const QueryItem* firstItem(const QList<QueryItem>& items, const QString& name)
{
    for (const QueryItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// Gives none both when the item is absent and when it is written without "="; "state=" gives an
// empty string instead.
std::optional<QString> stateOf(const QList<QueryItem>& items)
{
    const QueryItem* state = firstItem(items, QStringLiteral("state"));
    return state ? state->value : std::nullopt;
}

} // namespace

AuthRepositorySupabase::AuthRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase,
    backend::AuthApi& auth, platform::UrlOpener& browser, std::optional<QUrl> resetPasswordRedirectURL)
    : SupabaseRepository(std::move(supabase))
    , m_auth(auth)
    , m_browser(browser)
    , m_resetPasswordRedirectURL(std::move(resetPasswordRedirectURL))
{ }

// The listening loop holds its own share of this flag, so it can still read it after the
// repository is destroyed.
AuthRepositorySupabase::~AuthRepositorySupabase()
{
    *m_alive = false;
}

// The exception is rethrown because its type can only be told apart in a catch clause, so the
// pointer must not be null. An error without a code, or with a code the table does not list, comes
// back as the same pointer.
std::exception_ptr AuthRepositorySupabase::mapAuthError(const std::exception_ptr& error)
{
    std::optional<QString> code;
    try {
        std::rethrow_exception(error);
    } catch (const AuthApiError& apiError) {
        code = apiError.code();
    } catch (const backend::AuthSessionMissingError&) {
        // Borrows a service code so that a missing session takes the same way through the table
        // and ends as unauthenticated.
        code = QStringLiteral("session_not_found");
    } catch (...) {
        return error;
    }
    if (!code)
        return error;
    static const std::pair<const char*, AuthError::Kind> table[] = {
        { "invalid_credentials", AuthError::Kind::invalidCredentials },
        { "email_not_confirmed", AuthError::Kind::emailNotConfirmed },
        { "weak_password", AuthError::Kind::weakPassword },
        { "email_exists", AuthError::Kind::emailInUse },
        { "user_already_exists", AuthError::Kind::emailInUse },
        { "otp_expired", AuthError::Kind::codeExpired },
        { "same_password", AuthError::Kind::samePassword },
        { "over_request_rate_limit", AuthError::Kind::rateLimited },
        { "over_email_send_rate_limit", AuthError::Kind::rateLimited },
        { "user_banned", AuthError::Kind::accountSuspended },
        { "session_not_found", AuthError::Kind::unauthenticated },
    };
    for (const auto& [serviceCode, kind] : table) {
        if (*code == QLatin1String(serviceCode))
            return std::make_exception_ptr(AuthError::of(kind));
    }
    return error;
}

std::optional<QUuid> AuthRepositorySupabase::currentUserId() const
{
    const auto user = supabase().auth().currentUser();
    if (!user)
        return std::nullopt;
    return user->id;
}

std::optional<QString> AuthRepositorySupabase::currentUserLanguage() const
{
    const auto user = supabase().auth().currentUser();
    if (!user)
        return std::nullopt;
    // The same metadata key that signUp and updateLanguage write. A missing key yields an
    // undefined value, which fails the string test like any other wrong type.
    const QJsonValue language = user->userMetadata.value(QStringLiteral("language"));
    if (!language.isString())
        return std::nullopt;
    return language.toString();
}

QCoro::Task<> AuthRepositorySupabase::listenToAuthStateChanges()
{
    // Both are local copies because the repository may be destroyed while the loop waits. After
    // that wait no member may be touched until the flag has been checked.
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<backend::AuthStateStream> stream = m_auth.stateChanges();
    while (true) {
        const std::optional<backend::AuthStateChange> change = co_await stream->next();
        if (!change || !*alive)
            co_return;
        // Read again for each change, so a listener set or cleared during the wait counts from the
        // next change on.
        AuthRepositoryListener* listener = m_listener;
        if (!listener)
            continue; // not kept for a later listener
        const bool hasSession = change->session.has_value();
        // In this switch "continue" means the change is dealt with and the loop waits for the next
        // one, while "break" leads to the stored-session check below.
        switch (change->event) {
        case AuthChangeEvent::initialSession:
        case AuthChangeEvent::signedIn:
        case AuthChangeEvent::tokenRefreshed:
            if (hasSession) {
                co_await listener->authStateDidChange(change->session->user.id);
                continue;
            }
            break;
        // A sign-out that still carries a session is not reported.
        case AuthChangeEvent::signedOut:
            if (!hasSession)
                co_await listener->didSignOut();
            continue;
        // With a session these events need no notice to the listener; without one they are treated
        // like a lost session.
        case AuthChangeEvent::passwordRecovery:
        case AuthChangeEvent::userUpdated:
        case AuthChangeEvent::userDeleted:
        case AuthChangeEvent::mfaChallengeVerified:
            if (hasSession)
                continue;
            break;
        }
        // A change without a session: is one still stored?
        if (!*alive)
            co_return;
        // A stored session means the user is still known, so a token refresh without a session is
        // reported as unavailable for that user rather than as a sign-out.
        if (const auto stored = supabase().auth().currentSession())
            co_await listener->sessionUnavailable(stored->user.id);
        else
            co_await listener->didSignOut();
    }
}

QCoro::Task<> AuthRepositorySupabase::refreshSession()
{
    co_await m_auth.refreshSession();
}

// Awaits the call and rethrows its failure through mapAuthError, outside the handler. It declares
// a local named "failure", so it can be used once per scope, and the arguments must be names that
// live in the calling coroutine.
#define TARNWICK_MAPPED(call)                                                                                \
    std::exception_ptr failure;                                                                              \
    try {                                                                                                    \
        co_await call;                                                                                       \
    } catch (...) {                                                                                          \
        failure = mapAuthError(std::current_exception());                                                    \
    }                                                                                                        \
    if (failure)                                                                                             \
        std::rethrow_exception(failure);

// The returned session is ignored; the check passes when the call does not throw.
QCoro::Task<> AuthRepositorySupabase::validateSession() { TARNWICK_MAPPED(m_auth.session()) }

QCoro::Task<> AuthRepositorySupabase::signIn(
    QString email, QString password) { TARNWICK_MAPPED(m_auth.signInWithPassword(email, password)) }

QCoro::Task<> AuthRepositorySupabase::verifyEmailCode(QString email, QString code)
{
    // Names the kind of code being verified and must agree with the type that resendConfirmation
    // asks for.
    const QString type = QStringLiteral("signup");
    TARNWICK_MAPPED(m_auth.verifyOtp(email, code, type))
}

QCoro::Task<> AuthRepositorySupabase::signInWithApple(QString identityToken)
{
    const QString provider = QStringLiteral("apple");
    TARNWICK_MAPPED(m_auth.signInWithIdToken(provider, identityToken))
}

QCoro::Task<> AuthRepositorySupabase::signInWithOAuth(QUrl callbackURL)
{
    // The lambda captures this reference to the opener instead of the repository, so it relies
    // only on the opener staying alive.
    platform::UrlOpener& browser = m_browser;
    const QString provider = QString::fromLatin1(browserProvider);
    const QString scopes = QString::fromLatin1(browserScopes);
    std::function<bool(const QUrl&)> open = [&browser](const QUrl& url) { return browser.open(url); };
    TARNWICK_MAPPED(m_auth.signInWithBrowser(provider, callbackURL, scopes, open))
}

void AuthRepositorySupabase::cancelBrowserSignIn()
{
    m_auth.cancelBrowserSignIn();
}

QCoro::Task<> AuthRepositorySupabase::signOut()
{
    co_await m_auth.signOut(backend::SignOutScope::global);
}

// Differs from signOut only in the scope it passes.
QCoro::Task<> AuthRepositorySupabase::signOutLocally()
{
    co_await m_auth.signOut(backend::SignOutScope::local);
}

QCoro::Task<> AuthRepositorySupabase::signUp(CreateAccountDto account)
{
    // Stored as user metadata along with the new account; currentUserLanguage later reads the
    // language from there.
    const QJsonObject metadata { { QStringLiteral("username"), account.username },
        { QStringLiteral("language"), account.languageIdentifier } };
    TARNWICK_MAPPED(m_auth.signUp(account.email, account.password, metadata))
}

QCoro::Task<> AuthRepositorySupabase::linkApple(QString identityToken)
{
    const QString provider = QStringLiteral("apple");
    co_await m_auth.linkIdentityWithIdToken(provider, identityToken);
}

QCoro::Task<> AuthRepositorySupabase::unlinkApple()
{
    // Unlinking needs the identity record itself, so the list is fetched first. Only the first
    // Apple identity is removed, and having none is an error rather than a silent success.
    const QList<backend::AuthIdentity> identities = co_await m_auth.userIdentities();
    for (const auto& identity : identities) {
        if (identity.provider == QLatin1String("apple")) {
            co_await m_auth.unlinkIdentity(identity);
            co_return;
        }
    }
    throw AuthError::providerNotLinked(LinkedAuthProvider::apple);
}

QCoro::Task<> AuthRepositorySupabase::resetPassword(
    QString email) { TARNWICK_MAPPED(m_auth.resetPasswordForEmail(email, m_resetPasswordRedirectURL)) }

QCoro::Task<> AuthRepositorySupabase::resendConfirmation(QString email)
{
    const QString type = QStringLiteral("signup");
    TARNWICK_MAPPED(m_auth.resend(email, type))
}

QCoro::Task<> AuthRepositorySupabase::updatePassword(QString newPassword)
{
    const QJsonObject attributes { { QStringLiteral("password"), newPassword } };
    TARNWICK_MAPPED(m_auth.updateUser(attributes))
}

QCoro::Task<> AuthRepositorySupabase::updateLanguage(AppLanguage language)
{
    // Any language other than esLatin is sent as "en", so a new AppLanguage value needs its own
    // case here.
    const QString code = language == AppLanguage::esLatin ? QStringLiteral("es-419") : QStringLiteral("en");
    // The "data" object holds the user metadata, which keeps the language apart from account
    // attributes such as the password.
    const QJsonObject attributes { { QStringLiteral("data"),
        QJsonObject { { QStringLiteral("language"), code } } } };
    co_await m_auth.updateUser(attributes);
}

#undef TARNWICK_MAPPED

QCoro::Task<> AuthRepositorySupabase::handleCallbackURL(QUrl url)
{
    const QList<QueryItem> items = queryItems(url);
    const std::optional<QString> state = stateOf(items);

    const QueryItem* error = firstItem(items, QStringLiteral("error"));
    if (error && error->value) {
        const QueryItem* description = firstItem(items, QStringLiteral("error_description"));
        if (description && description->value) {
            // The text is kept for the details only; the user sees the fixed texts of the case.
            QString text = *description->value;
            text.replace(u'+', u' ');
            const AuthError failure = AuthError::authLinkError(text);
            // The failure goes two ways: to the authentication API with the callback's state, for
            // the sign-in that is pending, and by the throw to whoever passed the address in.
            m_auth.failBrowserSignIn(state, std::make_exception_ptr(failure));
            throw failure;
        }
    }
    const QueryItem* code = firstItem(items, QStringLiteral("code"));
    // Refuses a missing item, "code" without "=" and an empty "code=", so the exchange is never
    // tried without a code.
    if (!code || !code->value || code->value->isEmpty())
        throw AuthError::of(AuthError::Kind::missingAuthCode);
    std::exception_ptr failure;
    try {
        co_await m_auth.exchangeCodeFromCallback(*code->value, state);
    } catch (...) {
        failure = std::current_exception();
    }
    // The cause is wrapped whole and not passed through mapAuthError, so callers meet one error
    // case for a failed exchange.
    if (failure)
        throw AuthError::sessionCodeError(failure);
}

QCoro::Task<QList<LinkedAuthAccount>> AuthRepositorySupabase::fetchLinkedAccounts()
{
    const QList<backend::AuthIdentity> identities = co_await m_auth.userIdentities();
    QList<LinkedAuthAccount> accounts;
    for (const auto& identity : identities) {
        // Identities of providers the app does not know are left out, so the result can be shorter
        // than the service's list. A known one without a text email stays, with no address.
        const auto provider = linkedAuthProviderFromString(identity.provider);
        if (!provider)
            continue;
        const QJsonValue email = identity.identityData.value(QStringLiteral("email"));
        accounts.append(LinkedAuthAccount {
            *provider, email.isString() ? std::optional(email.toString()) : std::nullopt });
    }
    co_return accounts;
}

// The text matters only for status 400: "Invalid signature" gives invalidSignature, while other
// text or none gives invalidPayload. A 409 gives tokenUnusableOrExpired whatever the text, and a
// 500 gives serverError.
WalletLinkError walletLinkErrorForResponse(int status, const std::optional<QString>& errorText)
{
    if (status == 409)
        return WalletLinkError(WalletLinkError::Kind::tokenUnusableOrExpired);
    if (status == 400)
        return WalletLinkError(errorText == QStringLiteral("Invalid signature")
                ? WalletLinkError::Kind::invalidSignature
                : WalletLinkError::Kind::invalidPayload);
    return WalletLinkError(WalletLinkError::Kind::serverError);
}

QCoro::Task<> AuthRepositorySupabase::redeemWalletLink(QString message, QString signature)
{
    // Any failure to obtain a session counts as not signed in, and the function is then not
    // called.
    bool signedIn = true;
    try {
        co_await m_auth.session();
    } catch (...) {
        signedIn = false;
    }
    if (!signedIn)
        throw WalletLinkError(WalletLinkError::Kind::notAuthenticated);

    // Filled in by the reply check or a handler and thrown once at the end, so failures of the
    // function call reach the caller as a WalletLinkError.
    std::optional<WalletLinkError> failure;
    try {
        const QString function = QStringLiteral("link-crypto");
        const QJsonObject body { { QStringLiteral("message"), message },
            { QStringLiteral("signature"), signature } };
        const backend::FunctionResponse response = co_await supabase().functions().invoke(function, body);
        const QJsonObject reply = response.jsonObject();
        // A reply without an error status is not enough: the link counts as made only when the
        // reply names an address as text.
        if (!reply.value(QStringLiteral("address")).isString())
            failure = WalletLinkError(WalletLinkError::Kind::serverError);
    } catch (const backend::FunctionsHttpError& error) {
        // A body that is not JSON parses to an empty object, so the error text is none and the
        // status alone decides.
        const QJsonObject body = QJsonDocument::fromJson(error.body()).object();
        const QJsonValue text = body.value(QStringLiteral("error"));
        failure = walletLinkErrorForResponse(
            error.statusCode(), text.isString() ? std::optional(text.toString()) : std::nullopt);
    } catch (...) {
        failure = WalletLinkError(WalletLinkError::Kind::serverError);
    }
    if (failure)
        throw *failure;
}

} // namespace tarnwick
