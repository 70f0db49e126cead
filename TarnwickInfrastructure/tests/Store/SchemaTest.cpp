#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreModel.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

const QString modelName = QStringLiteral("SchemaTestModel");

const StoreModel::Migration version1 { 1,
    { QStringLiteral(
        "CREATE TABLE \"Note\" (\"pk\" INTEGER PRIMARY KEY, \"id\" TEXT UNIQUE, \"text\" TEXT)") } };
const StoreModel::Migration version2 { 2,
    { QStringLiteral("ALTER TABLE \"Note\" ADD COLUMN \"title\" TEXT") } };

void useModel(int version, QStringList extraStep = {})
{
    std::vector<StoreModel::Migration> steps { version1 };
    QStringList columns { QStringLiteral("id"), QStringLiteral("text") };
    if (version >= 2) {
        steps.push_back(version2);
        columns << QStringLiteral("title");
    }
    if (version >= 3)
        steps.push_back({ 3, extraStep });
    StoreModel::registerModel(
        StoreModel(modelName, std::move(steps), { { QStringLiteral("Note"), columns } }));
}

class SchemaTest : public TempDirTest
{
protected:
    QString directory = path(QStringLiteral("store"));
    QString storePath = directory + QStringLiteral("/notes.sqlite");

    CoreDataPersistenceContainerFactory factory(bool migrate = true) const
    {
        return CoreDataPersistenceContainerFactory(
            modelName, QStringLiteral("notes"), directory, migrate, false);
    }

    int version() const { return rawScalar(storePath, QStringLiteral("PRAGMA user_version")).toInt(); }

    void makeVersion1StoreWithANote()
    {
        useModel(1);
        factory().makeContainer();
        rawExec(storePath, QStringLiteral("INSERT INTO \"Note\" (\"id\", \"text\") VALUES ('n1', 'hello')"));
    }

    static QString failureDetails(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const PersistenceError& error) {
            EXPECT_EQ(error.kind(), PersistenceError::Kind::storeLoadFailed);
            return error.details();
        }
        ADD_FAILURE() << "expected storeLoadFailed";
        return {};
    }
};

} // namespace

TEST_F(SchemaTest, NewStoreRecordsTheCurrentVersion)
{
    auto appFactory = storeFactory(directory);
    openStore(appFactory);
    EXPECT_EQ(rawScalar(appFactory.storeURL(), QStringLiteral("PRAGMA user_version")).toInt(),
        StoreModel::load(QStringLiteral("Tarnwick_Mac")).version());
}

TEST_F(SchemaTest, OlderStoreIsUpgradedKeepingItsData)
{
    makeVersion1StoreWithANote();
    useModel(2);
    factory().makeContainer();
    EXPECT_EQ(version(), 2);
    EXPECT_EQ(rawScalar(storePath, QStringLiteral("SELECT \"text\" FROM \"Note\" WHERE \"title\" IS NULL"))
                  .toString(),
        QStringLiteral("hello"));
}

TEST_F(SchemaTest, FailedUpgradeLeavesTheStoreAsItWas)
{
    makeVersion1StoreWithANote();
    useModel(2);
    factory().makeContainer();
    useModel(3,
        { QStringLiteral("ALTER TABLE \"Note\" ADD COLUMN \"extra\" TEXT"),
            QStringLiteral("INSERT INTO \"Missing\" VALUES (1)") });

    EXPECT_TRUE(
        failureDetails([&] { factory().makeContainer(); }).endsWith(QStringLiteral("Failed to load stores")));
    EXPECT_EQ(version(), 2);
    EXPECT_EQ(rawScalar(storePath,
                  QStringLiteral("SELECT count(*) FROM pragma_table_info('Note') WHERE name = 'extra'"))
                  .toInt(),
        0);
    EXPECT_EQ(rawScalar(storePath, QStringLiteral("SELECT \"text\" FROM \"Note\"")).toString(),
        QStringLiteral("hello"));
}

TEST_F(SchemaTest, WithoutAutomaticMigrationAnOlderStoreIsRefused)
{
    makeVersion1StoreWithANote();
    useModel(2);
    failureDetails([&] { factory(false).makeContainer(); });
    EXPECT_EQ(version(), 1);
}

TEST_F(SchemaTest, NewerStoreIsRefusedAndLeftByteForByte)
{
    auto appFactory = storeFactory(directory);
    const QString appStore = appFactory.storeURL();
    openStore(appFactory);
    rawExec(appStore, QStringLiteral("PRAGMA user_version = 99"));
    rawExec(appStore, QStringLiteral("CREATE TABLE \"FromTheFuture\" (\"x\" TEXT)"));
    const QByteArray before = fileBytes(appStore);

    try {
        appFactory.makeContainer();
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::storeLoadFailed);
        EXPECT_TRUE(describeError(error.underlyingError()).contains(QStringLiteral("newer version")));
    }
    EXPECT_EQ(fileBytes(appStore), before);
}

TEST_F(SchemaTest, FilesThatAreNotStoresOfTheModelAreRefusedUntouched)
{
    auto appFactory = storeFactory(directory);
    const QString appStore = appFactory.storeURL();
    struct Case
    {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases {
        { "garbage", [&] { writeFile(appStore, QByteArray(4096, 'x')); } },
        { "another program's database",
            [&] { rawExec(appStore, QStringLiteral("CREATE TABLE \"Other\" (\"x\" TEXT)")); } },
        { "store missing a table",
            [&] {
                openStore(appFactory);
                rawExec(appStore, QStringLiteral("DROP TABLE \"Session\""));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(appStore);
        QDir().mkpath(directory);
        c.make();
        const QByteArray before = fileBytes(appStore);
        failureDetails([&] { appFactory.makeContainer(); });
        EXPECT_EQ(fileBytes(appStore), before);
    }
}

TEST_F(SchemaTest, ImportUpgradesAnOlderStoreAndLeavesTheSourceOld)
{
    makeVersion1StoreWithANote();
    useModel(2);
    CoreDataPersistenceContainerFactory other(
        modelName, QStringLiteral("notes"), path(QStringLiteral("other")), true, false);
    other.importStore(storePath);
    EXPECT_EQ(rawScalar(other.storeURL(), QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_EQ(rawScalar(other.storeURL(), QStringLiteral("SELECT \"text\" FROM \"Note\"")).toString(),
        QStringLiteral("hello"));
    EXPECT_EQ(version(), 1);
}

TEST_F(SchemaTest, AStoreWithoutTheSessionIndexesGainsThemAndKeepsItsSessions)
{
    auto appFactory = storeFactory(directory);
    const QString appStore = appFactory.storeURL();
    openStore(appFactory);
    // The first released schema: the same tables, no indexes.
    rawExec(appStore, QStringLiteral("DROP INDEX \"SessionByStart\""));
    rawExec(appStore, QStringLiteral("DROP INDEX \"SessionByEnd\""));
    rawExec(appStore, QStringLiteral("PRAGMA user_version = 1"));
    rawExec(appStore,
        QStringLiteral(
            "INSERT INTO \"Session\" (\"id\", \"startTime\", \"endTime\") VALUES ('s1', 1000, 2000)"));

    openStore(appFactory);

    EXPECT_EQ(rawScalar(appStore, QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_EQ(rawScalar(appStore, QStringLiteral("SELECT \"id\" FROM \"Session\"")).toString(), u"s1");
    // The reads made at every start are served in index order, with no sorting of the table.
    struct Read
    {
        const char* name;
        QString sql;
        QString index;
    };
    const std::vector<Read> reads {
        { "latest ended",
            QStringLiteral("SELECT \"pk\" FROM \"Session\" WHERE \"endTime\" IS NOT NULL AND \"isDiscarded\" "
                           "IS 0 ORDER BY \"startTime\" DESC, \"pk\" DESC LIMIT 20"),
            QStringLiteral("SessionByStart") },
        { "running",
            QStringLiteral("SELECT \"pk\" FROM \"Session\" WHERE \"endTime\" IS NULL ORDER BY \"startTime\" "
                           "DESC, \"pk\" DESC LIMIT 1"),
            QStringLiteral("SessionByEnd") },
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.name);
        StoreConnection connection(appStore);
        QString plan;
        for (const QVariantList& row :
            connection.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + read.sql, {}, 4))
            plan += row.at(3).toString() + u'\n';
        EXPECT_TRUE(plan.contains(read.index)) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
    }
}
