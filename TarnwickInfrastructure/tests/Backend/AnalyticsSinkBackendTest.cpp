/*
 * Checks the requests SupabaseAnalyticsBackend sends, against a scripted BackendStandIn, and which
 * failures it counts as being offline. The expected calls and their replies are set up before the
 * backend runs. The offline cases need no traffic: they hand ready-made errors straight to
 * isOfflineError().
 */
#include "BackendClient/testing/BackendStandIn.h"
#include "TarnwickInfrastructure/Backend/SupabaseAnalyticsSink.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::test::run;

namespace {

AnalyticsEventRecord record(int index)
{
    AnalyticsEventRecord record;
    record.eventId = QUuid::createUuid();
    record.name = QStringLiteral("event_") + QString::number(index);
    record.params.insert(QStringLiteral("ratio"), AnalyticsValue(1.0));
    record.occurredAt = QStringLiteral("2027-01-15T12:00:00.000Z");
    record.installId = QStringLiteral("install-1");
    record.appSessionId = QUuid::createUuid();
    record.platform = QStringLiteral("desktop-mac");
    return record;
}

} // namespace

TEST(SupabaseAnalyticsBackend, UploadsOneCallWithTheRecordsInOrder)
{
    BackendStandIn standIn;
    auto client = standIn.makeClient();
    SupabaseAnalyticsBackend backend(client);
    QList<AnalyticsEventRecord> records;
    for (int i = 0; i < 50; ++i)
        records << record(i);
    // The records carry random ids, so the expected text is built from the same list and cannot be
    // a literal.
    const QByteArray expectedBody = "{\"events\":" + analyticsRecordsJson(records) + '}';
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/log_analytics_events"))
        .header("Content-Type", "application/json")
        .withoutHeader("Prefer")
        .rawBody(expectedBody)
        .respondRaw(204, {});
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/delete_analytics_install"))
        .json(QJsonObject { { QStringLiteral("p_install_id"), QStringLiteral("install-1") } })
        .respondError(429, QStringLiteral("analytics_rate_limited"), QStringLiteral("slow down"));

    run(backend.uploadBatch(records));
    // The expected body came from analyticsRecordsJson() itself, so the count and order are read
    // back from the JSON independently of it.
    const QJsonArray sent = QJsonDocument::fromJson(standIn.received().front().body)
                                .object()
                                .value(QStringLiteral("events"))
                                .toArray();
    // An ASSERT, since first() and last() below need a non-empty array.
    ASSERT_EQ(sent.size(), 50);
    EXPECT_EQ(sent.first().toObject().value(QStringLiteral("name")).toString(), u"event_0");
    EXPECT_EQ(sent.last().toObject().value(QStringLiteral("name")).toString(), u"event_49");

    try {
        run(backend.deleteInstallData(QStringLiteral("install-1")));
        FAIL() << "no error";
    } catch (const PostgrestError& error) {
        // The refusal to take more calls for now counts as offline, although the service was
        // reached.
        EXPECT_TRUE(backend.isOfflineError(std::current_exception()));
    }
}

TEST(SupabaseAnalyticsBackend, OfflineErrors)
{
    // A null client will do, as isOfflineError() is asked about errors made here and no request is
    // sent.
    SupabaseAnalyticsBackend backend(nullptr);
    const auto rest = [](std::optional<QString> code, const QString& message) {
        return std::make_exception_ptr(PostgrestError(code, message));
    };
    EXPECT_TRUE(backend.isOfflineError(std::make_exception_ptr(UrlLoadingError(UrlLoadingError::timedOut))));
    EXPECT_TRUE(backend.isOfflineError(
        std::make_exception_ptr(UrlLoadingError(UrlLoadingError::networkConnectionLost))));
    EXPECT_TRUE(backend.isOfflineError(rest(QStringLiteral("analytics_rate_limited"), QStringLiteral("m"))));
    // The code decides and not the message: the same word as message text, under P0001 or with no
    // code at all, is not offline.
    EXPECT_FALSE(
        backend.isOfflineError(rest(QStringLiteral("P0001"), QStringLiteral("analytics_rate_limited"))));
    EXPECT_FALSE(backend.isOfflineError(rest(std::nullopt, QStringLiteral("analytics_rate_limited"))));
    // A bare 429 status without the service's code is not enough either.
    EXPECT_FALSE(backend.isOfflineError(std::make_exception_ptr(HttpError(429, {}))));
    EXPECT_FALSE(backend.isOfflineError(nullptr));
}
