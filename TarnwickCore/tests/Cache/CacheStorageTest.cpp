/*
 * Checks that an in-memory cache keeps its records apart by name and scope, so that clearing one
 * scope leaves the other alone, and that scope names convert to and from text by exact match. Each
 * storage test builds its own CacheStorageMemory, so no record passes from one test to the next,
 * and compares what read returns with a freshly built record.
 */
#include "TarnwickCore/CacheStorage.h"

#include "TarnwickCore/MemoryCacheStorage.h"

#include <gtest/gtest.h>

using namespace tarnwick;

namespace {
// The default time for record is fixed, so a written record and the expected one carry the same
// time.
const QDateTime t0(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
CacheRecord record(const char* payload, const QDateTime& at = t0)
{
    return CacheRecord(QByteArray(payload), at);
}
} // namespace

TEST(CacheScope, RawValuesMatchExactly)
{
    // Vectors are compared in order, so shared has to come before user.
    EXPECT_EQ(allCacheScopes(), (std::vector { CacheScope::shared, CacheScope::user }));
    EXPECT_EQ(toString(CacheScope::shared), u"shared");
    EXPECT_EQ(toString(CacheScope::user), u"user");
    EXPECT_EQ(cacheScopeFromString(QStringLiteral("shared")), CacheScope::shared);
    EXPECT_EQ(cacheScopeFromString(QStringLiteral("user")), CacheScope::user);
    // Another case, a leading space, an empty text and a longer word all give nullopt, so no
    // trimming or case folding takes place.
    for (const char* other : { "User", "SHARED", " user", "", "users" })
        EXPECT_EQ(cacheScopeFromString(QString::fromUtf8(other)), std::nullopt) << other;
}

TEST(CacheStorageMemory, ScopesAreIndependent)
{
    CacheStorageMemory storage;
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared), std::nullopt);

    storage.write(record("1"), QStringLiteral("a"), CacheScope::shared);
    storage.write(record("2"), QStringLiteral("a"), CacheScope::user);
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared), record("1"));
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::user), record("2"));

    // Takes away "2" and leaves "1", although both were stored under the name "a".
    storage.removeAll(CacheScope::user);
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::user), std::nullopt);
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::shared), record("1"));

    // A scope written again after removeAll works as before.
    storage.write(record("3"), QStringLiteral("a"), CacheScope::user);
    EXPECT_EQ(storage.read(QStringLiteral("a"), CacheScope::user), record("3"));
}

TEST(CacheStorageMemory, OverwriteRemoveAndEmptyName)
{
    CacheStorageMemory storage;
    // An empty name is a usable key; the second write replaces both payload and time, so the read
    // gives "new" at 09:00:05.
    storage.write(record("old", t0), QString(), CacheScope::shared);
    storage.write(record("new", t0.addSecs(5)), QString(), CacheScope::shared);
    EXPECT_EQ(storage.read(QString(), CacheScope::shared), record("new", t0.addSecs(5)));

    // Removing what was never written, also in a scope with no map, is silent.
    storage.remove(QStringLiteral("missing"), CacheScope::shared);
    storage.remove(QStringLiteral("missing"), CacheScope::user);
    storage.removeAll(CacheScope::user);

    storage.remove(QString(), CacheScope::shared);
    EXPECT_EQ(storage.read(QString(), CacheScope::shared), std::nullopt);
    storage.write(record("again"), QString(), CacheScope::shared);
    EXPECT_EQ(storage.read(QString(), CacheScope::shared), record("again"));
}
