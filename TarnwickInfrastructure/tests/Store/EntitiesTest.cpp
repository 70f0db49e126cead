/*
 * Checks that store entities survive a save and a fetch unchanged, that fetch requests filter,
 * sort and limit as asked, and that the schema model matches the entity classes. The fixture opens
 * a fresh store for each test and shares one context, through which rows are upserted, saved and
 * read back. A separate group of compile-time and run-time checks shows that converting a stored
 * row to a domain value depends on a DomainConversion specialisation.
 */
#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/AppMetadataStoreEntity.h"
#include "TarnwickInfrastructure/Store/BerryBushStoreEntity.h"
#include "TarnwickInfrastructure/Store/EntityModels.h"
#include "TarnwickInfrastructure/Store/ScheduleStoreEntity.h"
#include "TarnwickInfrastructure/Store/SessionStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreModel.h"
#include "TarnwickInfrastructure/Store/TimeLimitsStoreEntity.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The 123 milliseconds are there so that a store keeping only whole seconds would fail the
// comparison after a round trip.
const QDateTime when(QDate(2026, 3, 1), QTime(8, 30, 15, 123), Qt::UTC);

// Gives the optional fields values, including a non-ASCII group name and an empty text, so a
// column that is dropped or mixed up with another shows as a difference.
SessionStoreEntity fullSession()
{
    SessionStoreEntity s;
    s.allowedAppsJSON = QByteArray(R"([{"bundleIdentifier":"a","name":"A"}])");
    s.allowedWebsitesJSON = QStringLiteral(R"(["example.com"])");
    s.appsJSON = QByteArray("[]");
    s.blocksWebsites = true;
    s.blockType = QStringLiteral("block");
    s.endTime = when.addSecs(3600);
    s.goalMinutes = 1380;
    s.groupId = QUuid::createUuid();
    s.groupName = QStringLiteral("Deep work ✓");
    s.historySynced = true;
    s.id = QUuid::createUuid();
    s.isDiscarded = true;
    s.isStrict = true;
    s.knocks = 42;
    s.outcome = QStringLiteral("endedEarly");
    s.scheduleId = QUuid::createUuid();
    s.startTime = when;
    s.websitesJSON = QString(); // an empty text is a value, not an absence
    return s;
}

// The entity must have an id, because it is dereferenced to fetch the row again. A missing row
// ends only this helper, not the calling test, so the later entities are still checked; the entity
// name in the message tells which one failed.
template <typename Entity> void expectRoundTrip(StoreContext& context, const Entity& entity)
{
    context.upsert(entity);
    context.save();
    const auto read = context.fetchById<Entity>(*entity.id);
    ASSERT_TRUE(read) << Entity::entityName;
    EXPECT_EQ(*read, entity) << Entity::entityName;
}

class EntitiesTest : public TempDirTest
{
protected:
    // Members are initialised in this order: the container needs the factory, and the context is a
    // reference obtained from the container, which must stay alive as long as the context is used.
    StoreContainerFactory factory = storeFactory(path(QStringLiteral("store")));
    std::shared_ptr<StoreContainer> container = openStore(factory);
    StoreContext& context = container->viewContext();
};

// A stand-in domain value and conversion, showing the shape a repository gives its own.
struct FakeBush
{
    QByteArray state;
};
struct StoredBush
{
    // Optional, so that a row without state can be told from one whose state is empty bytes.
    std::optional<QByteArray> stateJSON;
};

} // namespace

// The specialisation has to stand before the first use of the conversion for StoredBush, which is
// in the assertions below.
template <> struct tarnwick::DomainConversion<StoredBush>
{
    using DomainModel = FakeBush;
    static FakeBush toDomain(const StoredBush& stored)
    {
        // An absent state becomes an error naming the entity and the property, instead of an empty
        // domain value.
        if (!stored.stateJSON)
            throw PersistenceError::missingEntityProperty(
                QStringLiteral("BerryBush"), QStringLiteral("stateJSON"));
        return FakeBush { *stored.stateJSON };
    }
};

// Having stateJSON and a conversion is enough for both the bush and the time limits concepts, but
// not for the session one. The last assertion shows that the real entity does not qualify while no
// conversion for it is visible here.
static_assert(BerryBushModel<StoredBush>);
static_assert(TimeLimitsModel<StoredBush>);
static_assert(!SessionModel<StoredBush>);
static_assert(!BerryBushModel<BerryBushStoreEntity>, "the entity converts only once its repository says how");

TEST(ModelProtocolTest, ConversionGoesThroughTheRepositorysSpecialisation)
{
    EXPECT_EQ(toDomain(StoredBush { QByteArray("{}") }).state, QByteArray("{}"));
    EXPECT_THROW(toDomain(StoredBush {}), PersistenceError);
}

TEST_F(EntitiesTest, EveryEntityRoundTripsWithValuesAndWithAbsences)
{
    expectRoundTrip(context, fullSession());
    // With only the id set, the other fields must come back as absent, not as zero, false or empty
    // text.
    expectRoundTrip(context, SessionStoreEntity { .id = QUuid::createUuid() });

    AppGroupStoreEntity group { QByteArray("[]"), true, QStringLiteral("allow"), when, QUuid::createUuid(),
        QStringLiteral("Social"), when.addDays(1), QStringLiteral("[]") };
    expectRoundTrip(context, group);
    expectRoundTrip(context, AppGroupStoreEntity { .id = QUuid::createUuid() });

    ScheduleStoreEntity schedule { when, 90, QUuid::createUuid(), QUuid::createUuid(), true, when, 540,
        QStringLiteral("[2,3]") };
    expectRoundTrip(context, schedule);
    expectRoundTrip(context, ScheduleStoreEntity { .id = QUuid::createUuid() });

    // The explicit length 2 keeps both bytes; without it the array would end at the leading zero
    // byte and be empty.
    expectRoundTrip(context, BerryBushStoreEntity { QUuid::createUuid(), QByteArray("\x00\x01", 2), when });
    // An empty but non-null byte array is a value, so it must not come back as an absence.
    expectRoundTrip(context, TimeLimitsStoreEntity { QUuid::createUuid(), QByteArray(""), when });
    expectRoundTrip(context,
        AppMetadataStoreEntity { QStringLiteral("a@b.c"), QUuid::createUuid(), QUuid::createUuid() });
}

TEST_F(EntitiesTest, UpsertRewritesTheRowWithTheSameId)
{
    SessionStoreEntity session = fullSession();
    context.upsert(session);
    context.save();

    // One field changes from 42 to 7 and two are cleared. The second upsert must therefore write
    // absences over the old values too, not just the fields that are set.
    session.knocks = 7;
    session.outcome.reset();
    session.endTime.reset();
    context.upsert(session);
    context.save();

    const auto rows = context.fetch<SessionStoreEntity>();
    // A single row proves that the second upsert replaced the first instead of adding a row beside
    // it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front(), session);
}

TEST_F(EntitiesTest, FetchFiltersSortsLimitsAndDeletes)
{
    const QUuid groupA = QUuid::createUuid();
    // Inserted out of order, so the sorted result can't come from insertion order by chance.
    for (int knocks : { 3, 1, 2 }) {
        SessionStoreEntity s { .groupId = groupA, .id = QUuid::createUuid(), .knocks = knocks };
        context.upsert(s);
    }
    // Its 9 knocks would come first in descending order, so the result shows that the group filter
    // is applied before the limit.
    SessionStoreEntity other { .groupId = QUuid::createUuid(), .id = QUuid::createUuid(), .knocks = 9 };
    context.upsert(other);
    context.save();

    FetchRequest request;
    request.equalTo = { { QStringLiteral("groupId"), QVariant::fromValue(groupA) } };
    request.sortBy = QStringLiteral("knocks");
    request.ascending = false;
    // The group's rows sort to 3, 2, 1, and the limit keeps 3 and 2.
    request.limit = 2;
    const auto rows = context.fetch<SessionStoreEntity>(request);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).knocks, 3);
    EXPECT_EQ(rows.at(1).knocks, 2);

    context.deleteById<SessionStoreEntity>(*other.id);
    context.save();
    EXPECT_FALSE(context.fetchById<SessionStoreEntity>(*other.id));
    context.deleteAll<SessionStoreEntity>();
    context.save();
    EXPECT_TRUE(context.fetch<SessionStoreEntity>().empty());
}

TEST_F(EntitiesTest, TextFromRecordsIsStoredAndMatchedAsDataNeverAsSql)
{
    // Pasted into a statement, this text would close the string and drop the table. Reading it
    // back unchanged, through a filter on the same text, shows that it is handled as a plain value
    // both when written and when matched.
    const QString hostile = QStringLiteral("x'); DROP TABLE \"Session\"; --");
    SessionStoreEntity s { .groupName = hostile, .id = QUuid::createUuid() };
    context.upsert(s);
    context.save();

    FetchRequest request;
    request.equalTo = { { QStringLiteral("groupName"), hostile } };
    const auto rows = context.fetch<SessionStoreEntity>(request);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().groupName, hostile);

    // Attribute names become identifiers in the statement and can't be bound like values, so an
    // unknown name has to be refused.
    FetchRequest badName;
    badName.equalTo = { { QStringLiteral("groupName\" OR 1=1 --"), QString() } };
    EXPECT_THROW(context.fetch<SessionStoreEntity>(badName), SqlError)
        << "only the entity's own attributes are accepted";
}

TEST_F(EntitiesTest, EveryEntityHasItsTableInTheModel)
{
    // The model's schema history must keep up with the entity classes.
    const StoreModel& model = StoreModel::load(QStringLiteral("Tarnwick_Mac"));
    for (const auto& expected :
        { StoreModel::tableOf<AppGroupStoreEntity>(), StoreModel::tableOf<AppMetadataStoreEntity>(),
            StoreModel::tableOf<BerryBushStoreEntity>(), StoreModel::tableOf<ScheduleStoreEntity>(),
            StoreModel::tableOf<SessionStoreEntity>(), StoreModel::tableOf<TimeLimitsStoreEntity>() }) {
        // Tables are paired by name, so their order in the model doesn't matter. A missing table
        // ends the test because found could not be dereferenced, whereas differing columns are
        // recorded and the loop goes on.
        const auto found = std::find_if(model.tables().begin(), model.tables().end(),
            [&](const auto& table) { return table.name == expected.name; });
        ASSERT_NE(found, model.tables().end()) << expected.name.toStdString();
        EXPECT_EQ(found->columns, expected.columns);
    }
}
