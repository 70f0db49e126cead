/*
 * Covers the session vocabulary, the strict decoding of an emergency exit result, the invitation
 * links and three abstract interfaces. Decoding tests feed raw text or JSON and compare either the
 * value or the id of the thrown error. Link tests check the encoded query and then decode it
 * again. The interfaces are driven through base references to small stubs, with coroutine results
 * collected by test::run.
 */
#include "TarnwickCore/AvatarURLProvider.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/EmergencyModeRepository.h"
#include "TarnwickCore/Filterable.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/RawSessionType.h"
#include "TarnwickCore/SessionHistoryRecord.h"
#include "TarnwickCore/SessionHistoryRepository.h"
#include "TarnwickCore/SessionTimerCountDirection.h"
#include "TarnwickCore/TarnwickLinks.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tarnwick;

TEST(RawSessionType, ParsesRawValuesAndLegacyFormsExactly)
{
    // Two older spellings, "general" and "app_lock", are read as current types. Nothing is trimmed
    // or case-folded, so near misses such as " applock" give nullopt.
    const std::pair<const char*, std::optional<RawSessionType>> cases[] = {
        { "tarnwick", RawSessionType::tarnwick },
        { "general", RawSessionType::tarnwick },
        { "applock", RawSessionType::applock },
        { "app_lock", RawSessionType::applock },
        { "", std::nullopt },
        { "Applock", std::nullopt },
        { " applock", std::nullopt },
        { "GENERAL", std::nullopt },
    };
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(rawSessionTypeFromString(QString::fromLatin1(raw)), expected);
    }
    // Writing uses the current spelling, so a value read as "general" is written back as
    // "tarnwick".
    EXPECT_EQ(toJson(RawSessionType::tarnwick), QJsonValue(QStringLiteral("tarnwick")));
    EXPECT_EQ(rawSessionTypeFromJson(QJsonValue(QStringLiteral("general"))), RawSessionType::tarnwick);
    EXPECT_THROW(rawSessionTypeFromJson(QJsonValue(QStringLiteral("focus"))), AppDecodingError);
    EXPECT_THROW(rawSessionTypeFromJson(QJsonValue(true)), AppDecodingError);
    EXPECT_EQ(allRawSessionTypes(), (std::vector { RawSessionType::tarnwick, RawSessionType::applock }));
    EXPECT_EQ(minimumGoalMinutes(RawSessionType::applock), 15);
    EXPECT_EQ(maximumGoalHours(RawSessionType::applock), 23);
    // nullopt means that this type has no maximum, so callers must handle the empty case before
    // comparing.
    EXPECT_EQ(maximumGoalHours(RawSessionType::tarnwick), std::nullopt);
    EXPECT_TRUE(countsDown(SessionTimerCountDirection::down));
    EXPECT_FALSE(countsUp(SessionTimerCountDirection::down));
}

TEST(EmergencyExitResult, DecodesStrictly)
{
    // Passes an object or an array on as a QJsonValue. Text that fails to parse gives a null
    // document, which ends up here as an empty array and so as a decoding error about the whole
    // value.
    auto decode = [](const char* json) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json));
        return EmergencyExitResult::fromJson(
            doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    };
    EXPECT_EQ(decode(R"({"success": true, "remaining": 2})"), (EmergencyExitResult { true, 2 }));
    // Unknown keys are ignored, so added fields don't break decoding.
    EXPECT_EQ(
        decode(R"({"success": false, "remaining": 0, "extra": "x"})"), (EmergencyExitResult { false, 0 }));

    // An explicit null counts as missing, not as invalid. Numbers must be whole and fit an int:
    // 1.5 has a fraction, and 1e12 is whole but far above the 32-bit maximum of 2147483647.
    // Strings are not converted, so "true" and "2" fail. A top-level array is reported under the
    // name json because no single property is at fault.
    const std::pair<const char*, const char*> failures[] = {
        { R"({"success": true})", "missing_property_EmergencyExitResult_remaining" },
        { R"({"remaining": 1})", "missing_property_EmergencyExitResult_success" },
        { R"({"success": true, "remaining": null})", "missing_property_EmergencyExitResult_remaining" },
        { R"({"success": "true", "remaining": 1})", "invalid_property_EmergencyExitResult_success" },
        { R"({"success": true, "remaining": 1.5})", "invalid_property_EmergencyExitResult_remaining" },
        { R"({"success": true, "remaining": "2"})", "invalid_property_EmergencyExitResult_remaining" },
        { R"({"success": true, "remaining": 1e12})", "invalid_property_EmergencyExitResult_remaining" },
        { R"([1, 2])", "invalid_property_EmergencyExitResult_json" },
    };
    for (const auto& [json, id] : failures) {
        SCOPED_TRACE(json);
        try {
            decode(json);
            // Reached only if decoding succeeds; without it such a row would pass silently.
            ADD_FAILURE() << "decoded";
        } catch (const AppDecodingError& e) {
            EXPECT_EQ(e.id(), QLatin1String(id));
        }
    }
}

TEST(TarnwickLinks, FixedLinksAndEncodedInvitationCodes)
{
    // The host is read from the code under test, so the expectations follow it if it changes.
    const QString host = TarnwickLinks::webHost();
    EXPECT_FALSE(host.isEmpty());
    EXPECT_EQ(TarnwickLinks::support(), QUrl(QStringLiteral("https://") + host + QStringLiteral("/support")));
    EXPECT_EQ(TarnwickLinks::privacy().path(), u"/privacy");
    EXPECT_EQ(TarnwickLinks::terms().scheme(), u"https");

    // The reserved characters must be escaped or the code would change on the way. A raw & would
    // start a second parameter, a raw # would begin the fragment, and a raw + is read as a space
    // by form-style decoders, hence %2B. Non-ASCII text is escaped as UTF-8 bytes, so ñ becomes
    // %C3%B1.
    const std::pair<const char*, const char*> cases[] = {
        { "ABC123", "code=ABC123" },
        { "ab c", "code=ab%20c" },
        { "a&b=c", "code=a%26b%3Dc" },
        { "1+1#x", "code=1%2B1%23x" },
        { "50%", "code=50%25" },
        { "ñ", "code=%C3%B1" },
    };
    for (const auto& [code, query] : cases) {
        SCOPED_TRACE(code);
        const QString value = QString::fromUtf8(code);
        for (const QUrl& url : { TarnwickLinks::friendInvite(value), TarnwickLinks::lockerInvite(value) }) {
            EXPECT_TRUE(url.isValid());
            EXPECT_EQ(url.host(), host);
            EXPECT_EQ(url.query(QUrl::FullyEncoded), QLatin1String(query));
            const QUrlQuery items(url);
            // A single item proves that nothing in the code split the query: "a&b=c" left
            // unescaped would give two. ASSERT_EQ returns from the whole test, so later rows are
            // skipped on failure.
            ASSERT_EQ(items.queryItems().size(), 1);
            EXPECT_EQ(items.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded), value);
        }
    }
    EXPECT_EQ(TarnwickLinks::friendInvite(QStringLiteral("x")).path(), u"/friend-invite");
    EXPECT_EQ(TarnwickLinks::lockerInvite(QStringLiteral("x")).path(), u"/locker-invite");
}

namespace {

// Minimal adopters: the interfaces must be implementable and usable through the base.
class StubMonitor final : public NetworkMonitor
{
public:
    bool isConnected() const override { return m_connected; }
    void start() override { }
    void set(bool connected)
    {
        // Setting the same state again emits nothing. The monitor starts out connected, so
        // set(false) is a real change and set(true) at first would be silent.
        if (connected == m_connected)
            return;
        // Store before emitting: directly connected slots run inside the emit and may call
        // isConnected(), which must already give the new state.
        m_connected = connected;
        Q_EMIT connectivityChanged(connected);
    }

private:
    bool m_connected = true;
};

class StubHistory final : public SessionHistoryRepository
{
public:
    // The record is taken by value, so the coroutine frame holds its own copy and does not depend
    // on the caller's object.
    QCoro::Task<void> upsertSession(SessionHistoryRecord record) override
    {
        // Indexing inserts a missing id and overwrites a present one, which gives the upsert its
        // one row per session.
        rows[record.sessionId] = record.endReason;
        co_return;
    }
    std::map<QUuid, std::optional<QString>> rows;
};

class StubExits final : public EmergencyModeRepository
{
public:
    QCoro::Task<EmergencyExitResult> useEmergencyExit() override
    {
        co_return EmergencyExitResult { true, 1 };
    }
    QCoro::Task<int> remainingEmergencyExits() override { co_return 1; }
};

} // namespace

TEST(CoreInterfaces, AreUsableThroughTheBase)
{
    StubMonitor monitor;
    NetworkMonitor& base = monitor;
    // Two listeners both hear the change, each after isConnected() reports it.
    std::vector<std::pair<bool, bool>> first, second; // value passed, isConnected() inside the slot
    QObject::connect(&base, &NetworkMonitor::connectivityChanged,
        [&](bool c) { first.emplace_back(c, base.isConnected()); });
    QObject::connect(&base, &NetworkMonitor::connectivityChanged,
        [&](bool c) { second.emplace_back(c, base.isConnected()); });
    monitor.set(false);
    EXPECT_EQ(first, (std::vector<std::pair<bool, bool>> { { false, false } }));
    EXPECT_EQ(second, first);

    StubHistory history;
    const QUuid id = QUuid::createUuid();
    // Fields not named here keep their defaults, which the checks below pin: no end time or goal,
    // type applock and item category 1.
    SessionHistoryRecord record { .sessionId = id,
        .startTime = QDateTime(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC),
        .context = QStringLiteral("Custom"),
        .platform = QStringLiteral("desktop-mac") };
    EXPECT_FALSE(record.endTime);
    EXPECT_FALSE(record.goalMinutes);
    EXPECT_EQ(record.sessionType, RawSessionType::applock);
    EXPECT_EQ(record.itemCategoryId, 1);
    SessionHistoryRepository& repository = history;
    test::run(repository.upsertSession(record));
    // The same session id is stored a second time with an end reason. One row holding "completed"
    // shows that the second call replaced the first.
    record.endReason = QStringLiteral("completed");
    test::run(repository.upsertSession(record));
    ASSERT_EQ(history.rows.size(), 1u);
    EXPECT_EQ(history.rows.at(id), u"completed");

    StubExits exits;
    EmergencyModeRepository& exitsBase = exits;
    EXPECT_EQ(test::run(exitsBase.useEmergencyExit()).remaining, 1);
}
