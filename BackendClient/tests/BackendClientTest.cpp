#include "BackendClient/BackendClient.h"

#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickCore/CoreErrors.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::test::run;

namespace {

const QUuid clientUserId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));

// Runs the task and hands back the caught error by value, so a test can check its fields after the
// handler has ended. A different exception is recorded as a failure and rethrown. Error must be
// named by the caller, as in expectThrows<PostgrestError>(...), while T is deduced from the task.
template <typename Error, typename T> Error expectThrows(QCoro::Task<T>&& task)
{
    try {
        run(std::move(task));
    } catch (const Error& error) {
        return error;
    } catch (...) {
        ADD_FAILURE() << "threw another error: " << describeError(std::current_exception()).toStdString();
        throw;
    }
    ADD_FAILURE() << "did not throw";
    // There is no Error to return here, so throwing ends the test. It stands outside the try
    // block, where the catch-all above cannot report it a second time.
    throw std::logic_error("no error");
}

class BackendClientTest : public ::testing::Test
{
protected:
    BackendStandIn standIn;
    std::shared_ptr<BackendClient> client = standIn.makeClient();
};

} // namespace

TEST(SelectList, WhiteSpaceIsRemovedOutsideQuotesOnly)
{
    // Spaces, tabs and line breaks go, even around brackets and commas, but the space in "odd
    // name" stays because it is part of a quoted column name.
    EXPECT_EQ(
        cleanSelectList(QStringLiteral(" id,\n  friend:profiles!friend_id ( id, username ),\t\"odd name\" ")),
        u"id,friend:profiles!friend_id(id,username),\"odd name\"");
}

TEST_F(BackendClientTest, SelectWithEmbeddedRowsFiltersOrderAndLimits)
{
    const QJsonArray rows { QJsonObject { { QStringLiteral("id"), 1 } } };
    // Settings for the main table and for embedded ones share one query. Two order() calls on the
    // main table join into a single comma-separated value, while a referenced table becomes a
    // prefix, as in friend.sessions.order and friend.sessions.limit. The user id must arrive in
    // capitals although the constant is written in small letters.
    standIn.expect("GET", QStringLiteral("/rest/v1/friendships"))
        .query({ { QStringLiteral("select"),
                     QStringLiteral("id,friend:profiles!inner(id,sessions:session_history(id))") },
            { QStringLiteral("user_id"), QStringLiteral("eq.FF1C64D3-31B1-47A9-9A5A-AE5012A54159") },
            { QStringLiteral("friend.status"), QStringLiteral("eq.accepted") },
            { QStringLiteral("order"), QStringLiteral("created_at.desc.nullslast,id.asc.nullsfirst") },
            { QStringLiteral("friend.sessions.order"), QStringLiteral("start_time.desc.nullslast") },
            { QStringLiteral("friend.sessions.limit"), QStringLiteral("5") },
            { QStringLiteral("limit"), QStringLiteral("20") } })
        .header("Authorization", "Bearer test-anon-key")
        .header("Accept", "application/json")
        .withoutHeader("Prefer")
        .respond(200, rows);

    // The select list is written with spaces here and must arrive without them. Where nullsFirst
    // is not given, nullslast is sent explicitly; where ascending is not given, the order is asc.
    const PostgrestResponse response
        = run(client->from(QStringLiteral("friendships"))
                  .select(QStringLiteral("id, friend:profiles!inner( id, sessions:session_history(id) )"))
                  .eq(QStringLiteral("user_id"), clientUserId)
                  .eq(QStringLiteral("friend.status"), QStringLiteral("accepted"))
                  .order(QStringLiteral("created_at"), { .ascending = false })
                  .order(QStringLiteral("id"), { .nullsFirst = true })
                  .order(QStringLiteral("start_time"),
                      { .ascending = false, .referencedTable = QStringLiteral("friend.sessions") })
                  .limit(5, QStringLiteral("friend.sessions"))
                  .limit(20)
                  .execute());
    EXPECT_EQ(response.json(), QJsonValue(rows));
    // No count was asked for, so it is absent rather than zero.
    EXPECT_EQ(response.count, std::nullopt);
}

TEST_F(BackendClientTest, FilterValuesCannotChangeTheRequest)
{
    // Holds the characters that separate or end parts of a URL. Left unescaped, the & would start
    // a second user_id filter and the # would cut off the rest; the %26 must arrive as those three
    // characters and not turn into an &.
    const QString hostile = QStringLiteral("x&user_id=eq.other+1 %26#frag/../select=*,(\"a\")");
    standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") },
            { QStringLiteral("username"), u"eq." + hostile } })
        .respond(200, QJsonArray());
    run(client->from(QStringLiteral("profiles")).select().eq(QStringLiteral("username"), hostile).execute());
}

TEST_F(BackendClientTest, SingleRowModeAndPgrst116)
{
    // single() shows up only in the Accept header, which asks for one bare object instead of an
    // array. The two expectations follow the order of the calls below, id 7 and then id 8.
    const QJsonObject row { { QStringLiteral("id"), QStringLiteral("a") } };
    standIn.expect("GET", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("select"), QStringLiteral("id") },
            { QStringLiteral("id"), QStringLiteral("eq.7") } })
        .header("Accept", "application/vnd.pgrst.object+json")
        .respond(200, row);
    standIn.expect("GET", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("select"), QStringLiteral("id") },
            { QStringLiteral("id"), QStringLiteral("eq.8") } })
        .header("Accept", "application/vnd.pgrst.object+json")
        .respondError(406, QStringLiteral("PGRST116"),
            QStringLiteral("JSON object requested, multiple (or no) rows returned"),
            QStringLiteral("The result contains 0 rows"));

    auto query = [this](int id) {
        return client->from(QStringLiteral("lockers"))
            .select(QStringLiteral("id"))
            .eq(QStringLiteral("id"), id)
            .single()
            .execute();
    };
    // The result is the object itself, not an array with one element.
    EXPECT_EQ(run(query(7)).json(), QJsonValue(row));
    const auto error = expectThrows<PostgrestError>(query(8));
    EXPECT_EQ(error.code(), u"PGRST116");
    EXPECT_EQ(error.message(), u"JSON object requested, multiple (or no) rows returned");
    EXPECT_EQ(error.details(), u"The result contains 0 rows");
    // The reply carries no hint, and that must stay distinguishable from an empty one.
    EXPECT_EQ(error.hint(), std::nullopt);
    EXPECT_EQ(error.httpStatus(), 406);
}

TEST_F(BackendClientTest, HeadRequestWithExactCount)
{
    standIn.expect("HEAD", QStringLiteral("/rest/v1/articles"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") },
            { QStringLiteral("published"), QStringLiteral("eq.true") } })
        .header("Prefer", "count=exact")
        .respondRaw(200, {}, { { "Content-Range", "*/42" } });
    const auto response = run(client->from(QStringLiteral("articles"))
                                  .select(QStringLiteral("*"), { .head = true, .count = CountOption::exact })
                                  .eq(QStringLiteral("published"), true)
                                  .execute());
    EXPECT_EQ(response.count, 42);
    EXPECT_TRUE(response.body.isEmpty());
}

TEST_F(BackendClientTest, WritesCarryTheirBodiesAndPreferences)
{
    const QJsonObject values { { QStringLiteral("name"), QStringLiteral("Focus") } };
    const QJsonArray returned { values };
    // An insert asks for the written rows only because select() follows it; the next expectation
    // is the same insert without select() and asks for return=minimal.
    standIn.expect("POST", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("select"), QStringLiteral("id,name") } })
        .header("Prefer", "return=representation")
        .header("Content-Type", "application/json")
        .json(values)
        .respond(201, returned);
    standIn.expect("POST", QStringLiteral("/rest/v1/lockers"))
        .header("Prefer", "return=minimal")
        .json(values)
        .respondRaw(201, {});
    // Unlike a plain insert, update() asks for the changed rows without a select() call, and so
    // does remove() below.
    standIn.expect("PATCH", QStringLiteral("/rest/v1/lockers"))
        .query({ { QStringLiteral("id"), QStringLiteral("eq.3") },
            { QStringLiteral("admin_id"), QStringLiteral("eq.u") } })
        .header("Prefer", "return=representation")
        .json(values)
        .respond(200, returned);
    standIn.expect("DELETE", QStringLiteral("/rest/v1/locker_members"))
        .query({ { QStringLiteral("locker_id"), QStringLiteral("eq.3") },
            { QStringLiteral("user_id"), QStringLiteral("eq.u") } })
        .header("Prefer", "return=representation")
        .respond(200, QJsonArray());
    // An upsert puts two preferences into one Prefer header, and the conflict column goes into the
    // query, not the body.
    standIn.expect("POST", QStringLiteral("/rest/v1/session_history"))
        .query({ { QStringLiteral("on_conflict"), QStringLiteral("session_id") } })
        .header("Prefer", "resolution=merge-duplicates,return=minimal")
        .json(values)
        .respondRaw(201, {});

    const auto table = [this] { return client->from(QStringLiteral("lockers")); };
    EXPECT_EQ(run(table().insert(values).select(QStringLiteral("id, name")).execute()).json(),
        QJsonValue(returned));
    // With return=minimal the body is empty, so the status is what remains to check.
    EXPECT_EQ(run(table().insert(values).execute()).status, 201);
    EXPECT_EQ(run(table()
                      .update(values)
                      .eq(QStringLiteral("id"), 3)
                      .eq(QStringLiteral("admin_id"), QStringLiteral("u"))
                      .execute())
                  .json(),
        QJsonValue(returned));
    // match() turns each pair into its own eq filter, the same form that separate eq() calls give.
    run(client->from(QStringLiteral("locker_members"))
            .remove()
            .match({ { QStringLiteral("locker_id"), QStringLiteral("3") },
                { QStringLiteral("user_id"), QStringLiteral("u") } })
            .execute());
    run(client->from(QStringLiteral("session_history"))
            .upsert(values, QStringLiteral("session_id"))
            .execute());
}

TEST_F(BackendClientTest, RpcWithEmptyParametersAndBareResult)
{
    // A call without parameters must still send an empty JSON object as its body. The reply is a
    // bare 3, so json() has to accept a top-level value that is neither object nor array.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/remaining_emergency_exits"))
        .header("Content-Type", "application/json")
        .json(QJsonObject())
        .respondRaw(200, "3", { { "Content-Type", "application/json" } });
    EXPECT_EQ(run(client->rpc(QStringLiteral("remaining_emergency_exits")).execute()).json(), QJsonValue(3));
}

TEST_F(BackendClientTest, FailedRepliesBecomeErrorRecordsOrHttpErrors)
{
    // The two failures differ in their bodies: a JSON error record becomes a PostgrestError with
    // its fields, while an HTML page has no record to read and becomes an HttpError that keeps the
    // status.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/send_friend_request"))
        .json(QJsonObject { { QStringLiteral("p_code"), QStringLiteral("abc") } })
        .respond(400,
            QJsonObject { { QStringLiteral("code"), QStringLiteral("P0001") },
                { QStringLiteral("message"), QStringLiteral("already_sent") },
                { QStringLiteral("hint"), QStringLiteral("wait") } });
    standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") } })
        .respondRaw(503, "<html>down</html>");

    const auto record
        = expectThrows<PostgrestError>(client
                                           ->rpc(QStringLiteral("send_friend_request"),
                                               { { QStringLiteral("p_code"), QStringLiteral("abc") } })
                                           .execute());
    EXPECT_EQ(record.code(), u"P0001");
    EXPECT_EQ(record.message(), u"already_sent");
    // The record has a hint but no details; the missing field is reported as absent, not as empty
    // text.
    EXPECT_EQ(record.details(), std::nullopt);
    EXPECT_EQ(record.hint(), u"wait");
    EXPECT_EQ(
        expectThrows<HttpError>(client->from(QStringLiteral("profiles")).select().execute()).statusCode(),
        503);
}

TEST_F(BackendClientTest, SignedInRequestsCarryTheAccessToken)
{
    // Once a session is set, its access token takes the place of the anonymous key that signed-out
    // requests send as the bearer.
    backend::testing::signIn(*client, clientUserId, QStringLiteral("secret-access"));
    standIn.expect("GET", QStringLiteral("/rest/v1/profiles"))
        .query({ { QStringLiteral("select"), QStringLiteral("*") } })
        .header("Authorization", "Bearer secret-access")
        .respond(200, QJsonArray());
    run(client->from(QStringLiteral("profiles")).select().execute());
}

TEST_F(BackendClientTest, ARedirectIsTheAnswerNotFollowed)
{
    standIn.expect("GET", QStringLiteral("/storage/v1/object/public/app-content/moved"))
        .respondRaw(302, "", { { "Location", "/storage/v1/object/public/app-content/elsewhere" } });
    HttpRequest request;
    request.path = QStringLiteral("/storage/v1/object/public/app-content/moved");
    const HttpResponse response = run(client->send(std::move(request)));
    EXPECT_EQ(response.status, 302);
    // The header was sent as "Location" and is found as "location", so the lookup must ignore
    // case.
    EXPECT_EQ(response.header("location"), "/storage/v1/object/public/app-content/elsewhere");
}

TEST_F(BackendClientTest, EdgeFunctions)
{
    const QJsonObject body { { QStringLiteral("subscribed"), true } };
    standIn.expect("POST", QStringLiteral("/functions/v1/marketing_emails"))
        .header("Content-Type", "application/json")
        .json(body)
        .respond(200, QJsonObject { { QStringLiteral("state"), QStringLiteral("subscribed") } });
    // The same function is answered three times, once for each outcome: a result, a refusal, and a
    // reply marked with x-relay-error. The order here decides which call below gets which.
    standIn.expect("POST", QStringLiteral("/functions/v1/marketing_emails")).respondRaw(401, "no");
    standIn.expect("POST", QStringLiteral("/functions/v1/marketing_emails"))
        .respondRaw(502, "", { { "x-relay-error", "true" } });

    const auto functions = client->functions();
    EXPECT_EQ(run(functions.invoke(QStringLiteral("marketing_emails"), body))
                  .jsonObject()
                  .value(QStringLiteral("state"))
                  .toString(),
        u"subscribed");
    const auto failed
        = expectThrows<FunctionsHttpError>(functions.invoke(QStringLiteral("marketing_emails")));
    // The status and raw body stay with the error, so a caller can still read what the function
    // answered.
    EXPECT_EQ(failed.statusCode(), 401);
    EXPECT_EQ(failed.body(), "no");
    // The marked reply must have its own error type, so that it is not taken for the function's
    // own answer.
    expectThrows<FunctionsRelayError>(functions.invoke(QStringLiteral("marketing_emails")));
}

TEST_F(BackendClientTest, StorageDownloadEncodesThePathAndRefusesDotSegments)
{
    // The expected path is given in readable form with its space; the client has to encode that
    // space for the request to be valid and to match.
    standIn.expect("GET", QStringLiteral("/storage/v1/object/app-content/explore-articles/my article.html"))
        .respondRaw(200, "<p>hi</p>", { { "Content-Type", "text/html" } });
    standIn.expect("GET", QStringLiteral("/storage/v1/object/app-content/missing.html"))
        .respond(400,
            QJsonObject { { QStringLiteral("statusCode"), QStringLiteral("404") },
                { QStringLiteral("error"), QStringLiteral("not_found") },
                { QStringLiteral("message"), QStringLiteral("Object not found") } });

    const auto storage = client->storage();
    EXPECT_EQ(run(storage.download(
                  QStringLiteral("app-content"), QStringLiteral("explore-articles/my article.html"))),
        "<p>hi</p>");
    const auto missing = expectThrows<StorageError>(
        storage.download(QStringLiteral("app-content"), QStringLiteral("missing.html")));
    // The HTTP status was 400, but the error reports the statusCode text from the body, "404".
    // Code that looks for a missing file must compare with this text.
    EXPECT_EQ(missing.statusCode(), u"404");
    EXPECT_EQ(missing.error(), u"not_found");
    EXPECT_EQ(missing.message(), u"Object not found");
    // Refused before anything is sent: the stand-in expects nothing more.
    expectThrows<StorageError>(
        storage.download(QStringLiteral("app-content"), QStringLiteral("../../rest/v1/profiles")));
    // An empty path is refused in the same way, again without a request.
    expectThrows<StorageError>(storage.download(QStringLiteral("app-content"), QString()));
}

TEST(BackendTransport, ConnectionRefusedIsOffline)
{
    auto client = backend::testing::makeUnreachableClient();
    try {
        run(client->rpc(QStringLiteral("anything")).execute());
        FAIL() << "no error";
    } catch (const UrlLoadingError& error) {
        // The transport's code and the error shown by the app are separate steps: a refused
        // connection becomes cannotConnectToHost, and that is then mapped to "offline".
        EXPECT_EQ(error.code(), UrlLoadingError::cannotConnectToHost);
        // std::current_exception() refers to the caught error only while the handler runs, so the
        // mapping must be checked inside the catch block.
        EXPECT_EQ(asAppDetailedError(std::current_exception())->id(), u"offline");
    }
}

TEST_F(BackendClientTest, AReplyThatNeverComesTimesOut)
{
    // Long enough for the request to reach the stand-in in a slow run (sanitizers, a loaded machine).
    auto impatient = standIn.makeClient(std::chrono::seconds(1));
    // hold() accepts the request but leaves it unanswered, so the client's own limit of one second
    // has to end the wait.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/use_emergency_exit")).json(QJsonObject()).hold();
    try {
        run(impatient->rpc(QStringLiteral("use_emergency_exit")).execute());
        FAIL() << "no error";
    } catch (const UrlLoadingError& error) {
        EXPECT_EQ(error.code(), UrlLoadingError::timedOut);
        EXPECT_EQ(asAppDetailedError(std::current_exception())->id(), u"timed_out");
        // The client gives up by itself here, yet this must not look like a cancellation, or code
        // that ignores cancelled work would also ignore the timeout.
        EXPECT_FALSE(isCancellationError(std::current_exception()));
    }
}

TEST_F(BackendClientTest, AnAnswerOverTheCapFailsAsTooLarge)
{
    // Read from the default options, so the test follows the cap if its value changes.
    const qint64 cap = BackendClientOptions().maxAnswerBytes;
    const QString path = QStringLiteral("/storage/v1/object/public/app-content/");
    // The two replies sit on either side of the limit: exactly cap bytes must pass, and one byte
    // more must fail.
    standIn.expect("GET", path + QStringLiteral("fits")).respondRaw(200, QByteArray(cap, 'x'));
    standIn.expect("GET", path + QStringLiteral("too-large")).respondRaw(200, QByteArray(cap + 1, 'x'));
    HttpRequest request;
    request.path = path + QStringLiteral("fits");
    // The request is passed without a move, because it is used again below with only its path
    // changed.
    EXPECT_EQ(run(client->send(request)).body.size(), cap);
    request.path = path + QStringLiteral("too-large");
    EXPECT_EQ(expectThrows<UrlLoadingError>(client->send(request)).code(), UrlLoadingError::unknown);
}

TEST(BackendStandInSelf, UnexpectedOrMismatchedRequestsFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            BackendStandIn standIn;
            auto client = standIn.makeClient();
            EXPECT_THROW(run(client->rpc(QStringLiteral("nobody_expects_this")).execute()), PostgrestError);
        },
        "Unexpected request: POST /rest/v1/rpc/nobody_expects_this");
    // The path matches but the body has 2 where 1 is expected. The mismatched request must also
    // use up the expectation, because a second failure about one that never arrived would break
    // the exactly-one rule.
    EXPECT_NONFATAL_FAILURE(
        {
            BackendStandIn standIn;
            auto client = standIn.makeClient();
            standIn.expect("POST", QStringLiteral("/rest/v1/rpc/f"))
                .json(QJsonObject { { QStringLiteral("a"), 1 } });
            EXPECT_THROW(run(client->rpc(QStringLiteral("f"), { { QStringLiteral("a"), 2 } }).execute()),
                PostgrestError);
        },
        "Request does not match POST /rest/v1/rpc/f");
    EXPECT_NONFATAL_FAILURE(
        {
            BackendStandIn standIn;
            standIn.expect("GET", QStringLiteral("/rest/v1/x"));
        },
        "Expected request never arrived: GET /rest/v1/x");
}

TEST(BackendStandInSelf, AllowedRequestsAreAnsweredOutsideTheOrderAndNeverRequired)
{
    BackendStandIn standIn;
    auto client = standIn.makeClient();
    // An allowance has no place in the sequence and is not used up: the upload is answered with 7
    // both before and after "first".
    standIn.allow("POST", QStringLiteral("/rest/v1/rpc/upload"))
        .json(QJsonObject { { QStringLiteral("n"), 1 } })
        .respondRaw(200, "7", { { "Content-Type", "application/json" } });
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/first")).json(QJsonObject()).respond(200, 1);
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/second")).json(QJsonObject()).respond(200, 2);

    const QJsonObject upload { { QStringLiteral("n"), 1 } };
    EXPECT_EQ(run(client->rpc(QStringLiteral("upload"), upload).execute()).json(), QJsonValue(7));
    EXPECT_EQ(run(client->rpc(QStringLiteral("first")).execute()).json(), QJsonValue(1));
    EXPECT_EQ(run(client->rpc(QStringLiteral("upload"), upload).execute()).json(), QJsonValue(7));
    // Of the two ordered expectations only "second" is left; the two uploads did not count against
    // them.
    EXPECT_EQ(standIn.pendingExpectations(), 1);
    // A body the allowance does not match goes to the ordered expectations, and fails there.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW(run(client->rpc(QStringLiteral("upload"), { { QStringLiteral("n"), 2 } }).execute()),
            PostgrestError),
        "Request does not match POST /rest/v1/rpc/second");
    // Requests are recorded whether or not they matched: upload, first, upload and the rejected
    // upload make four.
    EXPECT_EQ(standIn.received().size(), 4u);
}

namespace {

// Keeps each exchange's answer callback, to answer whenever the test says.
class HeldTransport final : public HttpTransport
{
public:
    // Never calls the callback itself, so a request stays open until answerAll(). The returned
    // exchange does nothing; it only gives the client something to hold.
    std::unique_ptr<HttpExchange> start(HttpCall, Done done) override
    {
        waiting.push_back(std::move(done));
        return std::make_unique<HttpExchange>();
    }

    void answerAll(int status)
    {
        // The list is emptied before any callback runs. A callback can resume a coroutine that
        // starts another request, and adding to the vector during the loop would invalidate the
        // iteration.
        for (Done& done : std::exchange(waiting, {})) {
            HttpAnswer answer;
            answer.status = status;
            done(std::move(answer));
        }
    }

    std::vector<Done> waiting;
};

// Records how a request ended: empty means still waiting, false means it returned or failed for
// another reason, and true means it was cancelled. Both parameters are references held across the
// wait, so cancelled must outlive the coroutine. The client may be destroyed meanwhile, because it
// is not used again after the co_await.
QCoro::Task<void> sendAndMark(BackendClient& client, std::optional<bool>& cancelled)
{
    HttpRequest request;
    request.path = QStringLiteral("/rest/v1/profiles");
    try {
        co_await client.send(request);
        cancelled = false;
    } catch (...) {
        // Catches everything, so no exception stays in the task and the test needs to look only at
        // the flag.
        cancelled = isCancellationError(std::current_exception());
    }
}

} // namespace

TEST(BackendTransport, ARequestWhoseClientIsDestroyedWhileItWaitsEndsAsCancelled)
{
    // The first round keeps the client and must end normally, which shows that the cancellation in
    // the second round comes from destroying it.
    for (const bool destroyFirst : { false, true }) {
        SCOPED_TRACE(destroyFirst ? "client destroyed while waiting" : "client kept");
        // Declared before the client because the options hold only a plain pointer to it; it also
        // has to remain after the client is gone, to deliver the late answer.
        HeldTransport transport;
        BackendClientOptions options;
        options.http = &transport;
        auto client = std::make_unique<BackendClient>(
            QUrl(QStringLiteral("https://backend.example")), QStringLiteral("key"), std::move(options));
        std::optional<bool> cancelled;
        // Not passed to run(), which would wait for an answer that this test has yet to give. The
        // coroutine runs up to its wait and then returns here.
        QCoro::Task<void> caller = sendAndMark(*client, cancelled);
        // Confirms that the request really is waiting; otherwise destroying the client would test
        // nothing.
        ASSERT_EQ(transport.waiting.size(), 1u);
        if (destroyFirst)
            client.reset();
        // In the second round this status 200 arrives after the client has been destroyed, so the
        // callback must not touch the client.
        transport.answerAll(200);
        // The waiting caller has to finish in both rounds; a coroutine left suspended for good
        // would leave the flag empty.
        ASSERT_TRUE(cancelled.has_value());
        EXPECT_EQ(*cancelled, destroyFirst);
    }
}
