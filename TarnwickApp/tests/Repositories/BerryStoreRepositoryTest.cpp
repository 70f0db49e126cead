/*
 * Checks that the berry bush lives in a single row that later saves overwrite, and that unreadable
 * data can be put aside in a file.
 */
#include "TarnwickApp/Garden/BerryStoreRepository.h"

#include "RepositoryHarness.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

class BerryStoreTest : public StoreTest
{
protected:
    std::unique_ptr<BerryStoreRepository> repository()
    {
        return std::make_unique<BerryStoreRepository>(*persistence, *clock);
    }

    qint64 rowCount() { return sql(QStringLiteral("SELECT COUNT(*) FROM \"BerryBush\"")).toLongLong(); }
};

TEST_F(BerryStoreTest, OneRowKeepsItsIdAndTheWholeDocument)
{
    auto store = repository();
    // Nothing saved yet gives `nullopt`, not an empty entity.
    EXPECT_EQ(store->fetchBushEntity(), std::nullopt);

    BerryBushState state;
    state.seed = 123;
    state.startedAt = clock->now();
    store->save(state);
    const auto first = store->fetchBushEntity();
    ASSERT_TRUE(first && first->id && first->stateJSON);
    EXPECT_EQ(first->updatedAt, clock->now());

    // Time and content both change, so the second save differs from the first; the row count and
    // the id must not.
    clock->advance(60);
    state.visitors.insert(QStringLiteral("bees"), clock->now());
    store->save(state);
    const auto second = store->fetchBushEntity();
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(second->id, first->id);
    EXPECT_EQ(BerryBushState::fromJson(*second->stateJSON), state);

    // `setAside` returns the path of the file it wrote, which must hold the given bytes unchanged.
    const QString aside = store->setAside("damaged");
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("damaged"));
    EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(QStringLiteral("BerryBush-unreadable-")));
}

} // namespace
