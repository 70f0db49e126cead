#include "BackendClient/testing/BackendStandIn.h"
#include "BackendTestSupport.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Backend/AvatarURLProviderSupabase.h"
#include "TarnwickInfrastructure/Backend/EmergencyModeRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <thread>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::test::detailedId;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// QUuid prints itself in lower case, but the requests must carry the id in upper case, as
// expectedParams spells out.
const QUuid repositoryUserId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));

// Records which thread ran the destructor. The record is static so that it can be read after the
// object is gone; it also keeps the value left by an earlier test, so a test that reads it must
// clear it first.
class BaseRepository : public SupabaseRepository
{
public:
    using SupabaseRepository::SupabaseRepository;
    ~BaseRepository() override { destroyedOn = QThread::currentThread(); }
    static inline QThread* destroyedOn = nullptr;
};

static_assert(std::is_constructible_v<BaseRepository, std::shared_ptr<BackendClient>>);
// Leaving out the platform must not compile, because both remote calls send it as p_platform.
static_assert(!std::is_constructible_v<EmergencyModeRepositorySupabase, std::shared_ptr<BackendClient>>);

class EmergencyModeRepositoryTest : public ::testing::Test
{
protected:
    BackendStandIn standIn;
    std::shared_ptr<BackendClient> client = standIn.makeClient();
    std::shared_ptr<EmergencyModeRepositorySupabase> repository
        = makeSupabaseRepository<EmergencyModeRepositorySupabase>(client, AppPlatform::desktopMac);

    const QJsonObject expectedParams { { QStringLiteral("p_user_id"),
                                           QStringLiteral("FF1C64D3-31B1-47A9-9A5A-AE5012A54159") },
        { QStringLiteral("p_platform"), QStringLiteral("desktop-mac") } };
};

} // namespace

TEST(SupabaseRepository, CurrentUserComesFromTheStoredSessionWithoutARequest)
{
    BackendStandIn standIn; // expects nothing: any request fails the test
    auto client = standIn.makeClient();
    BaseRepository repository(client);
    // currentUserId throws directly instead of returning a task. The co_return turns the lambda
    // into a coroutine, so the exception ends up in the task that failureOf examines. The closure
    // lives until the full expression ends, which keeps its captured references usable while the
    // task runs.
    const auto error = failureOf([&]() -> QCoro::Task<> {
        repository.currentUserId();
        co_return;
    }());
    EXPECT_EQ(detailedId(error), u"unauthenticated");

    // An expired token is enough to learn who the user is. The empty request list below shows that
    // no refresh was attempted either.
    backend::testing::signIn(*client, repositoryUserId, QStringLiteral("expired-token"), /*expired*/ true);
    EXPECT_EQ(repository.currentUserId(), repositoryUserId);
    EXPECT_TRUE(standIn.received().empty());
}

TEST(SupabaseRepository, LastReferenceDroppedElsewhereIsTornDownOnTheMainThread)
{
    BackendStandIn standIn;
    auto repository = makeSupabaseRepository<BaseRepository>(standIn.makeClient());
    BaseRepository::destroyedOn = nullptr;
    // The move leaves the worker holding the only reference, so its reset is the one that drops
    // the count to zero.
    std::thread worker([moved = std::move(repository)]() mutable { moved.reset(); });
    worker.join();
    // Still null after the join: the worker did not run the destructor itself. Teardown waits
    // until this thread spins below, and the recorded thread must then be this one.
    EXPECT_EQ(BaseRepository::destroyedOn, nullptr);
    tarnwick::test::spinUntil([] { return BaseRepository::destroyedOn != nullptr; });
    EXPECT_EQ(BaseRepository::destroyedOn, QThread::currentThread());
}

TEST_F(EmergencyModeRepositoryTest, UseSendsExactlyTheTwoParametersAndReturnsTheReply)
{
    backend::testing::signIn(*client, repositoryUserId);
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/use_emergency_exit"))
        .header("Authorization", "Bearer access-token-1")
        .header("Content-Type", "application/json")
        .withoutHeader("Prefer")
        .json(expectedParams)
        .respond(
            200, QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("remaining"), 2 } });
    // Both calls send the same body, so the differing replies alone decide the two results
    // compared below.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/use_emergency_exit"))
        .json(expectedParams)
        .respond(
            200, QJsonObject { { QStringLiteral("success"), false }, { QStringLiteral("remaining"), 0 } });

    EXPECT_EQ(run(repository->useEmergencyExit()), (EmergencyExitResult { true, 2 }));
    // No exit left is an answer, not an error.
    EXPECT_EQ(run(repository->useEmergencyExit()), (EmergencyExitResult { false, 0 }));
}

TEST_F(EmergencyModeRepositoryTest, RemainingReadsABareInteger)
{
    backend::testing::signIn(*client, repositoryUserId);
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/remaining_emergency_exits"))
        .json(expectedParams)
        .respondRaw(200, "3");
    // A fraction is refused rather than cut down to 2. The reply has no object around the number,
    // so the error id names the remote function where a property would stand.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/remaining_emergency_exits"))
        .json(expectedParams)
        .respondRaw(200, "2.5");
    EXPECT_EQ(run(repository->remainingEmergencyExits()), 3);
    EXPECT_EQ(detailedId(failureOf(repository->remainingEmergencyExits())),
        u"invalid_property_Int_remaining_emergency_exits");
}

TEST_F(EmergencyModeRepositoryTest, NumbersOutOfRangeAreDecodingErrors)
{
    backend::testing::signIn(*client, repositoryUserId);
    // 2147483648 and -2147483649 lie one step outside a 32-bit int, and 9223372036854775808 one
    // step above the largest 64-bit one. 1e-300 is within range but not whole, so it must not
    // become 0. The quoted entry is a string, not a number.
    const QByteArray bodies[]
        = { "1e300", "-1e300", "9223372036854775808", "2147483648", "-2147483649", "\"NaN\"", "1e-300" };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        standIn.expect("POST", QStringLiteral("/rest/v1/rpc/remaining_emergency_exits"))
            .json(expectedParams)
            .respondRaw(200, body);
        EXPECT_EQ(detailedId(failureOf(repository->remainingEmergencyExits())),
            u"invalid_property_Int_remaining_emergency_exits");
        // The same value is now wrapped in an object, for example
        // {"success":true,"remaining":2147483648}, so the error id names the result type and its
        // field instead of the remote function.
        standIn.expect("POST", QStringLiteral("/rest/v1/rpc/use_emergency_exit"))
            .json(expectedParams)
            .respondRaw(200, R"({"success":true,"remaining":)" + body + '}');
        EXPECT_EQ(detailedId(failureOf(repository->useEmergencyExit())),
            u"invalid_property_EmergencyExitResult_remaining");
    }
}

TEST_F(EmergencyModeRepositoryTest, SignedOutCallsSendNothing)
{
    // The fixture leaves the client signed out, so these calls must fail before a request is made.
    EXPECT_EQ(detailedId(failureOf(repository->useEmergencyExit())), u"unauthenticated");
    EXPECT_EQ(detailedId(failureOf(repository->remainingEmergencyExits())), u"unauthenticated");
    EXPECT_TRUE(standIn.received().empty());
}

TEST_F(EmergencyModeRepositoryTest, BackendAndDecodingFailuresPassThroughUnchanged)
{
    backend::testing::signIn(*client, repositoryUserId);
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/use_emergency_exit"))
        .json(expectedParams)
        .respondError(400, QStringLiteral("P0001"), QStringLiteral("no_exits"));
    // The status is 200 but remaining is absent. That has to surface as a decoding error and not
    // as a count of zero.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/use_emergency_exit"))
        .json(expectedParams)
        .respond(200, QJsonObject { { QStringLiteral("success"), true } });

    const auto backendError = failureOf(repository->useEmergencyExit());
    // An exception_ptr gives no access to what it holds, so it is rethrown to reach the code and
    // message. The catch-all turns an error of another type into a test failure.
    try {
        std::rethrow_exception(backendError);
    } catch (const PostgrestError& error) {
        EXPECT_EQ(error.code(), u"P0001");
        EXPECT_EQ(error.message(), u"no_exits");
    } catch (...) {
        ADD_FAILURE() << "expected the REST error record";
    }
    EXPECT_EQ(detailedId(failureOf(repository->useEmergencyExit())),
        u"missing_property_EmergencyExitResult_remaining");
}

TEST_F(EmergencyModeRepositoryTest, SilenceTimesOutAndARefusedConnectionIsOffline)
{
    // Long enough for the request to reach the stand-in in a slow run (sanitizers, a loaded machine).
    auto impatient = standIn.makeClient(std::chrono::seconds(1));
    backend::testing::signIn(*impatient, repositoryUserId);
    // The request is accepted but gets no reply, so the client's own one-second limit has to end
    // the call.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/remaining_emergency_exits"))
        .json(expectedParams)
        .hold();
    EmergencyModeRepositorySupabase waiting(impatient, AppPlatform::desktopMac);
    EXPECT_EQ(detailedId(failureOf(waiting.remainingEmergencyExits())), u"timed_out");

    // No connection can be made here, and the id must differ from the one for a server that stays
    // silent.
    auto unreachable = backend::testing::makeUnreachableClient();
    backend::testing::signIn(*unreachable, repositoryUserId);
    EmergencyModeRepositorySupabase refused(unreachable, AppPlatform::desktopMac);
    EXPECT_EQ(detailedId(failureOf(refused.useEmergencyExit())), u"offline");
}

TEST(AvatarURLProviderSupabase, BuildsRenderAddresses)
{
    // Only scheme, host and port of the configured address survive; its path, query and fragment
    // must not leak into the results.
    const AvatarURLProviderSupabase provider(SupabaseConfig {
        QUrl(QStringLiteral("https://abc.example.co:8443/rest/v1?x=1#frag")), QStringLiteral("key") });
    EXPECT_EQ(provider.bucketName(), u"avatars");
    struct Row
    {
        QString path;
        int size;
        const char* expected;
    };
    // The size fills both width and height, and 0 is passed on as it is. Slashes in the path are
    // kept, so a leading one gives "avatars//leading". The characters ?, # and % are escaped,
    // since a bare ? would begin the query and cut the file name short.
    const Row rows[] = {
        { QStringLiteral("default/mood/lock-blue-content.png"), 256,
            "https://abc.example.co:8443/storage/v1/render/image/public/avatars/default/mood/"
            "lock-blue-content.png?width=256&height=256" },
        { QStringLiteral("user/my face.png"), 0,
            "https://abc.example.co:8443/storage/v1/render/image/public/avatars/user/"
            "my%20face.png?width=0&height=0" },
        { QStringLiteral("/leading//double.png"), 64,
            "https://abc.example.co:8443/storage/v1/render/image/public/avatars//leading//"
            "double.png?width=64&height=64" },
        { QStringLiteral("odd?#%.png"), 32,
            "https://abc.example.co:8443/storage/v1/render/image/public/avatars/"
            "odd%3F%23%25.png?width=32&height=32" },
    };
    for (const Row& row : rows) {
        const auto url = provider.avatarURL(row.path, row.size);
        ASSERT_TRUE(url) << row.path.toStdString();
        // Plain toString would show %20 as a space, so the fully encoded form is compared.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), QString::fromLatin1(row.expected));
    }
    EXPECT_EQ(provider.avatarURL(QString(), 256), std::nullopt);
}
