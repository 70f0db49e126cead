/*
 * Checks that AuthSession survives conversion to and from JSON, that AuthClient keeps its session
 * in step with a SessionStore, and that KeychainSessionStore reports trouble as SessionStoreError.
 * Store and client calls are coroutines, and run() finishes each one before the next step begins.
 * A client only refers to the store it is given, so tests declare the store first and let it
 * outlive the client. Time comes from a ManualClock, which keeps expiry checks independent of the
 * machine's clock.
 */
#include "BackendClient/AuthClient.h"

#include "BackendClient/BackendClient.h"
#include "BackendClient/KeychainSessionStore.h"
#include "BackendClient/testing/BackendStandIn.h"
#include "TestSupport/TestSupport.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::test::run;

namespace {

const QUuid signedInUserId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));
// Shared by the tests and const, so no test can move time for another; a test that needs a
// particular moment makes its own clock.
const ManualClock testClock;

// Stands for a machine without a secret store: load, save and remove all fail with the error
// AuthClient has to absorb.
class FailingStore final : public SessionStore
{
public:
    QCoro::Task<std::optional<QByteArray>> load() override
    {
        throw SessionStoreError(QStringLiteral("no secret store"));
        // Never reached, but co_return makes this function a coroutine, so the exception travels
        // in the task and appears where it is awaited, not at the call.
        co_return std::nullopt;
    }
    QCoro::Task<> save(QByteArray) override
    {
        throw SessionStoreError(QStringLiteral("no secret store"));
        co_return;
    }
    QCoro::Task<> remove() override
    {
        throw SessionStoreError(QStringLiteral("no secret store"));
        co_return;
    }
};

// A Qt message handler is a plain function and cannot carry state, so the list to fill is reached
// through this pointer; null means messages are dropped.
QStringList* capturedLog = nullptr;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (capturedLog)
        capturedLog->append(message);
}

} // namespace

TEST(AuthSession, ReadsTheServiceFormAndRoundTrips)
{
    const QDateTime now(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC);
    const QJsonObject json {
        { QStringLiteral("access_token"), QStringLiteral("a") },
        { QStringLiteral("refresh_token"), QStringLiteral("r") },
        { QStringLiteral("token_type"), QStringLiteral("bearer") },
        { QStringLiteral("expires_in"), 3600 },
        { QStringLiteral("user"),
            QJsonObject { { QStringLiteral("id"), QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159") },
                { QStringLiteral("email"), QStringLiteral("a@b.co") },
                { QStringLiteral("user_metadata"),
                    QJsonObject { { QStringLiteral("language"), QStringLiteral("en") } } },
                { QStringLiteral("app_metadata"), QJsonObject() } } },
    };
    const AuthSession session = AuthSession::fromJson(json, now);
    EXPECT_EQ(session.user.id, signedInUserId);
    EXPECT_EQ(session.user.email, u"a@b.co");
    // The JSON has no absolute expiry, so it is counted from the time passed in: 12:00 plus 3600
    // seconds is 13:00.
    EXPECT_EQ(session.expiresAt, now.addSecs(3600));
    EXPECT_FALSE(session.isExpired(now));
    // The boundary belongs to the expired side: at exactly 13:00 the session is over.
    EXPECT_TRUE(session.isExpired(now.addSecs(3600)));
    // Read back three days later, the session must be unchanged, so the written JSON has to carry
    // the absolute expiry. Counting 3600 seconds from the later time would give 18 January.
    EXPECT_EQ(AuthSession::fromJson(session.toJson(), now.addDays(3)), session);

    QJsonObject withoutUserId = json;
    withoutUserId.insert(
        QStringLiteral("user"), QJsonObject { { QStringLiteral("email"), QStringLiteral("a@b.co") } });
    EXPECT_ANY_THROW(AuthSession::fromJson(withoutUserId, now));
}

TEST(AuthClient, KeepsTheSessionInItsStoreAndRestoresIt)
{
    MemorySessionStore store;
    {
        // This client lives in an inner scope, so the second one can get the session only from the
        // store.
        AuthClient client(store, testClock);
        EXPECT_EQ(client.currentUser(), std::nullopt);
        run(client.setSession(backend::testing::testSession(signedInUserId)));
        EXPECT_EQ(client.currentUser()->id, signedInUserId);
    }
    // Reading the store must not use it up: two programs starting one after the other both find it.
    EXPECT_TRUE(run(store.load()).has_value());
    AuthClient restored(store, testClock);
    int changes = 0;
    // Connected before the restore, so the count covers it; one restore must signal exactly once.
    QObject::connect(&restored, &AuthClient::sessionChanged, [&changes] { ++changes; });
    run(restored.restoreSession());
    ASSERT_TRUE(restored.currentSession());
    EXPECT_EQ(restored.currentSession()->accessToken, u"access-token-1");
    EXPECT_EQ(changes, 1);

    run(restored.clearSession());
    EXPECT_EQ(restored.currentUser(), std::nullopt);
    // Clearing must also empty the store, or the next start would sign the user in again.
    EXPECT_EQ(run(store.load()), std::nullopt);
}

TEST(AuthClient, ExpiredSessionStillNamesItsUser)
{
    MemorySessionStore store;
    AuthClient client(store, testClock);
    run(client.setSession(backend::testing::testSession(signedInUserId, QStringLiteral("old"), true)));
    // currentUser() does not depend on expiry, so having a user is no proof that the access token
    // still works.
    EXPECT_EQ(client.currentUser()->id, signedInUserId);
}

TEST(AuthClient, StoredSessionWithOnlyALifetimeExpiresByTheInjectedClock)
{
    auto store = std::make_unique<MemorySessionStore>();
    QJsonObject stored = backend::testing::testSession(signedInUserId).toJson();
    stored.remove(QStringLiteral("expires_at"));
    stored.insert(QStringLiteral("expires_in"), 3600);
    // Saved before the store is moved into the options, which leaves this pointer null.
    run(store->save(QJsonDocument(stored).toJson()));
    ManualClock clock(QDateTime(QDate(2031, 6, 1), QTime(8, 0), Qt::UTC));

    BackendClientOptions options;
    options.sessionStore = std::move(store);
    // Passed as a plain pointer, so the clock must outlive the client.
    options.clock = &clock;
    BackendClient client(
        QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("key"), std::move(options));
    run(client.auth().restoreSession());

    ASSERT_TRUE(client.auth().currentSession());
    // With only a lifetime stored, expiry is counted from the injected clock at restore: 08:00
    // becomes 09:00 on 1 June 2031.
    EXPECT_EQ(client.auth().currentSession()->expiresAt, clock.now().addSecs(3600));
}

TEST(AuthClient, UnreadableStoredSessionIsDropped)
{
    MemorySessionStore store;
    // Valid JSON but not a valid session, because the token is a number instead of text.
    run(store.save("{\"access_token\": 1}"));
    AuthClient client(store, testClock);
    run(client.restoreSession());
    EXPECT_EQ(client.currentSession(), std::nullopt);
    // The bad entry is removed from the store too, so later starts do not meet it again.
    EXPECT_EQ(run(store.load()), std::nullopt);
}

TEST(AuthClient, WithoutASecretStoreTheSessionLivesInMemoryAndTokensStayOutOfTheLog)
{
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    {
        FailingStore store;
        AuthClient client(store, testClock);
        run(client.restoreSession());
        run(client.setSession(
            backend::testing::testSession(signedInUserId, QStringLiteral("very-secret-token"))));
        // The failed save neither reaches the caller nor loses the session, which stays usable in
        // memory.
        EXPECT_EQ(client.currentSession()->accessToken, u"very-secret-token");
        run(client.clearSession());
        EXPECT_EQ(client.currentSession(), std::nullopt);
    }
    // The old handler returns before the pointer is cleared and the local list goes away, so no
    // later message can be appended to a dead list.
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    // Without this check the loop below would pass on an empty log and prove nothing.
    EXPECT_FALSE(log.isEmpty());
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(u"very-secret-token")) << line.toStdString();
        EXPECT_FALSE(line.contains(u"refresh-token-1")) << line.toStdString();
    }
}

TEST(KeychainSessionStore, FailsCleanlyWhenNoSecretServiceRuns)
{
    // Points the session bus at a socket that does not exist, so no secret store can be reached.
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir dir;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath(QStringLiteral("no-bus")).toUtf8());
    KeychainSessionStore store(QStringLiteral("TarnwickTests"), QStringLiteral("session"));
    EXPECT_FALSE(store.isLoaded()) << "the keyring is loaded before a secret is used";
    EXPECT_THROW(run(store.save("secret")), SessionStoreError);
    // The failed save has still loaded the plugin, so the error came from the unreachable service
    // and not from a missing plugin.
    EXPECT_TRUE(store.isLoaded()) << "the keyring plugin did not load from the build tree";
    EXPECT_THROW(run(store.load()), SessionStoreError);
    // qgetenv returns a null array for an unset variable, so unset and empty are restored
    // differently. The checks above are EXPECTs, so a failed one still lets the test get here.
    if (saved.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
}

TEST(KeychainSessionStore, WithoutItsPluginEveryOperationFailsWithTheStoresError)
{
    QTemporaryDir dir;
    const QString notAPlugin
        = tarnwick::test::writeNonLibrary(dir, QString::fromLatin1(KeychainSessionStore::pluginFileName));
    ASSERT_FALSE(notAPlugin.isEmpty());
    // Covers both ways loading can fail: no file at the path, and a file that is not a library.
    for (const QString& path : { dir.filePath(QStringLiteral("missing.so")), notAPlugin }) {
        SCOPED_TRACE(path.toStdString());
        KeychainSessionStore store(QStringLiteral("TarnwickTests"), QStringLiteral("session"), { path });
        EXPECT_THROW(run(store.load()), SessionStoreError);
        EXPECT_THROW(run(store.save("secret")), SessionStoreError);
        EXPECT_THROW(run(store.remove()), SessionStoreError);
        EXPECT_FALSE(store.isLoaded());
    }
}
