/*
 * Drives AuthRepositorySupabase and UserRepositorySupabase over a client of a scripted
 * BackendStandIn, checking the requests they send, the errors they give and what the listener
 * hears. A test sets up the expected calls, runs the coroutine to its end with run() or
 * failureOf(), and then looks at the outcome. The manual clock supplies session times and the age
 * of cached answers and of a pending browser sign-in. The fake browser records the address a
 * sign-in opens, from which the tests take the state and the challenge that a callback must fit.
 */
#include "BackendClient/AuthApi.h"
#include "BackendClient/testing/BackendStandIn.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickAuth/WalletLinkError.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/MemoryCacheStorage.h"
#include "TarnwickInfrastructure/Backend/AuthRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/UserRepositorySupabase.h"
#include "TestSupport/TestSupport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::backend::testing::Expectation;
using tarnwick::backend::testing::sessionReply;
using tarnwick::test::failureOf;
using tarnwick::test::run;
using tarnwick::test::waitUntil;

namespace {

const QUuid userId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));
// The same id in upper case, as the replies and row filters carry it. QUuid parses either case to
// one value but prints lower case, so listener reports are compared with userId's own text.
const QString userText = QStringLiteral("FF1C64D3-31B1-47A9-9A5A-AE5012A54159");
// What the token and verify calls carry as authorization, in place of a user's access token.
const QByteArray anonBearer = QByteArray("Bearer ") + BackendStandIn::key;

// Boils an error down to a text that tests can compare. A NewAppDetailedError gives its id and
// another AppError just its type name, so "AuthApiError" in a test means that the service's
// failure came through without a case of its own.
QString idOf(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const NewAppDetailedError& detailed) {
        return detailed.id();
    } catch (const AppError& other) {
        return other.typeName();
    } catch (...) { }
    return QStringLiteral("unknown");
}

// Writes the calls down as lines in order of arrival, so that a test can compare the whole
// sequence at once. The co_return makes each function a coroutine that finishes without waiting.
class RecordingListener final : public AuthRepositoryListener
{
public:
    QStringList reports;
    QCoro::Task<> authStateDidChange(QUuid id) override
    {
        reports << QStringLiteral("authStateDidChange ") + id.toString(QUuid::WithoutBraces);
        co_return;
    }
    QCoro::Task<> didSignOut() override
    {
        reports << QStringLiteral("didSignOut");
        co_return;
    }
    QCoro::Task<> sessionUnavailable(QUuid id) override
    {
        reports << QStringLiteral("sessionUnavailable ") + id.toString(QUuid::WithoutBraces);
        co_return;
    }
};

class AuthRepositoryTest : public ::testing::Test
{
protected:
    AuthRepositoryTest()
        : client(standIn.makeClient())
        , api(*client, *clock, timers)
        , repository(makeSupabaseRepository<AuthRepositorySupabase>(client, api, browser))
        , cache(cacheStorage, *clock)
        , users(makeSupabaseRepository<UserRepositorySupabase>(client, cache, *clock))
    { }

    // Stores a session directly, with no token reply to script. secondsLeft counts from the manual
    // clock, so -10 gives a session that ran out ten seconds ago.
    void signedIn(int secondsLeft = 3600, const QString& access = QStringLiteral("access-1"))
    {
        run(client->auth().setSession(AuthSession::fromJson(
            sessionReply(userId, access, QStringLiteral("refresh-1"), clock->now().addSecs(secondsLeft)),
            clock->now())));
    }

    // The body of a good token reply, valid for an hour. Its tokens differ from those of
    // signedIn(), so a test can tell a new session from the one before it.
    QJsonObject session(const QString& access = QStringLiteral("access-2"), const QJsonObject& user = {})
    {
        return sessionReply(userId, access, QStringLiteral("refresh-2"), clock->now().addSecs(3600), user);
    }

    // The grants share one path and are told apart by grant_type. The expectation is returned so
    // that the caller can add a body and a reply.
    Expectation& expectToken(const QString& grant)
    {
        return standIn.expect("POST", QStringLiteral("/auth/v1/token"))
            .query({ { QStringLiteral("grant_type"), grant } })
            .header("Authorization", anonBearer);
    }

    // Starts the browser sign-in and gives its state; the task settles with the callback.
    QString startBrowserSignIn()
    {
        // Held by the fixture because the task must outlive this function. The browser has been
        // opened by the time the call returns, while the task itself stays pending.
        oauth.emplace(repository->signInWithOAuth(QUrl(QStringLiteral("tarnwick-mac://auth-callback"))));
        EXPECT_EQ(browser.opened.size(), 1);
        const QUrlQuery query(browser.opened.value(0));
        challenge = query.queryItemValue(QStringLiteral("code_challenge"));
        // The state sits inside the redirect_to address, so that item is decoded in full and then
        // parsed as an address with a query of its own.
        const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded));
        return QUrlQuery(redirect).queryItemValue(QStringLiteral("state"));
    }

    // The query is appended as it stands, which lets tests send repeated, valueless or
    // percent-encoded items.
    QUrl callback(const QString& query) const
    {
        return QUrl(QStringLiteral("tarnwick-mac://auth-callback?") + query);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    ManualTimerFactory timers;
    BackendStandIn standIn;
    std::shared_ptr<BackendClient> client;
    AuthApi api;
    platform::testing::FakeUrlOpener browser;
    std::shared_ptr<AuthRepositorySupabase> repository;
    CacheStorageMemory cacheStorage;
    AppCache cache;
    std::shared_ptr<UserRepositorySupabase> users;
    RecordingListener listener;
    // Empty until startBrowserSignIn() runs. A test that awaits the task moves it out.
    std::optional<QCoro::Task<>> oauth;
    QString challenge;
};

} // namespace

TEST_F(AuthRepositoryTest, SignInVerifyAndSignUpSendExactlyTheirRequests)
{
    expectToken(QStringLiteral("password"))
        .json(QJsonObject { { QStringLiteral("email"), QStringLiteral("a@b.co") },
            { QStringLiteral("password"), QStringLiteral("Pw#12345") } })
        .respond(200, session());
    run(repository->signIn(QStringLiteral("a@b.co"), QStringLiteral("Pw#12345")));
    EXPECT_EQ(repository->currentUserId(), userId);

    standIn.expect("POST", QStringLiteral("/auth/v1/verify"))
        .header("Authorization", anonBearer)
        .json(QJsonObject { { QStringLiteral("email"), QStringLiteral("a@b.co") },
            { QStringLiteral("token"), QStringLiteral("123456") },
            { QStringLiteral("type"), QStringLiteral("signup") } })
        .respond(200, session(QStringLiteral("access-3")));
    run(repository->verifyEmailCode(QStringLiteral("a@b.co"), QStringLiteral("123456")));

    // The language travels with the username in the sign-up data. The reply holds a user but no
    // tokens, and signUp() has to accept that as success.
    standIn.expect("POST", QStringLiteral("/auth/v1/signup"))
        .json(QJsonObject { { QStringLiteral("email"), QStringLiteral("n@b.co") },
            { QStringLiteral("password"), QStringLiteral("Pw#12345") },
            { QStringLiteral("data"),
                QJsonObject { { QStringLiteral("username"), QStringLiteral("newbie") },
                    { QStringLiteral("language"), QStringLiteral("es-419") } } } })
        .respond(200,
            QJsonObject {
                { QStringLiteral("id"), userText }, { QStringLiteral("email"), QStringLiteral("n@b.co") } });
    run(repository->signUp(CreateAccountDto { QStringLiteral("newbie"), QStringLiteral("n@b.co"),
        QStringLiteral("Pw#12345"), QStringLiteral("es-419") }));

    expectToken(QStringLiteral("id_token"))
        .json(QJsonObject { { QStringLiteral("provider"), QStringLiteral("apple") },
            { QStringLiteral("id_token"), QStringLiteral("apple-jwt") } })
        .respond(200, session(QStringLiteral("access-4")));
    run(repository->signInWithApple(QStringLiteral("apple-jwt")));
}

TEST_F(AuthRepositoryTest, MailsPasswordLanguageAndSignOutSendExactlyTheirRequests)
{
    standIn.expect("POST", QStringLiteral("/auth/v1/recover"))
        .json(QJsonObject { { QStringLiteral("email"), QStringLiteral("a@b.co") } })
        .respond(200, QJsonObject());
    run(repository->resetPassword(QStringLiteral("a@b.co")));
    standIn.expect("POST", QStringLiteral("/auth/v1/resend"))
        .json(QJsonObject { { QStringLiteral("email"), QStringLiteral("a@b.co") },
            { QStringLiteral("type"), QStringLiteral("signup") } })
        .respond(200, QJsonObject());
    run(repository->resendConfirmation(QStringLiteral("a@b.co")));

    // The two mails above go out with nobody signed in; the updates and the sign-out below act on
    // this session.
    signedIn();
    const QJsonObject user { { QStringLiteral("id"), userText },
        { QStringLiteral("user_metadata"),
            QJsonObject { { QStringLiteral("language"), QStringLiteral("es-419") } } } };
    standIn.expect("PUT", QStringLiteral("/auth/v1/user"))
        .header("Authorization", "Bearer access-1")
        .json(QJsonObject { { QStringLiteral("data"),
            QJsonObject { { QStringLiteral("language"), QStringLiteral("es-419") } } } })
        .respond(200, user);
    run(repository->updateLanguage(AppLanguage::esLatin));
    // Read from the user_metadata of the reply to the update: es-419 is both the text sent for
    // esLatin and the text that comes back.
    EXPECT_EQ(repository->currentUserLanguage(), QStringLiteral("es-419"));

    standIn.expect("PUT", QStringLiteral("/auth/v1/user"))
        .json(QJsonObject { { QStringLiteral("password"), QStringLiteral("New#12345") } })
        .respond(200, user);
    run(repository->updatePassword(QStringLiteral("New#12345")));

    // A full sign-out asks for the global scope, where signOutLocally() sends local.
    standIn.expect("POST", QStringLiteral("/auth/v1/logout"))
        .query({ { QStringLiteral("scope"), QStringLiteral("global") } })
        .header("Authorization", "Bearer access-1")
        .respondRaw(204, {});
    run(repository->signOut());
    // Signing out clears the language along with the id, so neither is left over for the next
    // user.
    EXPECT_EQ(repository->currentUserId(), std::nullopt);
    EXPECT_EQ(repository->currentUserLanguage(), std::nullopt);
}

TEST_F(AuthRepositoryTest, TheServiceErrorCodesBecomeTheirAuthErrorCases)
{
    // The service's code, then the id expected for it. Several codes may share one case, as
    // email_exists and user_already_exists do. Matching heeds upper and lower case, so
    // Invalid_Credentials is not recognised, and a code without a case of its own stays an
    // AuthApiError.
    const std::pair<const char*, const char*> table[] = {
        { "invalid_credentials", "invalid_credentials" },
        { "email_not_confirmed", "email_not_confirmed" },
        { "weak_password", "weak_password" },
        { "email_exists", "email_in_use" },
        { "user_already_exists", "email_in_use" },
        { "otp_expired", "code_expired" },
        { "same_password", "same_password" },
        { "over_request_rate_limit", "auth_rate_limited" },
        { "over_email_send_rate_limit", "auth_rate_limited" },
        { "user_banned", "account_suspended" },
        { "session_not_found", "unauthenticated" },
        { "Invalid_Credentials", "AuthApiError" },
        { "validation_failed", "AuthApiError" },
    };
    // The status is 400 throughout, so the code alone makes the difference between the rows.
    for (const auto& [code, id] : table) {
        expectToken(QStringLiteral("password"))
            .anyBody()
            .respondAuthError(400, QString::fromLatin1(code), QStringLiteral("refused"));
        EXPECT_EQ(idOf(failureOf(repository->signIn(QStringLiteral("a@b.co"), QStringLiteral("x")))),
            QString::fromLatin1(id))
            << code;
    }
    // Signed out: the client's own "session_not_found".
    EXPECT_EQ(idOf(failureOf(repository->validateSession())), QStringLiteral("unauthenticated"));
    // A transport failure passes unchanged.
    auto unreachable = tarnwick::backend::testing::makeUnreachableClient();
    AuthApi offlineApi(*unreachable, *clock, timers);
    AuthRepositorySupabase offline(unreachable, offlineApi, browser);
    EXPECT_EQ(idOf(failureOf(offline.signIn(QStringLiteral("a@b.co"), QStringLiteral("x")))),
        QStringLiteral("URLError"));
}

TEST_F(AuthRepositoryTest, TheListenerHearsTheTableOfChanges)
{
    signedIn();
    // The task is kept in a variable so that it lives for the whole test.
    auto loop = repository->listenToAuthStateChanges(); // nobody listens yet: the initial session is dropped
    tarnwick::test::processEvents();
    // Set only after the events have run; a listener present earlier would hear the initial
    // session too, and the list below would start with one report more.
    repository->setListener(&listener);

    expectToken(QStringLiteral("password")).anyBody().respond(200, session(QStringLiteral("access-2")));
    run(repository->signIn(QStringLiteral("a@b.co"), QStringLiteral("x")));
    standIn.expect("PUT", QStringLiteral("/auth/v1/user"))
        .anyBody()
        .respond(200, QJsonObject { { QStringLiteral("id"), userText } });
    run(repository->updatePassword(
        QStringLiteral("y"))); // a change with a session other than sign-in: no report
    // A renewed token is reported like a sign-in, even though the user stays the same.
    expectToken(QStringLiteral("refresh_token")).anyBody().respond(200, session(QStringLiteral("access-3")));
    run(repository->refreshSession());
    standIn.expect("POST", QStringLiteral("/auth/v1/logout"))
        .query({ { QStringLiteral("scope"), QStringLiteral("local") } })
        .respondRaw(204, {});
    run(repository->signOutLocally());

    const QString id = userId.toString(QUuid::WithoutBraces);
    // Sign-in, renewal and sign-out make three lines. Had the password change been reported as
    // well, a third authStateDidChange would stand where didSignOut is expected.
    const QStringList expected { QStringLiteral("authStateDidChange ") + id,
        QStringLiteral("authStateDidChange ") + id, QStringLiteral("didSignOut") };
    // Reports may come after the calls have returned, so the test waits for them before comparing.
    EXPECT_TRUE(waitUntil([&] { return listener.reports.size() >= 3; }));
    EXPECT_EQ(listener.reports, expected);
}

TEST_F(AuthRepositoryTest, TheInitialChangeReportsStoredExpiredAndMissingSessions)
{
    const QString id = userId.toString(QUuid::WithoutBraces);
    {
        // Nothing is stored yet, so the initial change is reported as a sign-out.
        repository->setListener(&listener);
        auto loop = repository->listenToAuthStateChanges();
        EXPECT_TRUE(waitUntil([&] { return !listener.reports.isEmpty(); }));
        EXPECT_EQ(listener.reports, QStringList { QStringLiteral("didSignOut") });
    }
    // An expired session whose renewal fails for now: it stays stored, but cannot be had.
    signedIn(-10);
    // The expired session has to be renewed before it can be reported. A 503 says nothing against
    // the session itself, so the listener is told that it is unavailable, with its user's id, and
    // not that the user signed out.
    expectToken(QStringLiteral("refresh_token"))
        .anyBody()
        .respondAuthError(503, QStringLiteral("unexpected_failure"), QStringLiteral("down"));
    // A fresh recorder, so that the didSignOut from the first part cannot pass for this report.
    RecordingListener second;
    repository->setListener(&second);
    auto loop = repository->listenToAuthStateChanges();
    EXPECT_TRUE(waitUntil([&] { return !second.reports.isEmpty(); }));
    EXPECT_EQ(second.reports, QStringList { QStringLiteral("sessionUnavailable ") + id });
}

TEST_F(AuthRepositoryTest, AGoodCallbackCompletesThePendingBrowserSignIn)
{
    const QString state = startBrowserSignIn();
    EXPECT_EQ(QUrlQuery(browser.opened.value(0)).queryItemValue(QStringLiteral("provider")),
        QStringLiteral("apple"));
    // The body is left open because the verifier is not known beforehand; it is checked below from
    // what was received.
    expectToken(QStringLiteral("pkce")).anyBody().respond(200, session(QStringLiteral("browser-access")));
    // The callback has two code items, one on each side of the state, and the first is the one to
    // be exchanged.
    run(repository->handleCallbackURL(
        callback(QStringLiteral("code=first&state=") + state + QStringLiteral("&code=second"))));
    // The waiting sign-in must finish as well, not just the handling of the callback.
    run(std::move(*oauth));

    const QJsonObject body = QJsonDocument::fromJson(standIn.received().back().body).object();
    EXPECT_EQ(body.value(QStringLiteral("auth_code")).toString(), QStringLiteral("first"));
    // The PKCE rule: the SHA-256 of the verifier, as base64url without padding, equals the
    // challenge that went to the browser.
    const QByteArray verifier = body.value(QStringLiteral("code_verifier")).toString().toLatin1();
    EXPECT_EQ(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
        challenge.toLatin1());
    EXPECT_EQ(repository->currentUserId(), userId);

    // The sign-in is over: the same callback again is refused without a request.
    EXPECT_EQ(
        idOf(failureOf(repository->handleCallbackURL(callback(QStringLiteral("code=first&state=") + state)))),
        QStringLiteral("session_code_error"));
}

TEST_F(AuthRepositoryTest, CallbacksThatAreNotOursChangeNothing)
{
    // No sign-in pending.
    EXPECT_EQ(idOf(failureOf(repository->handleCallbackURL(callback(QStringLiteral("code=abc&state=xyz"))))),
        QStringLiteral("session_code_error"));
    // From here on a sign-in is pending, and the refusals that follow must leave it so.
    const QString state = startBrowserSignIn();
    // A wrong state, or none.
    EXPECT_EQ(
        idOf(failureOf(repository->handleCallbackURL(callback(QStringLiteral("code=abc&state=forged"))))),
        QStringLiteral("session_code_error"));
    EXPECT_EQ(idOf(failureOf(repository->handleCallbackURL(callback(QStringLiteral("code=abc"))))),
        QStringLiteral("session_code_error"));
    // An error with a foreign state does not end ours either.
    EXPECT_EQ(idOf(failureOf(repository->handleCallbackURL(
                  callback(QStringLiteral("error=access_denied&error_description=x&state=forged"))))),
        QStringLiteral("auth_link_error"));
    // No usable code.
    EXPECT_EQ(idOf(failureOf(repository->handleCallbackURL(callback(QString())))),
        QStringLiteral("missing_auth_code"));
    // The state is right, but the first code item has no value and the later one must not stand in
    // for it. The empty callback above lacks a state too and still fails for its code, so the code
    // is looked at before the state.
    EXPECT_EQ(idOf(failureOf(
                  repository->handleCallbackURL(callback(QStringLiteral("code&code=later&state=") + state)))),
        QStringLiteral("missing_auth_code"));
    // The refusals were decided locally: no code was sent for exchange and nobody got signed in.
    EXPECT_EQ(standIn.received().size(), 0u);
    EXPECT_EQ(repository->currentUserId(), std::nullopt);

    // Ours still completes.
    expectToken(QStringLiteral("pkce")).anyBody().respond(200, session());
    // An error item without a value does not count as an error, so the code next to it is used.
    // The state is still the one from the start of the test.
    run(repository->handleCallbackURL(callback(QStringLiteral("error&code=good&state=") + state)));
    run(std::move(*oauth));
}

TEST_F(AuthRepositoryTest, AnErrorInTheCallbackEndsTheSignInWithTheFixedTextsOfItsCase)
{
    const QString state = startBrowserSignIn();
    // Error and code come together, and the error wins. In the description the escapes are decoded
    // and each plus sign becomes a space.
    const auto failure = failureOf(repository->handleCallbackURL(callback(
        QStringLiteral("error=server_error&error_description=%3Cb%3EClick+here%3C%2Fb%3E&code=c&state=")
        + state)));
    // An ASSERT, because a null failure must not reach rethrow_exception().
    ASSERT_EQ(idOf(failure), QStringLiteral("auth_link_error"));
    try {
        std::rethrow_exception(failure);
    } catch (const AuthError& error) {
        // The link's own words are kept in details(), while the message is a fixed text and the
        // title shows none of them.
        EXPECT_EQ(error.details(), QStringLiteral("<b>Click here</b>"));
        EXPECT_EQ(error.message(), QStringLiteral("This link is invalid or has expired."));
        EXPECT_FALSE(error.title().contains(QStringLiteral("Click")));
    }
    // With the matching state, the error also ends the waiting sign-in. A foreign state, as in the
    // test before, leaves it pending.
    EXPECT_EQ(idOf(failureOf(std::move(*oauth))), QStringLiteral("auth_link_error"));
    EXPECT_EQ(standIn.received().size(), 0u);
}

TEST_F(AuthRepositoryTest, ARejectedCodeFailsWithTheClientsFailureAndABrowserThatWontOpenFailsAtOnce)
{
    const QString state = startBrowserSignIn();
    // The callback itself is good here; it is the service that turns the code down during the
    // exchange.
    expectToken(QStringLiteral("pkce"))
        .anyBody()
        .respondAuthError(400, QStringLiteral("flow_state_not_found"), QStringLiteral("invalid flow state"));
    const auto failure
        = failureOf(repository->handleCallbackURL(callback(QStringLiteral("code=used&state=") + state)));
    ASSERT_EQ(idOf(failure), QStringLiteral("session_code_error"));
    try {
        std::rethrow_exception(failure);
    } catch (const AuthError& error) {
        // The caller handling the callback gets session_code_error with the service's failure
        // inside. The waiting sign-in, checked next, gets that failure unwrapped.
        EXPECT_EQ(idOf(error.underlyingError()), QStringLiteral("AuthApiError"));
    }
    EXPECT_EQ(idOf(failureOf(std::move(*oauth))), QStringLiteral("AuthApiError"));

    // Without a browser no callback can ever arrive, so the call has to fail on its own and leave
    // no pending sign-in behind.
    browser.succeeds = false;
    EXPECT_EQ(
        idOf(failureOf(repository->signInWithOAuth(QUrl(QStringLiteral("tarnwick-mac://auth-callback"))))),
        QStringLiteral("BrowserSignInError"));
    EXPECT_FALSE(api.hasPendingBrowserSignIn());
}

TEST_F(AuthRepositoryTest, LinkedIdentitiesAndUnlinkingApple)
{
    signedIn();
    // Three identities: email with an address, apple with the number 5 where its address should
    // be, and github.
    const QJsonObject user { { QStringLiteral("id"), userText },
        { QStringLiteral("identities"),
            QJsonArray { QJsonObject { { QStringLiteral("identity_id"), QStringLiteral("i-email") },
                             { QStringLiteral("id"), QStringLiteral("u") },
                             { QStringLiteral("provider"), QStringLiteral("email") },
                             { QStringLiteral("identity_data"),
                                 QJsonObject { { QStringLiteral("email"), QStringLiteral("a@b.co") } } } },
                QJsonObject { { QStringLiteral("identity_id"), QStringLiteral("i-apple") },
                    { QStringLiteral("id"), QStringLiteral("x") },
                    { QStringLiteral("provider"), QStringLiteral("apple") },
                    { QStringLiteral("identity_data"), QJsonObject { { QStringLiteral("email"), 5 } } } },
                QJsonObject { { QStringLiteral("identity_id"), QStringLiteral("i-gh") },
                    { QStringLiteral("id"), QStringLiteral("y") },
                    { QStringLiteral("provider"), QStringLiteral("github") } } } } };
    standIn.expect("GET", QStringLiteral("/auth/v1/user"))
        .header("Authorization", "Bearer access-1")
        .respond(200, user);
    const auto accounts = run(repository->fetchLinkedAccounts());
    // Github is left out, which makes two. The apple entry stays but without an address, since 5
    // is not text.
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0], (LinkedAuthAccount { LinkedAuthProvider::email, QStringLiteral("a@b.co") }));
    EXPECT_EQ(accounts[1], (LinkedAuthAccount { LinkedAuthProvider::apple, std::nullopt }));

    // Unlinking fetches the user again to find the apple identity, then puts its identity_id,
    // i-apple, in the path and not its id, x.
    standIn.expect("GET", QStringLiteral("/auth/v1/user")).respond(200, user);
    standIn.expect("DELETE", QStringLiteral("/auth/v1/user/identities/i-apple")).respondRaw(204, {});
    run(repository->unlinkApple());

    // With no apple identity in the reply there is nothing to delete, so no DELETE is expected.
    standIn.expect("GET", QStringLiteral("/auth/v1/user"))
        .respond(200,
            QJsonObject {
                { QStringLiteral("id"), userText }, { QStringLiteral("identities"), QJsonArray() } });
    EXPECT_EQ(idOf(failureOf(repository->unlinkApple())), QStringLiteral("provider_not_linked_apple"));
}

TEST_F(AuthRepositoryTest, TheWalletLinkMapsEveryReply)
{
    // Signed out, the call fails before a request is made, so none is set up.
    EXPECT_EQ(idOf(failureOf(repository->redeemWalletLink(QStringLiteral("m"), QStringLiteral("s")))),
        QStringLiteral("not-authenticated"));
    signedIn();
    const QJsonObject body { { QStringLiteral("message"), QStringLiteral("m") },
        { QStringLiteral("signature"), QStringLiteral("s") } };
    struct Case
    {
        int status;
        QByteArray reply;
        const char* id;
    };
    // Status and body decide together. "Invalid signature" means invalid-signature under 400 but
    // token-expired under 409, a 200 without an address is a server-error, and a 400 that is not
    // JSON falls back to invalid-payload.
    const Case cases[] = {
        { 200, R"({"address":"0xabc"})", "no error" },
        { 200, R"({"other":1})", "server-error" },
        { 409, R"({"error":"Invalid signature"})", "token-expired" },
        { 400, R"({"error":"Invalid signature"})", "invalid-signature" },
        { 400, R"({"error":"Bad"})", "invalid-payload" },
        { 400, "not json", "invalid-payload" },
        { 401, "", "server-error" },
        { 500, R"({"error":"x"})", "server-error" },
    };
    for (const Case& c : cases) {
        standIn.expect("POST", QStringLiteral("/functions/v1/link-crypto"))
            .header("Authorization", "Bearer access-1")
            .json(body)
            .respondRaw(c.status, c.reply, { { "Content-Type", "application/json" } });
        // Success leaves no exception, which idOf() turns into "no error", so the good reply fits
        // in the same table.
        EXPECT_EQ(idOf(failureOf(repository->redeemWalletLink(QStringLiteral("m"), QStringLiteral("s")))),
            QString::fromLatin1(c.id))
            << c.status;
    }
}

TEST_F(AuthRepositoryTest, UsernameAnswersAreCachedBy60SecondsWithoutRegardToCase)
{
    // The service answers whether the name is taken, so its true becomes "not available".
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/is_username_taken"))
        .json(QJsonObject { { QStringLiteral("input_username"), QStringLiteral("Alice") } })
        .respond(200, true);
    EXPECT_FALSE(run(users->isUsernameAvailable(QStringLiteral("Alice"))));
    // At 59 seconds the entry made for Alice still answers for alice, and no second request is set
    // up.
    clock->advance(59);
    EXPECT_FALSE(run(users->isUsernameAvailable(QStringLiteral("alice"))));
    // 59 + 2 = 61 seconds, past the limit of 60, so the service is asked again, with the name as
    // written in this call.
    clock->advance(2);
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/is_username_taken"))
        .json(QJsonObject { { QStringLiteral("input_username"), QStringLiteral("alice") } })
        .respond(200, false);
    EXPECT_TRUE(run(users->isUsernameAvailable(QStringLiteral("alice"))));
    // Text where a boolean belongs must fail and not be read as an answer. Bob has not been asked
    // about before, so no cached entry can hide the reply.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/is_username_taken"))
        .anyBody()
        .respond(200, QStringLiteral("yes"));
    EXPECT_TRUE(idOf(failureOf(users->isUsernameAvailable(QStringLiteral("Bob"))))
                    .startsWith(QStringLiteral("invalid_property")));
}

TEST_F(AuthRepositoryTest, ProfileReadsUpdatesAndDeletionRequests)
{
    // With nobody signed in there is no row to update, and the call fails without a request.
    EXPECT_EQ(idOf(failureOf(users->updateAccount(QStringLiteral("x"), std::nullopt))),
        QStringLiteral("unauthenticated"));
    signedIn();
    const QJsonObject row { { QStringLiteral("id"), userText },
        { QStringLiteral("username"), QStringLiteral("alice") },
        { QStringLiteral("email"), QStringLiteral("a@b.co") },
        { QStringLiteral("avatar"), QStringLiteral("p.png") } };
    // The filter has the id in upper case, although QUuid prints lower case by default.
    const QueryItems byId { { QStringLiteral("id"), QStringLiteral("eq.") + userText },
        { QStringLiteral("select"), QStringLiteral("*") } };
    // The Accept header asks PostgREST for one bare object in place of an array.
    standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
        .query(byId)
        .header("Accept", "application/vnd.pgrst.object+json")
        .respond(200, row);
    EXPECT_EQ(run(users->fetchAccount(userId)).username, QStringLiteral("alice"));

    // Only the field that was given goes into the body; a username of nullopt is left out and not
    // sent as null, which would ask to clear it.
    standIn.expect("PATCH", QStringLiteral("/rest/v1/profiles"))
        .query(byId)
        .json(QJsonObject { { QStringLiteral("avatar"), QStringLiteral("p.png") } })
        .respond(200, row);
    EXPECT_EQ(
        run(users->updateAccount(std::nullopt, QStringLiteral("p.png"))).avatarPath, QStringLiteral("p.png"));

    // A name update drops the cached answer even when it fails; no row changed is a failure.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/is_username_taken")).anyBody().respond(200, false);
    // Puts "available" in the cache, the answer that the failed update must drop.
    run(users->isUsernameAvailable(QStringLiteral("Alice")));
    // PostgREST replies 406 with PGRST116 when a single object was asked for and no row matched.
    standIn.expect("PATCH", QStringLiteral("/rest/v1/profiles"))
        .query(byId)
        .json(QJsonObject { { QStringLiteral("username"), QStringLiteral("Alice") } })
        .respondError(406, QStringLiteral("PGRST116"), QStringLiteral("The result contains 0 rows"));
    EXPECT_EQ(idOf(failureOf(users->updateAccount(QStringLiteral("Alice"), std::nullopt))),
        QStringLiteral("PostgrestError"));
    // The answer is now the opposite one. Had the cached entry survived, alice would still come
    // out as available.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/is_username_taken")).anyBody().respond(200, true);
    EXPECT_FALSE(run(users->isUsernameAvailable(QStringLiteral("alice"))));

    // The date comes from the manual clock, which this test does not move, so it can be written
    // out. The reply is an array here, as no single object is asked for.
    standIn.expect("PATCH", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("id"), QStringLiteral("eq.") + userText } })
        .json(QJsonObject {
            { QStringLiteral("deletion_requested_date"), QStringLiteral("2027-01-15T12:00:00.000Z") } })
        .respond(200, QJsonArray { row });
    run(users->requestAccountDeletion(userId));
    // An empty array means that no row was changed, which has to be a failure, or the user would
    // believe the deletion had been requested.
    standIn.expect("PATCH", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("id"), QStringLiteral("eq.") + userText } })
        .anyBody()
        .respond(200, QJsonArray());
    EXPECT_EQ(idOf(failureOf(users->requestAccountDeletion(userId))), QStringLiteral("PostgrestError"));

    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/set_signup_platform"))
        .json(QJsonObject { { QStringLiteral("p_platform"), QStringLiteral("desktop-mac") } })
        .respondRaw(204, {});
    run(users->setSignupPlatform(AppPlatform::desktopMac));
}

TEST_F(AuthRepositoryTest, ACallbackAfterTheSignInHasLapsedIsRefused)
{
    const QString state = startBrowserSignIn();
    // One second past the lifetime, while the state and code are otherwise good, so the lapse
    // alone causes the refusal.
    clock->advance(AuthApi::browserSignInLifetimeSeconds + 1);
    EXPECT_EQ(
        idOf(failureOf(repository->handleCallbackURL(callback(QStringLiteral("code=late&state=") + state)))),
        QStringLiteral("session_code_error"));
    // The waiting sign-in is not left hanging: it ends with an error of its own, and the late code
    // is not sent to the service.
    EXPECT_EQ(idOf(failureOf(std::move(*oauth))), QStringLiteral("BrowserSignInError"));
    EXPECT_EQ(standIn.received().size(), 0u);
}
