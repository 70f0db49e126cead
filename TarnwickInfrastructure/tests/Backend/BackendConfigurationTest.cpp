/*
 * Table-driven GoogleTest cases pin down three backend rules: which configurations are usable,
 * which errors count as transient, and when a decoding problem is logged. The configuration tests
 * climb one layer at a time, from JSON values in memory, to files in a temporary folder, to the
 * start-up calls that may accept a missing file or end the process. Messages are compared with
 * constants or literal text, so rewording one in the production code breaks these tests.
 */
#include "BackendClient/BackendErrors.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Backend/BackendErrorClassification.h"
#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"
#include "TarnwickInfrastructure/Backend/SupabaseDecodingIssueLog.h"
#include "TestSupport/TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;

namespace {

// Through read() this one text covers an address that is a number, has no scheme, has no host or
// does not parse. readFile() words the wrong type differently.
const QString urlMessage = QStringLiteral("SupabaseURL is missing from TarnwickConfig.json. Check "
                                          "TarnwickConfig.json is the application's configuration.");
// Given once the address itself is usable but its scheme is not https, unless it is http to a
// loopback host. Schemes such as ftp and ws end up here too.
const QString insecureMessage = QStringLiteral("SupabaseURL in TarnwickConfig.json must start with https:// "
                                               "(http:// is accepted only for this machine: localhost, "
                                               "127.0.0.1 or ::1).");
const QString keyMessage = QStringLiteral("SupabaseKey is missing from TarnwickConfig.json. Check "
                                          "TarnwickConfig.json is the application's configuration.");

// Turns the result into one comparable string, where empty means that read() returned a
// configuration. get_if yields null when the variant holds something other than a message.
QString failureOf(const QJsonObject& values)
{
    const auto result = SupabaseConfig::read(values);
    const auto* message = std::get_if<QString>(&result);
    return message ? *message : QString();
}

} // namespace

// The first row has no usable value at all and expects the address message, which fixes the order
// of the checks.
TEST(SupabaseConfig, ChecksTheAddressFirstThenTheKey)
{
    const QJsonValue absent;
    struct Row
    {
        QJsonValue url;
        QJsonValue key;
        QString expected;
    };
    // Only an empty key is refused: three spaces pass, because the key is not trimmed. The host
    // has to match as a whole, so localhost.example.co gains nothing from its first label. HTTPS
    // in capitals passes because QUrl lowercases the scheme.
    const Row rows[] = {
        { absent, absent, urlMessage },
        { absent, QStringLiteral("key"), urlMessage },
        { QStringLiteral("localhost"), QStringLiteral("key"), urlMessage },
        { 42, QStringLiteral("key"), urlMessage },
        { QStringLiteral("https://"), QStringLiteral("key"), urlMessage },
        { QStringLiteral("http://[bad"), QStringLiteral("key"), urlMessage },
        { QStringLiteral("https://abc.example.co"), absent, keyMessage },
        { QStringLiteral("https://abc.example.co"), QString(), keyMessage },
        { QStringLiteral("https://abc.example.co"), 7, keyMessage },
        { QStringLiteral("https://abc.example.co"), QStringLiteral("   "), QString() },
        { QStringLiteral("http://127.0.0.1:54321/base"), QStringLiteral("k"), QString() },
        { QStringLiteral("http://localhost:54321"), QStringLiteral("k"), QString() },
        { QStringLiteral("http://[::1]:54321"), QStringLiteral("k"), QString() },
        { QStringLiteral("HTTPS://abc.example.co"), QStringLiteral("k"), QString() },
        { QStringLiteral("http://abc.example.co"), QStringLiteral("k"), insecureMessage },
        { QStringLiteral("http://192.168.1.20:54321"), QStringLiteral("k"), insecureMessage },
        { QStringLiteral("http://localhost.example.co"), QStringLiteral("k"), insecureMessage },
        { QStringLiteral("ftp://abc.example.co"), QStringLiteral("k"), insecureMessage },
        { QStringLiteral("ws://abc.example.co"), QStringLiteral("k"), insecureMessage },
    };
    for (const Row& row : rows) {
        QJsonObject values;
        if (!row.url.isUndefined())
            values.insert(QStringLiteral("SupabaseURL"), row.url);
        if (!row.key.isUndefined())
            values.insert(QStringLiteral("SupabaseKey"), row.key);
        // The rows carry no label, so a failure prints the JSON that was read.
        EXPECT_EQ(failureOf(values), row.expected) << QJsonDocument(values).toJson().toStdString();
    }
    // failureOf drops the configuration, so the blank key is read once more to show that its
    // spaces arrive unchanged. std::get throws, and so fails the test, if a message came back
    // instead.
    const auto spaces = std::get<SupabaseConfig>(
        SupabaseConfig::read({ { QStringLiteral("SupabaseURL"), QStringLiteral("https://abc.example.co") },
            { QStringLiteral("SupabaseKey"), QStringLiteral("   ") } }));
    EXPECT_EQ(spaces.key, u"   ");
    EXPECT_EQ(spaces.url.host(), u"abc.example.co");
}

TEST(SupabaseConfig, PlainHttpReachesOnlyALoopbackHost)
{
    struct Row
    {
        const char* url;
        bool accepted;
    };
    const Row rows[] = {
        { "http://127.0.0.0", true },
        { "http://127.255.255.255:54321", true },
        { "http://127.1", true }, // the address reads as 127.0.0.1
        { "http://0x7f.0.0.1", true },
        { "http://126.255.255.255", false },
        { "http://128.0.0.1", false },
        { "http://0.0.0.0", false },
        { "http://[0:0:0:0:0:0:0:1]", true },
        { "http://[::ffff:127.0.0.1]", true }, // an IPv4 loopback address written as IPv6
        { "http://[::FFFF:7f00:2]", true },
        { "http://[::1%25lo]:54321", true }, // a zone names the interface, not another address
        { "http://[fe80::1%25lo]", false },
        { "http://[::ffff:128.0.0.1]", false },
        { "http://[::127.0.0.1]", false },
        { "http://[::]", false },
        { "http://[::2]", false },
        { "http://[fe80::1]", false },
        { "http://LOCALHOST", true },
        // A name under localhost may resolve anywhere, whatever its last label says.
        { "http://app.localhost:3000", false },
        { "http://localhost.localhost", false },
        { "http://localhost.", false },
        { "http://127.0.0.1.example.co", false },
        { "http://127.0.0.1x", false },
        { "http://[v1.fe]", false },
    };
    for (const Row& row : rows) {
        // The key is valid in each row, so the host alone decides the outcome.
        const QJsonObject values { { QStringLiteral("SupabaseURL"), QString::fromLatin1(row.url) },
            { QStringLiteral("SupabaseKey"), QStringLiteral("k") } };
        // A refused row must give the insecure message, not the missing-address one: even [v1.fe]
        // counts as an address with a host.
        EXPECT_EQ(failureOf(values), row.accepted ? QString() : insecureMessage) << row.url;
    }
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share a suite name. The base
// class supplies the temporary folder and path().
class SupabaseConfigFile : public tarnwick::test::TempDirTest
{
};

TEST_F(SupabaseConfigFile, AFileThatIsThereButWrongNamesItselfAndTheCause)
{
    struct Row
    {
        const char* what;
        std::optional<QByteArray> contents; // absent: no file
        QString expected; // after "<path>: "; empty: usable
    };
    // An empty QByteArray creates a file of zero bytes, while nullopt creates none, and the two
    // give different messages. The number 42 as address is reported here as a wrong type, although
    // read() alone answers with urlMessage.
    const Row rows[] = {
        { "no file", std::nullopt, QStringLiteral("the file does not exist.") },
        { "not JSON", QByteArray("{ not json"),
            QStringLiteral("not valid JSON: unterminated object at character 3.") },
        { "empty", QByteArray(""), QStringLiteral("not valid JSON: illegal value at character 0.") },
        { "an array", QByteArray("[1]"), QStringLiteral("the file must hold a JSON object.") },
        { "no keys", QByteArray("{}"), urlMessage },
        { "address of the wrong type", QByteArray(R"({"SupabaseURL": 42, "SupabaseKey": "k"})"),
            QStringLiteral("SupabaseURL must be a JSON string.") },
        { "key of the wrong type",
            QByteArray(R"({"SupabaseURL": "https://abc.example.co", "SupabaseKey": ["k"]})"),
            QStringLiteral("SupabaseKey must be a JSON string.") },
        { "key missing", QByteArray(R"({"SupabaseURL": "https://abc.example.co"})"), keyMessage },
        { "insecure", QByteArray(R"({"SupabaseURL": "http://abc.example.co", "SupabaseKey": "k"})"),
            insecureMessage },
        { "usable", QByteArray(R"({"SupabaseURL": "https://abc.example.co", "SupabaseKey": "public-key"})"),
            QString() },
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh name for each row keeps one row's file from being seen by another.
        const QString file = path(QStringLiteral("config-%1.json").arg(index++));
        if (row.contents) {
            // The file closes when this block ends, which flushes the bytes before readFile opens
            // it.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(*row.contents);
        }
        const auto result = SupabaseConfig::readFile(file);
        if (row.expected.isEmpty()) {
            EXPECT_EQ(std::get<SupabaseConfig>(result),
                (SupabaseConfig {
                    QUrl(QStringLiteral("https://abc.example.co")), QStringLiteral("public-key") }));
            continue;
        }
        // Stops the test before std::get could throw on a result that holds no message.
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result).toStdString(),
            QString(file + QStringLiteral(": ") + row.expected).toStdString());
    }
}

// The second argument of readStartFile says whether the file is required. With false, a missing
// file gives Absent; broken content is still an error.
TEST_F(SupabaseConfigFile, OnlyAnOptionalFileThatIsNotThereMeansNoBackend)
{
    const QString absent = path(QStringLiteral("absent.json"));
    EXPECT_TRUE(std::holds_alternative<SupabaseConfig::Absent>(SupabaseConfig::readStartFile(absent, false)));
    // Named on the command line, it has to be there.
    EXPECT_EQ(std::get<QString>(SupabaseConfig::readStartFile(absent, true)),
        absent + QStringLiteral(": the file does not exist."));
    // A link to nowhere is a file the user meant to give.
    const QString dangling = path(QStringLiteral("dangling.json"));
    // This has to come before absent.json is written below, or the link would have a target.
    // QFile::exists follows links and would report this one as missing, so the link itself must be
    // noticed.
    ASSERT_TRUE(QFile::link(absent, dangling));
    EXPECT_TRUE(std::holds_alternative<QString>(SupabaseConfig::readStartFile(dangling, false)));

    // Creates the file at the path that was missing until now, so the same optional call must now
    // return a parse error.
    QFile broken(absent);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{");
    broken.close();
    EXPECT_TRUE(std::get<QString>(SupabaseConfig::readStartFile(absent, false))
                    .startsWith(absent + u": not valid JSON"));
    QFile good(path(QStringLiteral("good.json")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(R"({"SupabaseURL": "https://abc.example.co", "SupabaseKey": "public-key"})");
    good.close();
    EXPECT_EQ(
        std::get<SupabaseConfig>(SupabaseConfig::readStartFile(good.fileName(), false)).key, u"public-key");
    // On success loadOrDie returns the configuration; the next test covers the failing side.
    EXPECT_EQ(SupabaseConfig::loadOrDie(good.fileName()),
        (SupabaseConfig { QUrl(QStringLiteral("https://abc.example.co")), QStringLiteral("public-key") }));
}

TEST_F(SupabaseConfigFile, AnUnusableConfigurationStopsTheProgramWithTheMessage)
{
    // In this style the child process runs the test binary anew instead of carrying on from the
    // fork, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each dying child runs this test again from the start, temporary folder included, and never
    // removes it: its folder is made inside this one.
    const tarnwick::test::TemporaryFolderRedirect redirect(tempDir.path());
    // The key is present but empty, so the file parses and the failure comes from checking the
    // values.
    QFile keyless(path(QStringLiteral("keyless.json")));
    ASSERT_TRUE(keyless.open(QIODevice::WriteOnly));
    keyless.write(R"({"SupabaseURL": "https://abc.example.co", "SupabaseKey": ""})");
    keyless.close();
    // EXPECT_DEATH needs the process to end with a failure and its stderr to match the pattern, so
    // the message must be printed there.
    EXPECT_DEATH(
        SupabaseConfig::loadOrDie(keyless.fileName()), "SupabaseKey is missing from TarnwickConfig.json");
    // The pattern may match anywhere in the output, so the temporary folder in front of the file
    // name can be left out.
    EXPECT_DEATH(SupabaseConfig::loadOrDie(path(QStringLiteral("absent.json"))),
        "absent.json: the file does not exist");
}

TEST(TransientBackendError, Table)
{
    struct Row
    {
        // An exception_ptr keeps the thrown type, so unrelated error classes fit in one column.
        std::exception_ptr error;
        bool transient;
        const char* what;
    };
    // The message is the same in each of these rows, so only the code can make the difference.
    const auto rest = [](std::optional<QString> code) {
        return std::make_exception_ptr(PostgrestError(code, QStringLiteral("m")));
    };
    const auto http = [](int status) { return std::make_exception_ptr(HttpError(status, {})); };
    // For plain HTTP the transient statuses shown are 408, 429 and the range 500 to 599, with 499
    // and 600 just outside. Auth and function errors follow their status too: 503 and 502 are
    // transient, 422 and 403 are not. A cancelled URL request is transient, but a
    // CancellationError is not.
    const std::vector<Row> rows = {
        { std::make_exception_ptr(UrlLoadingError(UrlLoadingError::cancelled)), true,
            "cancelled URL request" },
        { std::make_exception_ptr(UrlLoadingError(UrlLoadingError::timedOut)), true, "timed out" },
        { std::make_exception_ptr(UrlLoadingError(UrlLoadingError::badServerResponse)), true,
            "bad server response" },
        { http(408), true, "408" },
        { http(429), true, "429" },
        { http(500), true, "500" },
        { http(599), true, "599" },
        { http(400), false, "400" },
        { http(401), false, "401" },
        { http(404), false, "404" },
        { http(499), false, "499" },
        { http(600), false, "600" },
        { std::make_exception_ptr(AuthApiError(503, std::nullopt, QStringLiteral("down"))), true,
            "auth 503" },
        { std::make_exception_ptr(AuthApiError(422, QStringLiteral("weak_password"), QStringLiteral("weak"))),
            false, "auth 422" },
        { std::make_exception_ptr(AuthSessionMissingError()), false, "auth session missing" },
        { std::make_exception_ptr(FunctionsHttpError(502, {})), true, "function 502" },
        { std::make_exception_ptr(FunctionsHttpError(403, {})), false, "function 403" },
        { std::make_exception_ptr(FunctionsRelayError()), false, "relay" },
        { rest(QStringLiteral("PGRST003")), true, "PGRST003" },
        { rest(QStringLiteral("57014")), true, "57014" },
        { rest(QStringLiteral("53300")), true, "53300" },
        { rest(QStringLiteral("PGRST116")), false, "PGRST116" },
        { rest(std::nullopt), false, "no code" },
        { std::make_exception_ptr(
              AppDecodingError::missingProperty(QStringLiteral("M"), QStringLiteral("p"))),
            false, "decoding" },
        { std::make_exception_ptr(CancellationError()), false, "cancellation" },
        { std::make_exception_ptr(NetworkError::offline()), false, "already detailed" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(isTransientBackendError(row.error), row.transient) << row.what;
}

TEST(SupabaseDecodingIssueLog, ReportsEachDistinctProblemOnce)
{
    // Declared before the log because the callback holds a reference to it and must not outlive
    // it.
    QStringList logged;
    SupabaseDecodingIssueLog log(
        [&logged](std::exception_ptr error) { logged << asAppDetailedError(error)->details(); });
    // Builds a new error on each call, so a repeat can be recognised only by its content. The type
    // and property stay fixed and only the value varies.
    const auto bad = [](const QString& value) {
        return AppDecodingError::invalidProperty(
            QStringLiteral("SessionHistoryEntryDtoSupabase"), QStringLiteral("type"), value);
    };
    // Twelve reports leave two entries: ten equal ones count once, cherry adds the second, and the
    // last banana adds nothing. That final report shows that the log remembers earlier problems,
    // not just the latest.
    for (int row = 0; row < 10; ++row)
        log.report(bad(QStringLiteral("banana")));
    log.report(bad(QStringLiteral("cherry")));
    log.report(bad(QStringLiteral("banana")));
    // An assertion, because the lines below index both entries.
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged[0], bad(QStringLiteral("banana")).details());
    EXPECT_EQ(logged[1], bad(QStringLiteral("cherry")).details());
}
