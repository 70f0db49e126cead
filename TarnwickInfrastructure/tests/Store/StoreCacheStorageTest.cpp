/*
 * Exercises a cache that keeps records in an SQLite table under a name and a scope. The tests
 * write through the storage and read back through it, through a second instance or by raw SQL, and
 * they damage rows or the file to see how it copes. A cache can be filled again, so bad rows count
 * as absent, an unreadable file is replaced, and with no store at all calls do nothing instead of
 * failing.
 */
#include "TarnwickInfrastructure/Store/StoreCacheStorage.h"

#include "StoreTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The 250 milliseconds are there so that a round trip that rounds to seconds would be noticed.
const QDateTime stored(QDate(2026, 5, 4), QTime(10, 0, 0, 250), Qt::UTC);

class StoreCacheStorageTest : public TempDirTest
{
protected:
    // The caches folder is not made by the fixture, so the storage has to create it along with the
    // file.
    QString storePath = path(QStringLiteral("caches/AppCache.sqlite"));

    // Counts over a separate connection and so sees what has reached the file, not what an
    // instance remembers.
    int rows() const
    {
        return rawScalar(storePath, QStringLiteral("SELECT count(*) FROM \"CacheEntry\"")).toInt();
    }
};

} // namespace

TEST_F(StoreCacheStorageTest, WritesReadsAndOverwritesOneRowPerNameAndScope)
{
    StoreCacheStorage storage(storePath, false);
    ASSERT_TRUE(storage.hasStore());
    EXPECT_EQ(storage.read(QStringLiteral("articles"), CacheScope::shared), std::nullopt);

    // Three writes on two keys: the second replaces the first, the third has another scope. Hence
    // two rows at the end.
    storage.write(CacheRecord("[1]", stored), QStringLiteral("articles"), CacheScope::shared);
    storage.write(CacheRecord("[2]", stored.addSecs(60)), QStringLiteral("articles"), CacheScope::shared);
    storage.write(CacheRecord("{}", stored), QStringLiteral("articles"), CacheScope::user);

    EXPECT_EQ(
        storage.read(QStringLiteral("articles"), CacheScope::shared), CacheRecord("[2]", stored.addSecs(60)));
    EXPECT_EQ(storage.read(QStringLiteral("articles"), CacheScope::user), CacheRecord("{}", stored));
    EXPECT_EQ(rows(), 2);
    // A second instance on the same file has seen none of the writes, so its answer must come from
    // disk.
    EXPECT_EQ(StoreCacheStorage(storePath, false).read(QStringLiteral("articles"), CacheScope::user),
        CacheRecord("{}", stored))
        << "records survive a new instance";
}

TEST_F(StoreCacheStorageTest, RemoveAndRemoveAllKeepOtherScopes)
{
    StoreCacheStorage storage(storePath, false);
    // Two names in two scopes make four records, enough to tell a removal by name and scope from
    // one that takes too much.
    for (const char* name : { "a", "b" }) {
        storage.write(CacheRecord("1", stored), QString::fromLatin1(name), CacheScope::shared);
        storage.write(CacheRecord("2", stored), QString::fromLatin1(name), CacheScope::user);
    }
    storage.remove(QStringLiteral("a"), CacheScope::shared);
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared), std::nullopt);
    EXPECT_TRUE(storage.read(QStringLiteral("a"), CacheScope::user));

    storage.removeAll(CacheScope::user);
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::user), std::nullopt);
    EXPECT_EQ(storage.read(QStringLiteral("b"), CacheScope::user), std::nullopt);
    // Shared b is the one record that neither the removal of shared a nor the clearing of the user
    // scope may touch.
    EXPECT_TRUE(storage.read(QStringLiteral("b"), CacheScope::shared));
}

TEST_F(StoreCacheStorageTest, NamesAreDataEvenWhenTheyLookLikeSql)
{
    StoreCacheStorage storage(storePath, false);
    // Pasted into the text of a DELETE, this name would close the quotes and add a condition that
    // holds for every row, taking "other" with it. Bound as a value it matches itself alone.
    const QString name = QStringLiteral("x' OR '1'='1");
    storage.write(CacheRecord("1", stored), QStringLiteral("other"), CacheScope::shared);
    storage.write(CacheRecord("2", stored), name, CacheScope::shared);
    storage.remove(name, CacheScope::shared);
    EXPECT_TRUE(storage.read(QStringLiteral("other"), CacheScope::shared));
    EXPECT_EQ(storage.read(name, CacheScope::shared), std::nullopt);
}

TEST_F(StoreCacheStorageTest, RowOfTheWrongKindReadsAsNoRecord)
{
    StoreCacheStorage storage(storePath, false);
    storage.write(CacheRecord("1", stored), QStringLiteral("a"), CacheScope::shared);
    // SQLite keeps text in the column as text, so the row exists but its payload has the wrong
    // type.
    rawExec(storePath, QStringLiteral("UPDATE \"CacheEntry\" SET \"payload\" = 'text, not bytes'"));
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared), std::nullopt);
}

TEST_F(StoreCacheStorageTest, StoredTimeOutOfRangeReadsAsNoRecord)
{
    StoreCacheStorage storage(storePath, false);
    storage.write(CacheRecord("1", stored), QStringLiteral("a"), CacheScope::shared);
    // The first two are the ends of the signed 64-bit range, where arithmetic on the time could
    // overflow. 253402300800000 is one millisecond past the last accepted value checked below, and
    // -1 is one millisecond before 1970.
    const char* times[]
        = { "9223372036854775807", "-9223372036854775808", "-62135596800001", "253402300800000", "-1" };
    for (const char* time : times) {
        SCOPED_TRACE(time);
        rawExec(storePath,
            QStringLiteral("UPDATE \"CacheEntry\" SET \"storedAt\" = ") + QString::fromLatin1(time));
        EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared), std::nullopt);
    }
    // The upper edge itself still reads: the last millisecond of the year 9999.
    rawExec(storePath, QStringLiteral("UPDATE \"CacheEntry\" SET \"storedAt\" = 253402300799999"));
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared),
        CacheRecord("1", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC)));
}

TEST_F(StoreCacheStorageTest, InMemoryStorageStartsEmptyAndWritesNoFile)
{
    {
        // The inner scope ends the first instance, and its memory database with it, before the
        // second is made on the same path.
        StoreCacheStorage storage(storePath, true);
        storage.write(CacheRecord("1", stored), QStringLiteral("a"), CacheScope::shared);
        EXPECT_TRUE(storage.read(QStringLiteral("a"), CacheScope::shared));
    }
    StoreCacheStorage again(storePath, true);
    EXPECT_EQ(again.read(QStringLiteral("a"), CacheScope::shared), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(storePath));
}

TEST_F(StoreCacheStorageTest, UnreadableStoreIsReplacedByAnEmptyOne)
{
    QDir().mkpath(path(QStringLiteral("caches")));
    writeFile(storePath, QByteArray(4096, 'x'));
    StoreCacheStorage storage(storePath, false);
    ASSERT_TRUE(storage.hasStore());
    storage.write(CacheRecord("1", stored), QStringLiteral("a"), CacheScope::shared);
    // Counted by raw SQL at the same path, which shows that the garbage file was really replaced
    // and the cache did not fall back to memory.
    EXPECT_EQ(rows(), 1);
}

TEST_F(StoreCacheStorageTest, WithoutAnyStoreNothingIsReadAndWritesAreDropped)
{
    // A folder where the file should be: neither load can succeed.
    QDir().mkpath(storePath);
    StoreCacheStorage storage(storePath, false);
    EXPECT_FALSE(storage.hasStore());
    // None of these calls may throw: callers use the cache without asking hasStore first.
    storage.write(CacheRecord("1", stored), QStringLiteral("a"), CacheScope::shared);
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared), std::nullopt);
    storage.removeAll(CacheScope::shared);
}
