/*
 * Checks the present, atLeast and equalTo filters of a fetch request, alone and combined with
 * sorting and a limit. Sessions are written through the fixture's shared context, and results are
 * compared as lists of group names, so both the selection and the order count. Attribute names the
 * entity doesn't have must make the fetch throw.
 */
#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/SessionStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

const QDateTime nine(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

class FetchFiltersTest : public TempDirTest
{
protected:
    StoreContainerFactory factory = storeFactory(path(QStringLiteral("store")));
    std::shared_ptr<StoreContainer> container = openStore(factory);
    StoreContext& context = container->viewContext();

    // A null end leaves the session without an end time, which is what the presence filter tests.
    void put(const QString& name, const QDateTime& start, std::optional<QDateTime> end)
    {
        context.upsert(SessionStoreEntity {
            .endTime = end, .groupName = name, .id = QUuid::createUuid(), .startTime = start });
        context.save();
    }

    QStringList names(const FetchRequest& request)
    {
        QStringList list;
        for (const auto& row : context.fetch<SessionStoreEntity>(request))
            list << row.groupName.value_or(QString());
        return list;
    }
};

} // namespace

TEST_F(FetchFiltersTest, PresentAndAtLeastCombineWithTheOtherFilters)
{
    put(QStringLiteral("early"), nine.addSecs(-60), nine.addSecs(3600));
    put(QStringLiteral("on time"), nine, nine.addSecs(60));
    put(QStringLiteral("running"), nine.addSecs(60), std::nullopt);
    put(QStringLiteral("late"), nine.addSecs(120), nine.addSecs(180));

    // "early" starts 60 seconds before nine and is dropped, "running" has no end and is dropped.
    // "on time" starts exactly at nine and stays, so the bound is inclusive. Descending start
    // times then put "late" first.
    FetchRequest ended;
    ended.present = { QStringLiteral("endTime") };
    ended.atLeast = { { QStringLiteral("startTime"), nine } };
    ended.sortBy = QStringLiteral("startTime");
    ended.ascending = false;
    EXPECT_EQ(names(ended), (QStringList { QStringLiteral("late"), QStringLiteral("on time") }));

    ended.equalTo = { { QStringLiteral("groupName"), QStringLiteral("late") } };
    ended.limit = 1;
    EXPECT_EQ(names(ended), QStringList { QStringLiteral("late") });

    FetchRequest running;
    // A null value in equalTo selects rows where the attribute is absent. A plain SQL comparison
    // with NULL would match no row.
    running.equalTo = { { QStringLiteral("endTime"), QVariant() } };
    EXPECT_EQ(names(running), QStringList { QStringLiteral("running") });
}

TEST_F(FetchFiltersTest, OnlyTheEntitysOwnAttributesAreAccepted)
{
    FetchRequest present;
    present.present = { QStringLiteral("endTime\" OR 1=1 --") };
    EXPECT_THROW(context.fetch<SessionStoreEntity>(present), SqlError);
    FetchRequest atLeast;
    atLeast.atLeast = { { QStringLiteral("nothing"), 1 } };
    EXPECT_THROW(context.fetch<SessionStoreEntity>(atLeast), SqlError);
}
