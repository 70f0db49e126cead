/*
 * Builds a store of 300 rows, closes it, damages one page of the AppGroup table and checks how
 * reads behave afterwards. A read that has to cross the damage must throw SqlError rather than
 * hand back a shorter result, while a read that ends earlier still succeeds. The fixture does the
 * writing and damaging before each test, so the tests only open the store and read.
 */
#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/testing/DamagedStorePage.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

constexpr int rowCount = 300;

// A store whose AppGroup table spans many pages, one of them damaged after it was written.
class DamagedPageTest : public TempDirTest
{
protected:
    StoreContainerFactory factory = storeFactory(path(QStringLiteral("store")));

    void SetUp() override
    {
        {
            // The inner block ends the container's life before the file is altered, so the damage
            // is done to a store this fixture no longer holds open.
            auto container = openStore(factory);
            StoreContext& context = container->viewContext();
            for (int i = 0; i < rowCount; ++i) {
                // Each name has at least 201 characters, so 300 rows carry over 60,000 characters,
                // far more than one page holds.
                context.insert(AppGroupStoreEntity {
                    .id = QUuid::createUuid(), .name = QString::number(i) + QString(200, u'x') });
            }
            context.save();
            ASSERT_EQ(context.fetch<AppGroupStoreEntity>().size(), size_t(rowCount));
            context.close();
        }
        ASSERT_TRUE(damageTablePage(factory.storeURL(), QStringLiteral("AppGroup")));
    }
};

} // namespace

TEST_F(DamagedPageTest, ReadingPastTheDamagedPageFailsInsteadOfReturningTheRowsBeforeIt)
{
    auto container = openStore(factory);
    StoreContext& context = container->viewContext();

    EXPECT_THROW(context.fetch<AppGroupStoreEntity>(), SqlError);
    // The descending fetch meets the damage from the other end, so neither direction may pass off
    // a partial list as complete.
    FetchRequest newestFirst;
    newestFirst.ascending = false;
    EXPECT_THROW(context.fetch<AppGroupStoreEntity>(newestFirst), SqlError);
    EXPECT_THROW(
        context.connection().scalar(QStringLiteral("SELECT count(\"name\") FROM \"AppGroup\"")), SqlError);
    EXPECT_THROW(
        context.connection().rows(QStringLiteral("SELECT \"name\" FROM \"AppGroup\""), {}, 1), SqlError);
}

TEST_F(DamagedPageTest, RowsBeforeTheDamageStillReadWhenTheReadStopsShortOfIt)
{
    auto container = openStore(factory);
    FetchRequest first;
    // Three rows of about 200 characters are few enough to be read before the damaged page is
    // reached.
    first.limit = 3;

    EXPECT_EQ(container->viewContext().fetch<AppGroupStoreEntity>(first).size(), 3u);
}
