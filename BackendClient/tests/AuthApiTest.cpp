/*
 * Exercises session renewal, sign-in, sign-out, the state stream and logging of the authentication
 * client against a scripted loopback server. The fixture joins one client and one AuthApi to a
 * manual clock and manual timers, so expiry is reached by moving the clock rather than by waiting.
 * Tests usually place a session in the client, queue the requests they expect in exact order, then
 * start the operation. The server object checks much by itself: an extra, early or differing
 * request fails the test, as does one that does not arrive.
 */
#include "BackendClient/AuthApi.h"

#include "BackendClient/testing/BackendStandIn.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::backend::testing::Expectation;
using tarnwick::backend::testing::sessionReply;
using tarnwick::test::run;

namespace {

const QUuid userId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));
const QueryItems refreshQuery { { QStringLiteral("grant_type"), QStringLiteral("refresh_token") } };

class AuthApiTest : public ::testing::Test
{
protected:
    AuthApiTest()
        : client(standIn.makeClient())
        , api(*client, clock, timers)
    { }

    // A stored session that expires `seconds` after the manual clock's now.
    void signedInExpiringIn(int seconds, const QString& access = QStringLiteral("old-access"))
    {
        // Sets the session in the client without a sign-in request, so nothing needs to be
        // expected for it. The expiry is counted from the manual clock; a negative number of
        // seconds gives a session that has already run out.
        run(client->auth().setSession(AuthSession::fromJson(
            sessionReply(userId, access, QStringLiteral("old-refresh"), clock.now().addSecs(seconds)),
            clock.now())));
    }

    Expectation& expectRefresh(const QString& newAccess = QStringLiteral("new-access"))
    {
        // A renewal must carry the client's key as its bearer, not the old access token, and must
        // send the old refresh token. The reply changes both tokens and lasts an hour on the
        // manual clock.
        return standIn.expect("POST", QStringLiteral("/auth/v1/token"))
            .query(refreshQuery)
            .header("Authorization", QByteArray("Bearer ") + BackendStandIn::key)
            .json(QJsonObject { { QStringLiteral("refresh_token"), QStringLiteral("old-refresh") } })
            .respond(200,
                sessionReply(userId, newAccess, QStringLiteral("new-refresh"), clock.now().addSecs(3600)));
    }

    QString accessToken() const
    {
        // "none" stands for no session, so tests can compare one string in either case.
        const auto session = client->auth().currentSession();
        return session ? session->accessToken : QStringLiteral("none");
    }

    // Every change the stream holds now, as "EVENT token".
    QStringList drain(AuthStateStream& stream, int count)
    {
        QStringList events;
        // Each next() is waited for, so the count should be the number of changes the test
        // expects. A stream that ends earlier gives a shorter list, which then fails the
        // comparison.
        for (int i = 0; i < count; ++i) {
            const auto change = run(stream.next());
            if (!change)
                break;
            events << toString(change->event) + u' '
                    + (change->session ? change->session->accessToken : QStringLiteral("-"));
        }
        return events;
    }

    ManualClock clock;
    ManualTimerFactory timers;
    BackendStandIn standIn;
    std::shared_ptr<BackendClient> client;
    AuthApi api;
};

} // namespace

TEST_F(AuthApiTest, TheTickerRenewsASessionThatExpiresWithinTheMarginAndNotBefore)
{
    signedInExpiringIn(600);
    ASSERT_EQ(timers.timers().size(), 1u);
    EXPECT_EQ(timers.timers().front()->interval(), AuthApi::autoRefreshTickMs);
    timers.fireAll();
    tarnwick::test::processEvents();
    EXPECT_EQ(standIn.received().size(), 0u);

    // Leaves the session one second inside the margin. With a margin of 60, for instance, the
    // clock would move 541 seconds and 59 would remain.
    clock.advance(600 - AuthApi::autoRefreshMarginSeconds + 1);
    expectRefresh();
    timers.fireAll();
    // The tick hands back no task to wait for, so the test watches for the new token instead.
    ASSERT_TRUE(tarnwick::test::waitUntil([&] { return accessToken() == QLatin1String("new-access"); }));
}

TEST_F(AuthApiTest, AnExpiredSessionIsRenewedBeforeTheRequestGoesOut)
{
    signedInExpiringIn(-5);
    // Queued ahead of the GET, which asks for the new token: sending the request first, or with
    // the old token, would fail.
    expectRefresh();
    standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") } })
        .header("Authorization", "Bearer new-access")
        .respond(200, QJsonArray());
    run(client->from(QStringLiteral("profiles")).select().execute());
}

TEST_F(AuthApiTest, SeveralRequestsRefusedForAnExpiredTokenShareOneRenewalAndAreRetriedOnce)
{
    // The session has an hour left by the clock, so it is the 401 replies that bring on the
    // renewal, not the expiry time.
    signedInExpiringIn(3600);
    for (int i = 0; i < 2; ++i)
        standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
            .query({ { QStringLiteral("select"), QStringLiteral("*") } })
            .header("Authorization", "Bearer old-access")
            .respondError(401, QStringLiteral("PGRST301"), QStringLiteral("JWT expired"));
    // Queued once between the two refusals and the two retries. A second renewal would arrive
    // where a GET is expected and fail the test.
    expectRefresh();
    for (int i = 0; i < 2; ++i)
        standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
            .query({ { QStringLiteral("select"), QStringLiteral("*") } })
            .header("Authorization", "Bearer new-access")
            .respond(200, QJsonArray { QJsonObject { { QStringLiteral("id"), 1 } } });

    // Both tasks are started before either is waited for, so that their refusals overlap and can
    // share the renewal.
    auto first = client->from(QStringLiteral("profiles")).select().execute();
    auto second = client->from(QStringLiteral("profiles")).select().execute();
    EXPECT_EQ(run(std::move(first)).json().toArray().size(), 1);
    EXPECT_EQ(run(std::move(second)).json().toArray().size(), 1);
    EXPECT_EQ(standIn.pendingExpectations(), 0);
}

TEST_F(AuthApiTest, ARequestRefusedAgainAfterTheRenewalIsNotRetriedTwice)
{
    signedInExpiringIn(3600);
    standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") } })
        .respondError(401, QStringLiteral("PGRST301"), QStringLiteral("JWT expired"));
    expectRefresh();
    standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") } })
        .respondError(401, QStringLiteral("PGRST301"), QStringLiteral("JWT expired"));
    // The queue is empty after the second refusal, so another retry would be reported as an
    // unexpected request. The caller gets the error of that second refusal.
    EXPECT_THROW(run(client->from(QStringLiteral("profiles")).select().execute()), PostgrestError);
}

TEST_F(AuthApiTest, ARefusedRenewalEndsTheSessionAndAFailedConnectionKeepsIt)
{
    signedInExpiringIn(-5);
    const auto stream = api.stateChanges();
    standIn.expect("POST", QStringLiteral("/auth/v1/token"))
        .query(refreshQuery)
        .anyBody()
        .respondAuthError(503, QStringLiteral("unexpected_failure"), QStringLiteral("unavailable"));
    // The 503 says nothing about the refresh token itself. The stream therefore begins without a
    // usable session, while the stored one is kept for a later attempt.
    EXPECT_EQ(drain(*stream, 1), QStringList { QStringLiteral("INITIAL_SESSION -") });
    EXPECT_EQ(accessToken(), QLatin1String("old-access"));

    standIn.expect("POST", QStringLiteral("/auth/v1/token"))
        .query(refreshQuery)
        .json(QJsonObject { { QStringLiteral("refresh_token"), QStringLiteral("old-refresh") } })
        .respondAuthError(
            400, QStringLiteral("refresh_token_not_found"), QStringLiteral("Invalid Refresh Token"));
    // This time the service rejects the refresh token, so renewing again could not help: the
    // session is dropped and the stream reports the sign-out.
    EXPECT_THROW(run(api.refreshSession()), AuthApiError);
    EXPECT_EQ(accessToken(), QLatin1String("none"));
    EXPECT_EQ(drain(*stream, 1), QStringList { QStringLiteral("SIGNED_OUT -") });
}

TEST_F(AuthApiTest, ARenewalAnsweredAfterTheSessionEndedOrChangedIsNotAdopted)
{
    // Signed out while the renewal was out.
    signedInExpiringIn(30);
    expectRefresh();
    // Started but not waited for, so the session can be cleared while the renewal is under way.
    // Its successful reply must not bring the session back.
    auto signedOutDuring = api.refreshSession();
    run(client->auth().clearSession());
    EXPECT_THROW(run(std::move(signedOutDuring)), AuthSessionMissingError);
    EXPECT_EQ(accessToken(), QLatin1String("none"));

    // Another account's session set while the renewal was out.
    signedInExpiringIn(30);
    expectRefresh();
    auto replacedDuring = api.refreshSession();
    run(client->auth().setSession(
        AuthSession::fromJson(sessionReply(QUuid::createUuid(), QStringLiteral("other-access"),
                                  QStringLiteral("other-refresh"), clock.now().addSecs(3600)),
            clock.now())));
    // The error differs from the first case: there no session was left, here another account's
    // session is in place and has to survive the late reply.
    EXPECT_THROW(run(std::move(replacedDuring)), CancellationError);
    EXPECT_EQ(accessToken(), QLatin1String("other-access"));
    EXPECT_EQ(standIn.pendingExpectations(), 0);
}

TEST_F(AuthApiTest, TheStreamBeginsWithTheInitialSessionAndFollowsSignInAndSignOut)
{
    const auto stream = api.stateChanges();
    // Taken off first, so that the later drain sees only the sign-in and the sign-out.
    EXPECT_EQ(drain(*stream, 1), QStringList { QStringLiteral("INITIAL_SESSION -") });

    standIn.expect("POST", QStringLiteral("/auth/v1/token"))
        .query({ { QStringLiteral("grant_type"), QStringLiteral("password") } })
        .json(QJsonObject { { QStringLiteral("email"), QStringLiteral("a@b.co") },
            { QStringLiteral("password"), QStringLiteral("Secret#1") } })
        .respond(200,
            sessionReply(
                userId, QStringLiteral("signed-in"), QStringLiteral("r"), clock.now().addSecs(3600)));
    run(api.signInWithPassword(QStringLiteral("a@b.co"), QStringLiteral("Secret#1")));

    standIn.expect("POST", QStringLiteral("/auth/v1/logout"))
        .query({ { QStringLiteral("scope"), QStringLiteral("local") } })
        .header("Authorization", "Bearer signed-in")
        .respondRaw(204, {});
    run(api.signOut(SignOutScope::local));
    // Read only after both operations have finished, which shows that the stream keeps changes in
    // order until they are asked for.
    EXPECT_EQ(drain(*stream, 2),
        (QStringList { QStringLiteral("SIGNED_IN signed-in"), QStringLiteral("SIGNED_OUT -") }));
}

TEST_F(AuthApiTest, AFailedSignOutChangesNothing)
{
    signedInExpiringIn(3600);
    standIn.expect("POST", QStringLiteral("/auth/v1/logout"))
        .query({ { QStringLiteral("scope"), QStringLiteral("global") } })
        .respondAuthError(500, QStringLiteral("unexpected_failure"), QStringLiteral("down"));
    // The session is given up only once the service has accepted the sign-out, so after an error
    // the user is still signed in.
    EXPECT_THROW(run(api.signOut(SignOutScope::global)), AuthApiError);
    EXPECT_EQ(accessToken(), QLatin1String("old-access"));
}

TEST_F(AuthApiTest, TheBrowserSignInUsesPkceAndAFreshStateEachTime)
{
    const QUrl first = api.beginBrowserSignIn(QStringLiteral("apple"),
        QUrl(QStringLiteral("tarnwick-mac://auth-callback")), QStringLiteral("name email"));
    const QUrlQuery query(first);
    EXPECT_EQ(first.path(), QStringLiteral("/auth/v1/authorize"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("provider")), QStringLiteral("apple"));
    EXPECT_EQ(
        query.queryItemValue(QStringLiteral("scopes"), QUrl::FullyDecoded), QStringLiteral("name email"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("s256"));
    // An S256 challenge is a SHA-256 digest in unpadded base64url: 32 bytes are 256 bits, and at 6
    // bits a character that takes 43 characters.
    EXPECT_GE(query.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
    // The state travels inside the redirect address, so that address is decoded and its own query
    // parsed to find it.
    const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded));
    EXPECT_EQ(redirect.scheme(), QStringLiteral("tarnwick-mac"));
    const QString state = QUrlQuery(redirect).queryItemValue(QStringLiteral("state"));
    EXPECT_GE(state.size(), 32);

    const QUrl second = api.beginBrowserSignIn(QStringLiteral("apple"),
        QUrl(QStringLiteral("tarnwick-mac://auth-callback")), QStringLiteral("name email"));
    EXPECT_NE(QUrlQuery(second).queryItemValue(QStringLiteral("code_challenge")),
        query.queryItemValue(QStringLiteral("code_challenge")));
    EXPECT_NE(second, first);
}

namespace {
// A Qt message handler is a plain function without captures, so it reaches the test's list through
// this pointer. Null means that nothing is collected.
QStringList* authLog = nullptr;
void captureAuthLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (authLog)
        authLog->append(message);
}
} // namespace

TEST_F(AuthApiTest, PasswordsTokensCodesAndAddressesStayOutOfTheLog)
{
    QStringList log;
    authLog = &log;
    // Switches on the application's categories, debug output included, so that the check covers
    // their most talkative setting.
    QLoggingCategory::setFilterRules(QStringLiteral("tarnwick.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureAuthLog);

    standIn.expect("POST", QStringLiteral("/auth/v1/token"))
        .query({ { QStringLiteral("grant_type"), QStringLiteral("password") } })
        .anyBody()
        .respondAuthError(
            400, QStringLiteral("invalid_credentials"), QStringLiteral("Invalid login credentials"));
    EXPECT_THROW(run(api.signInWithPassword(
                     QStringLiteral("private@mail.example"), QStringLiteral("Pass#word-secret"))),
        AuthApiError);
    // The helper's refresh token stays "old-refresh", which is why that text is among the secrets
    // searched for below.
    signedInExpiringIn(-5, QStringLiteral("secret-access"));
    standIn.expect("POST", QStringLiteral("/auth/v1/token"))
        .query(refreshQuery)
        .anyBody()
        .respondAuthError(
            400, QStringLiteral("refresh_token_not_found"), QStringLiteral("Invalid Refresh Token"));
    EXPECT_THROW(run(api.refreshSession()), AuthApiError);
    // Begins a browser sign-in, so that the exchange below has a state to hold the wrong one
    // against. No request is queued for that exchange: the code must be refused without being
    // sent.
    api.beginBrowserSignIn(
        QStringLiteral("apple"), QUrl(QStringLiteral("tarnwick-mac://auth-callback")), QString());
    EXPECT_THROW(
        run(api.exchangeCodeFromCallback(QStringLiteral("secret-code"), QStringLiteral("wrong-state"))),
        BrowserSignInError);

    // Handler, filter rules and pointer are global to the process and are put back before the
    // checks. The pointer must not outlive the local list it refers to.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    authLog = nullptr;
    // Without this, the search below would pass with nothing captured.
    EXPECT_FALSE(log.isEmpty());
    for (const QString& line : log) {
        for (const char* secret :
            { "private@mail.example", "Pass#word-secret", "secret-access", "old-refresh", "secret-code" })
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
    }
}
