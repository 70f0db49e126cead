/*
 * Drives AppCache through its policies with a clock moved by hand, a storage that logs calls, and
 * fetches that count how often they run. `value` works in memory alone, whereas `storedValue` also
 * goes through the storage, so building a second cache on the same storage plays a relaunch. A
 * Gate holds a fetch suspended so that a test can look at the cache during a refresh. Several
 * tests then read with cacheFirst and a failing fetch, which succeeds only if the entry is really
 * there.
 */
#include "TarnwickCore/AppCache.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/MemoryCacheStorage.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <coroutine>
#include <gtest/gtest.h>
#include <limits>

using namespace tarnwick;
using tarnwick::test::run;

namespace {

// Holds fetches until the test opens it.
class Gate
{
public:
    // Suspends the awaiting fetch by parking its handle until open() resumes it. The awaiter
    // refers to the gate, so the gate must outlive a fetch waiting on it.
    auto wait()
    {
        struct Awaiter
        {
            Gate& gate;
            bool await_ready() const noexcept { return gate.m_open; }
            void await_suspend(std::coroutine_handle<> handle) { gate.m_waiters.push_back(handle); }
            void await_resume() const noexcept { }
        };
        return Awaiter { *this };
    }
    // Waiting fetches resume on the caller's stack, before this returns. The flag is set first, so
    // a later wait passes straight through, and the list is emptied before resuming, so no handle
    // is resumed twice.
    void open()
    {
        m_open = true;
        const auto waiters = std::exchange(m_waiters, {});
        for (auto handle : waiters)
            handle.resume();
    }
    size_t waiting() const { return m_waiters.size(); }

private:
    bool m_open = false;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// Records every call that reaches the storage.
class RecordingStorage final : public CacheStorage
{
public:
    std::optional<CacheRecord> read(const QString& name, CacheScope scope) override
    {
        calls.append(QStringLiteral("read ") + toString(scope) + QLatin1Char('/') + name);
        return inner.read(name, scope);
    }
    void write(const CacheRecord& record, const QString& name, CacheScope scope) override
    {
        calls.append(QStringLiteral("write ") + toString(scope) + QLatin1Char('/') + name);
        inner.write(record, name, scope);
    }
    void remove(const QString& name, CacheScope scope) override
    {
        calls.append(QStringLiteral("remove ") + toString(scope) + QLatin1Char('/') + name);
        inner.remove(name, scope);
    }
    void removeAll(CacheScope scope) override
    {
        calls.append(QStringLiteral("removeAll ") + toString(scope));
        inner.removeAll(scope);
    }

    // Tests use this directly to plant or inspect records without adding to the log.
    CacheStorageMemory inner;
    QStringList calls;
};

// A structured value for the codec: toJson and fromJson hand each field to CacheJson, so a nested
// time is stored in the same form as a time on its own.
struct Article
{
    QString title;
    QDateTime publishedAt;

    bool operator==(const Article&) const = default;
    QJsonObject toJson() const
    {
        return { { QStringLiteral("title"), title },
            { QStringLiteral("publishedAt"), CacheJson<QDateTime>::toJson(publishedAt) } };
    }
    static Article fromJson(const QJsonObject& object)
    {
        return { CacheJson<QString>::fromJson(object.value(QStringLiteral("title"))),
            CacheJson<QDateTime>::fromJson(object.value(QStringLiteral("publishedAt"))) };
    }
};

const CacheKey<QString> pageKey { QStringLiteral("article.focus.en"), CacheScope::shared };
const CacheKey<bool> usernameKey { QStringLiteral("username-available.robin"), CacheScope::shared };
const CacheKey<QString> accountKey { QStringLiteral("signed-in-account"), CacheScope::user };

class AppCacheTest : public ::testing::Test
{
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingStorage> storage = std::make_shared<RecordingStorage>();
    std::unique_ptr<AppCache> cache = std::make_unique<AppCache>(*storage, *clock);
    int fetches = 0;

    // The count rises when the fetch starts. A coroutine lambda reads its captures from the
    // closure, not from its own frame, so the closure must stay alive until the task ends.
    template <typename T> AppCache::Fetch<T> answer(T value)
    {
        return [this, value]() -> QCoro::Task<T> {
            ++fetches;
            co_return value;
        };
    }
    template <typename T> AppCache::Fetch<T> fail()
    {
        return [this]() -> QCoro::Task<T> {
            ++fetches;
            throw NetworkError::offline();
            // Unreachable, but without a co_return the lambda would be no coroutine, and the error
            // would leave the call itself instead of the task.
            co_return T {};
        };
    }
    // Counting comes before the wait, so a test can see that a refresh has started while the gate
    // is still shut.
    template <typename T> AppCache::Fetch<T> gated(Gate& gate, T value)
    {
        return [this, &gate, value]() -> QCoro::Task<T> {
            ++fetches;
            co_await gate.wait();
            co_return value;
        };
    }
    template <typename T> AppCache::Fetch<T> gatedFailure(Gate& gate)
    {
        return [this, &gate]() -> QCoro::Task<T> {
            ++fetches;
            co_await gate.wait();
            throw NetworkError::offline();
        };
    }
};

} // namespace

// An entry is fresh while its age is below the lifetime: 59.9 of 60 seconds is served, exactly
// 60.0 is fetched again. A clock set back by 5 seconds gives a negative age, which counts as
// fresh.
TEST_F(AppCacheTest, CacheFirstLifetimeBoundary)
{
    struct Case
    {
        double age;
        const char* expected;
        int fetches;
    };
    for (const Case& c :
        { Case { 59.9, "first", 1 }, Case { 60.0, "second", 2 }, Case { -5.0, "first", 1 } }) {
        // A new cache empties the memory between cases; `value` leaves nothing in the storage that
        // could carry over.
        cache = std::make_unique<AppCache>(*storage, *clock);
        fetches = 0;
        const auto policy = CachePolicy::cacheFirst(60);
        EXPECT_EQ(run(cache->value(pageKey, policy, answer(QStringLiteral("first")))), u"first");
        clock->advance(c.age);
        EXPECT_EQ(run(cache->value(pageKey, policy, answer(QStringLiteral("second")))),
            QString::fromUtf8(c.expected))
            << "age " << c.age;
        EXPECT_EQ(fetches, c.fetches) << "age " << c.age;
    }
}

TEST_F(AppCacheTest, CacheFirstWithoutLifetimeNeverRefetches)
{
    EXPECT_TRUE(run(cache->value(usernameKey, CachePolicy::cacheFirst(), answer(true))));
    clock->advance(400 * 86400.0);
    EXPECT_TRUE(run(cache->value(usernameKey, CachePolicy::cacheFirst(), answer(false))));
    EXPECT_EQ(fetches, 1);
    // The memory-only operation never reaches the storage.
    EXPECT_TRUE(storage->calls.isEmpty());
}

// Unlike networkFirst, cacheFirst does not fall back to an expired entry when the fetch fails: at
// 61 seconds the caller gets the error.
TEST_F(AppCacheTest, CacheFirstStaleEntryWithFailingFetchRaisesAndKeepsEntry)
{
    run(cache->storedValue(pageKey, CachePolicy::cacheFirst(60), answer(QStringLiteral("stale"))));
    clock->advance(61);
    EXPECT_THROW(
        run(cache->storedValue(pageKey, CachePolicy::cacheFirst(60), fail<QString>())), NetworkError);
    EXPECT_EQ(run(cache->storedValue(pageKey, CachePolicy::cacheFirst(), fail<QString>())), u"stale");
    ASSERT_TRUE(storage->inner.read(pageKey.name, pageKey.scope));
}

TEST_F(AppCacheTest, NetworkFirstStoresSuccessAndFallsBackSilently)
{
    EXPECT_EQ(
        run(cache->storedValue(pageKey, CachePolicy::networkFirst(), answer(QStringLiteral("v1")))), u"v1");
    EXPECT_EQ(
        run(cache->storedValue(pageKey, CachePolicy::networkFirst(), answer(QStringLiteral("v2")))), u"v2");
    EXPECT_EQ(storage->inner.read(pageKey.name, pageKey.scope)->payload(), "\"v2\"");

    // The fallback has no age limit and prints nothing: a value three days old answers for the
    // failed third fetch.
    clock->advance(3 * 86400.0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(cache->storedValue(pageKey, CachePolicy::networkFirst(), fail<QString>())), u"v2");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fetches, 3);

    // With nothing cached the failure reaches the caller.
    EXPECT_THROW(run(cache->value(usernameKey, CachePolicy::networkFirst(), fail<bool>())), NetworkError);
}

TEST_F(AppCacheTest, StaleWhileRevalidateRefreshesOncePerKeyInBackground)
{
    const auto policy = CachePolicy::staleWhileRevalidate();
    EXPECT_EQ(run(cache->value(pageKey, policy, answer(QStringLiteral("old")))), u"old");
    ASSERT_EQ(fetches, 1);
    tarnwick::test::processEvents();
    EXPECT_FALSE(cache->isRevalidating(pageKey.name, pageKey.scope)) << "a miss starts no background refresh";

    Gate gate;
    clock->advance(86400);
    // The old value comes back while the gate still holds the refresh, so the caller does not wait
    // for it.
    EXPECT_EQ(run(cache->value(pageKey, policy, gated(gate, QStringLiteral("new")))), u"old");
    EXPECT_TRUE(cache->isRevalidating(pageKey.name, pageKey.scope));
    ASSERT_TRUE(tarnwick::test::spinUntil([&] { return gate.waiting() == 1; }));

    // A second call while the refresh runs starts no other.
    EXPECT_EQ(run(cache->value(pageKey, policy, gated(gate, QStringLiteral("newer")))), u"old");
    tarnwick::test::processEvents();
    EXPECT_EQ(gate.waiting(), 1u);
    EXPECT_EQ(fetches, 2);

    // Whoever shows the stale value hears that a new one is there, and reads it then.
    QStringList announced;
    // Reading inside the slot with a failing fetch proves that the new value is in place before
    // the signal goes out.
    QObject::connect(cache.get(), &AppCache::valueRefreshed, [&](const QString& name, CacheScope scope) {
        announced << toString(scope) + QLatin1Char('/') + name;
        EXPECT_EQ(run(cache->value(pageKey, CachePolicy::cacheFirst(), fail<QString>())), u"new");
    });
    // The refresh finishes within this call, so the signal and the released key can be checked
    // without running the event loop.
    gate.open();
    EXPECT_EQ(announced, QStringList { toString(pageKey.scope) + QLatin1Char('/') + pageKey.name });
    EXPECT_FALSE(cache->isRevalidating(pageKey.name, pageKey.scope));
    EXPECT_EQ(run(cache->value(pageKey, CachePolicy::cacheFirst(), fail<QString>())), u"new");
}

TEST_F(AppCacheTest, FailedBackgroundRefreshKeepsEntryAndReleasesKey)
{
    const auto policy = CachePolicy::staleWhileRevalidate();
    run(cache->storedValue(pageKey, policy, answer(QStringLiteral("kept"))));

    Gate gate;
    EXPECT_EQ(run(cache->storedValue(pageKey, policy, gatedFailure<QString>(gate))), u"kept");
    ASSERT_TRUE(tarnwick::test::spinUntil([&] { return gate.waiting() == 1; }));
    QSignalSpy announced(cache.get(), &AppCache::valueRefreshed);
    // Capture starts before the gate opens because the failure is printed while open() runs.
    testing::internal::CaptureStdout();
    gate.open();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, describeError(std::make_exception_ptr(NetworkError::offline())).toStdString() + "\n");
    EXPECT_FALSE(cache->isRevalidating(pageKey.name, pageKey.scope));
    EXPECT_EQ(announced.count(), 0) << "a failed refresh announces nothing";
    EXPECT_EQ(run(cache->storedValue(pageKey, CachePolicy::cacheFirst(), fail<QString>())), u"kept");

    // The slot is free again: the next call starts a new refresh.
    run(cache->storedValue(pageKey, policy, answer(QStringLiteral("fresh"))));
    // This refresh has no gate, so the test waits until its key is released before reading the
    // result.
    ASSERT_TRUE(
        tarnwick::test::spinUntil([&] { return !cache->isRevalidating(pageKey.name, pageKey.scope); }));
    EXPECT_EQ(run(cache->storedValue(pageKey, CachePolicy::cacheFirst(), fail<QString>())), u"fresh");
}

// A loaded record keeps the time it was stored. The second cache finds it 59.9 seconds old and
// serves it; the third finds it at 60.0 and fetches. Had loading restarted the age, it would be
// only 0.1 seconds old and still fresh.
TEST_F(AppCacheTest, StoredValueSurvivesRelaunchWithRecordTime)
{
    const auto policy = CachePolicy::cacheFirst(60);
    run(cache->storedValue(pageKey, policy, answer(QStringLiteral("saved"))));

    clock->advance(59.9);
    cache = std::make_unique<AppCache>(*storage, *clock);
    EXPECT_EQ(run(cache->storedValue(pageKey, policy, answer(QStringLiteral("refetched")))), u"saved");

    clock->advance(0.1);
    cache = std::make_unique<AppCache>(*storage, *clock);
    EXPECT_EQ(run(cache->storedValue(pageKey, policy, answer(QStringLiteral("refetched")))), u"refetched");
    EXPECT_EQ(fetches, 2);
}

// Name and scope match but the entry holds a bool, so a QString request must fetch instead of
// reading it as the wrong type.
TEST_F(AppCacheTest, OtherValueTypeUnderSameNameIsMiss)
{
    run(cache->value(usernameKey, CachePolicy::cacheFirst(), answer(true)));
    const CacheKey<QString> sameName { usernameKey.name, usernameKey.scope };
    EXPECT_EQ(
        run(cache->value(sameName, CachePolicy::cacheFirst(), answer(QStringLiteral("text")))), u"text");
    EXPECT_EQ(fetches, 2);
}

// A record that can't be decoded is reported and left in place; the miss then waits for a fetch
// even under staleWhileRevalidate, and the answer replaces the broken record.
TEST_F(AppCacheTest, UndecodableRecordIsMissAndGetsOverwritten)
{
    storage->inner.write(CacheRecord("{not json", clock->now()), pageKey.name, pageKey.scope);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache->readFromStorage(pageKey), std::nullopt);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    ASSERT_TRUE(storage->inner.read(pageKey.name, pageKey.scope)) << "the record stays";

    testing::internal::CaptureStdout();
    EXPECT_EQ(
        run(cache->storedValue(pageKey, CachePolicy::staleWhileRevalidate(), answer(QStringLiteral("ok")))),
        u"ok");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(storage->inner.read(pageKey.name, pageKey.scope)->payload(), "\"ok\"");
}

TEST_F(AppCacheTest, AStoredTimeOutOfRangeIsAMiss)
{
    // -9.3e15 seconds is -9.3e18 milliseconds, just beyond the -9.2e18 a qint64 can hold, so it
    // can't become a valid time.
    const CacheKey<QDateTime> key { QStringLiteral("lastSync"), CacheScope::shared };
    storage->inner.write(CacheRecord("-9.3e15", clock->now()), key.name, key.scope);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache->readFromStorage(key), std::nullopt);
    testing::internal::GetCapturedStdout();
}

// JSON has no NaN, so nothing reaches the storage and a message is printed, but the caller still
// gets the value. The second call offers 1.0 and still gets NaN, served from memory.
TEST_F(AppCacheTest, UnencodableValueStaysInMemoryOnly)
{
    const CacheKey<double> key { QStringLiteral("ratio"), CacheScope::shared };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    testing::internal::CaptureStdout();
    const double got = run(cache->storedValue(key, CachePolicy::cacheFirst(), answer(nan)));
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    EXPECT_TRUE(std::isnan(got));
    EXPECT_EQ(storage->inner.read(key.name, key.scope), std::nullopt);
    EXPECT_TRUE(std::isnan(run(cache->storedValue(key, CachePolicy::cacheFirst(), answer(1.0)))));
}

// Writing to the storage alone leaves the two levels different, and memory wins on the next read.
// The clock moves 10 seconds so that the stored time can only come from this write.
TEST_F(AppCacheTest, WriteToStorageLeavesMemoryEntry)
{
    run(cache->storedValue(pageKey, CachePolicy::cacheFirst(), answer(QStringLiteral("memory"))));
    clock->advance(10);
    cache->writeToStorage(QStringLiteral("disk"), pageKey);

    const auto stored = cache->readFromStorage(pageKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, u"disk");
    EXPECT_EQ(stored->storedAt, clock->now());
    EXPECT_EQ(run(cache->storedValue(pageKey, CachePolicy::cacheFirst(), fail<QString>())), u"memory");
}

TEST_F(AppCacheTest, InvalidateAlwaysReachesStorage)
{
    // Nothing was cached under this key, yet the removal goes to the storage, since a record from
    // an earlier run could be there without this cache knowing.
    cache->invalidate(usernameKey);
    EXPECT_EQ(storage->calls, QStringList { QStringLiteral("remove shared/username-available.robin") });

    run(cache->storedValue(pageKey, CachePolicy::cacheFirst(), answer(QStringLiteral("x"))));
    cache->invalidate(pageKey);
    EXPECT_EQ(cache->readFromStorage(pageKey), std::nullopt);
    EXPECT_EQ(run(cache->storedValue(pageKey, CachePolicy::cacheFirst(), answer(QStringLiteral("y")))), u"y");
}

TEST_F(AppCacheTest, ClearUserScopeKeepsShared)
{
    // Same name, other scope: the two must be separate entries in memory and storage, or clearing
    // one would take the other along.
    const CacheKey<QString> sharedTwin { accountKey.name, CacheScope::shared };
    run(cache->storedValue(accountKey, CachePolicy::cacheFirst(), answer(QStringLiteral("me"))));
    run(cache->storedValue(sharedTwin, CachePolicy::cacheFirst(), answer(QStringLiteral("everyone"))));
    run(cache->value(usernameKey, CachePolicy::cacheFirst(), answer(true)));

    cache->clearUserScope();
    EXPECT_EQ(storage->calls.last(), u"removeAll user");
    EXPECT_EQ(cache->readFromStorage(accountKey), std::nullopt);
    // Fetching "next" shows that memory was cleared along with the storage; a leftover entry would
    // answer "me".
    EXPECT_EQ(run(cache->storedValue(accountKey, CachePolicy::cacheFirst(), answer(QStringLiteral("next")))),
        u"next");
    EXPECT_EQ(run(cache->storedValue(sharedTwin, CachePolicy::cacheFirst(), fail<QString>())), u"everyone");
    EXPECT_EQ(cache->readFromStorage(sharedTwin)->value, u"everyone");
    EXPECT_TRUE(run(cache->value(usernameKey, CachePolicy::cacheFirst(), fail<bool>())));
}

// QCoro tasks start eagerly, so this one runs up to the gate and is suspended there when the cache
// is destroyed. After resuming, the caller still gets the fetched value, but nothing is written to
// the storage.
TEST_F(AppCacheTest, CacheGoneWhileFetchSuspendedStillAnswersCaller)
{
    Gate gate;
    auto task = cache->storedValue(pageKey, CachePolicy::networkFirst(), gated(gate, QStringLiteral("late")));
    cache.reset();
    gate.open();
    EXPECT_EQ(run(std::move(task)), u"late");
    EXPECT_EQ(storage->inner.read(pageKey.name, pageKey.scope), std::nullopt);
}

TEST(CacheJson, StoredForms)
{
    EXPECT_EQ(encodeCacheValue(QStringLiteral("a \"b\"")), "\"a \\\"b\\\"\"");
    EXPECT_EQ(encodeCacheValue(true), "true");
    EXPECT_EQ(encodeCacheValue(42), "42");
    EXPECT_EQ(encodeCacheValue(QByteArray("hi")), "\"aGk=\"");
    // Times are stored as seconds since the start of 2001 in UTC, with a fraction for
    // milliseconds: 1 minute 30.5 seconds later is 90.5.
    const QDateTime at(QDate(2001, 1, 1), QTime(0, 1, 30, 500), Qt::UTC);
    EXPECT_EQ(encodeCacheValue(at), "90.5");
    EXPECT_EQ(decodeCacheValue<QDateTime>("90.5"), at);

    const std::vector<Article> articles { { QStringLiteral("Focus"), at } };
    // QJsonObject orders keys alphabetically, so publishedAt comes before title whatever order
    // toJson uses.
    EXPECT_EQ(encodeCacheValue(articles), "[{\"publishedAt\":90.5,\"title\":\"Focus\"}]");
    EXPECT_EQ(decodeCacheValue<std::vector<Article>>(encodeCacheValue(articles)), articles);

    EXPECT_EQ(decodeCacheValue<QString>("\"x\""), u"x");
    EXPECT_EQ(decodeCacheValue<int>("-7"), -7);
    // The whole input must be exactly one integer: empty or broken text, a second value, a stray
    // or open bracket and a fraction are refused.
    for (const char* bad : { "", "x", "\"x\",\"y\"", "1]", "[1", "1.5" })
        EXPECT_THROW(decodeCacheValue<int>(QByteArray(bad)), AppDecodingError) << bad;
    // Values are not converted to fit: 1 is no bool, 300 exceeds the 127 a qint8 can hold, and
    // null is not an empty string.
    EXPECT_THROW(decodeCacheValue<bool>("1"), AppDecodingError);
    EXPECT_THROW(decodeCacheValue<qint8>("300"), AppDecodingError);
    EXPECT_THROW(decodeCacheValue<QString>("null"), AppDecodingError);
    // Seconds beyond any calendar year read as unreadable, not as a time 292 million years ago.
    for (const char* far : { "1e300", "-1e300", "9.3e15", "-9.3e15", "1e17" })
        EXPECT_THROW(decodeCacheValue<QDateTime>(QByteArray(far)), AppDecodingError) << far;
}
