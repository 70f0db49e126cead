/*
 * Checks how an envelope becomes an event record and then JSON and back, how a context deals with
 * facts the system info lacks, and how install values sit in a settings file. sampleEnvelope
 * builds the shared input from a fixed system info, and jsonOf turns a record into the object that
 * the record tests inspect, or damage before reading it again. The tests that need files take
 * their paths from the TempDirTest fixture.
 */
#include "TarnwickAnalytics/AnalyticsContext.h"
#include "TarnwickAnalytics/AnalyticsEventRecord.h"
#include "TarnwickAnalytics/AnalyticsInstallStore.h"
#include "TarnwickAnalytics/UserDefaultsAnalyticsStore.h"
#include "TarnwickAnalytics/testing/FixedAnalyticsSystemInfo.h"
#include "TarnwickCore/CoreErrors.h"
#include "TestSupport/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

AnalyticsEnvelope sampleEnvelope()
{
    fakes::FixedAnalyticsSystemInfo info;
    // With both facts cleared the record has to leave out device_model and region, which the key
    // count in the round-trip test relies on.
    info.model.reset();
    info.region.reset();
    AnalyticsEnvelope envelope;
    envelope.eventId = QUuid::createUuid();
    envelope.name = QStringLiteral("session_started");
    // The numbers sit where kinds are easily confused: ratio is a whole double that JSON writes as
    // 2, half keeps its fraction, and count is 2^53 + 1, which a detour through double would round
    // to 9007199254740992.
    envelope.parameters = { { QStringLiteral("ratio"), 2.0 }, { QStringLiteral("half"), 2.5 },
        { QStringLiteral("count"), qint64(9007199254740993LL) }, { QStringLiteral("flag"), true },
        { QStringLiteral("text"), "x" } };
    // An offset of 3600 seconds makes local 09:15:30.250 equal 08:15:30.250 UTC, so a record that
    // kept local time would be caught.
    envelope.timestamp = QDateTime(QDate(2025, 1, 31), QTime(9, 15, 30, 250), QTimeZone(3600));
    envelope.anonymousId = QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001");
    envelope.appSessionId = QUuid::createUuid();
    envelope.context = makeAnalyticsContext(AppPlatform::desktopMac, QStringLiteral("en"), info);
    return envelope;
}

// Goes through the serialized bytes, so the tests see what a reader of the written text would see.
// Text that does not parse gives an empty object, which the size check then catches.
QJsonObject jsonOf(const AnalyticsEventRecord& record)
{
    return QJsonDocument::fromJson(record.toJson()).object();
}

} // namespace

TEST(AnalyticsEventRecord, RoundTripsWithoutOptionalKeysAndWritesUtcMilliseconds)
{
    const auto record = AnalyticsEventRecord::fromEnvelope(
        sampleEnvelope(), { { QStringLiteral("signed_in"), false } }, false);
    EXPECT_EQ(record.occurredAt, u"2025-01-31T08:15:30.250Z");
    const QJsonObject object = jsonOf(record);
    EXPECT_FALSE(object.contains(QStringLiteral("device_model")));
    EXPECT_FALSE(object.contains(QStringLiteral("region")));
    // The id is written in upper case without braces, whereas QUuid's own text is lower case,
    // hence the toUpper.
    EXPECT_EQ(object.value(QStringLiteral("event_id")).toString(),
        record.eventId.toString(QUuid::WithoutBraces).toUpper());
    // Sixteen is the count with both optional keys left out, so a key added to or lost from the
    // written form fails here.
    EXPECT_EQ(object.size(), 16);

    const auto back = AnalyticsEventRecord::fromJson(object);
    // A whole double comes back as an integer; everything else keeps its kind.
    EXPECT_EQ(back.params.value(QStringLiteral("ratio")), AnalyticsValue(2));
    // Patching that one parameter allows a comparison of the whole record, so count must also come
    // back as exactly 9007199254740993.
    AnalyticsEventRecord expected = record;
    expected.params.insert(QStringLiteral("ratio"), 2);
    EXPECT_EQ(back, expected);
}

TEST(AnalyticsEventRecord, ReadingIsStrictOnRequiredKeysAndLenientOnExtras)
{
    const auto record = AnalyticsEventRecord::fromEnvelope(sampleEnvelope(), {}, true);
    QJsonObject object = jsonOf(record);
    EXPECT_EQ(object.value(QStringLiteral("traits")).toObject().size(), 0);
    // An unknown key and an explicit null for an optional one must both be tolerated. The broken
    // copies below start from this object, so each differs from a readable one by a single change.
    object.insert(QStringLiteral("extra"), 1);
    object.insert(QStringLiteral("region"), QJsonValue::Null);
    EXPECT_NO_THROW(AnalyticsEventRecord::fromJson(object));

    QJsonObject missing = object;
    missing.remove(QStringLiteral("schema_version"));
    EXPECT_THROW(AnalyticsEventRecord::fromJson(missing), AppDecodingError);
    QJsonObject badUuid = object;
    badUuid.insert(QStringLiteral("event_id"), QStringLiteral("not-a-uuid"));
    EXPECT_THROW(AnalyticsEventRecord::fromJson(badUuid), AppDecodingError);
    QJsonObject nullParam = object;
    // Null passes for the optional region but not inside params, because a parameter value has no
    // null kind.
    nullParam.insert(QStringLiteral("params"), QJsonObject { { QStringLiteral("a"), QJsonValue::Null } });
    EXPECT_THROW(AnalyticsEventRecord::fromJson(nullParam), AppDecodingError);
}

TEST(AnalyticsContext, AbsentFactsBecomeUnknownOrNoKey)
{
    fakes::FixedAnalyticsSystemInfo info;
    // One context shows both outcomes: a missing version or build turns into the text "unknown",
    // while a missing region drops its key.
    info.version.reset();
    info.build.reset();
    info.region.reset();
    const auto context = makeAnalyticsContext(AppPlatform::mobileios, QStringLiteral("es-419"), info);
    EXPECT_EQ(context.platform, u"mobile-ios");
    EXPECT_EQ(context.appVersion, u"unknown");
    EXPECT_EQ(context.appBuild, u"unknown");
    EXPECT_EQ(context.schemaVersion, 3);
    const auto parameters = context.parameters();
    EXPECT_FALSE(parameters.contains(QStringLiteral("region")));
    EXPECT_EQ(parameters.value(QStringLiteral("device_model")), AnalyticsValue("ThinkPad X1"));
    EXPECT_EQ(parameters.value(QStringLiteral("schema_version")), AnalyticsValue(3));
    EXPECT_EQ(
        makeAnalyticsContext(AppPlatform::desktopMac, QStringLiteral("en"), info).platform, u"desktop-mac");
}

TEST(AnalyticsContext, HardwareModelIsAbsentWhenEmpty)
{
    // Eight NUL bytes or a bare newline count as no model at all, not as an empty string.
    EXPECT_FALSE(hardwareModelFromBytes(QByteArray(8, '\0')));
    EXPECT_FALSE(hardwareModelFromBytes("\n"));
    // The explicit length carries the bytes after the NUL into the array: 13 of text, a newline,
    // the NUL and four more make 19. The result needs both the cut at the NUL and the trimming of
    // the newline.
    EXPECT_EQ(
        hardwareModelFromBytes(QByteArray("Latitude 7420\n\0junk", 19)), QStringLiteral("Latitude 7420"));
}

class HostSystemInfoTest : public test::TempDirTest
{
};

TEST_F(HostSystemInfoTest, ReadsTheProductNameAndAThreePartOsVersion)
{
    QFile file(path(QStringLiteral("product_name")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Framework Laptop\n");
    // Closing flushes QFile's buffer; without it the reader below could find the file still empty.
    file.close();
    EXPECT_EQ(HostAnalyticsSystemInfo(file.fileName()).deviceModel(), QStringLiteral("Framework Laptop"));
    EXPECT_FALSE(HostAnalyticsSystemInfo(path(QStringLiteral("missing"))).deviceModel());
    // Matched by shape because the version depends on the machine running the test; the anchors
    // demand exactly three numeric parts.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(HostAnalyticsSystemInfo().osVersion())
                    .hasMatch());
}

class InstallStoreTest : public test::TempDirTest
{
};

TEST_F(InstallStoreTest, ReadsBooleanOptOutsAndRemovesAbsentValues)
{
    auto settings = std::make_shared<Settings>(path(QStringLiteral("prefs.ini")));
    // Store and test work on the same settings, so raw keys can be written or inspected without
    // going through the store.
    UserDefaultsAnalyticsStore store(*settings);
    store.setValue(std::nullopt, AnalyticsInstallKey::usedFeatures);
    EXPECT_FALSE(store.value(AnalyticsInstallKey::usedFeatures));

    // The opt-out is written as a real bool, not as text. True must still read back as the string
    // "true"; for false, both an absent value and any other text are acceptable.
    settings->setValue(QStringLiteral("analytics-opted-out"), false);
    EXPECT_NE(store.value(AnalyticsInstallKey::optedOut), QStringLiteral("true"));
    settings->setValue(QStringLiteral("analytics-opted-out"), true);
    EXPECT_EQ(store.value(AnalyticsInstallKey::optedOut), QStringLiteral("true"));

    store.setValue(QStringLiteral("abc"), AnalyticsInstallKey::installId);
    EXPECT_EQ(settings->value(QStringLiteral("analytics-anonymous-id")).toString(), u"abc");
    store.setValue(std::nullopt, AnalyticsInstallKey::installId);
    // The key itself has to go, since a stored empty value would still count as contained.
    EXPECT_FALSE(settings->contains(QStringLiteral("analytics-anonymous-id")));

    QStringList raw;
    for (auto key : allAnalyticsInstallKeys()) {
        raw.append(toString(key));
        EXPECT_EQ(analyticsInstallKeyFromString(toString(key)), key);
    }
    raw.removeDuplicates();
    EXPECT_EQ(raw.size(), 5);
    // Parsing is case-sensitive: one capital letter is enough for no match.
    EXPECT_FALSE(analyticsInstallKeyFromString(QStringLiteral("analytics-Opted-out")));
}
