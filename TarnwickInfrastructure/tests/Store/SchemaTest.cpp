#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreModel.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Registration and factory must use the same name, as the factory finds its model by it.
const QString modelName = QStringLiteral("SchemaTestModel");

const StoreModel::Migration version1 { 1,
    { QStringLiteral(
        "CREATE TABLE \"Note\" (\"pk\" INTEGER PRIMARY KEY, \"id\" TEXT UNIQUE, \"text\" TEXT)") } };
// The column has no default, so rows written under version 1 hold null in it after the upgrade.
// The upgrade test uses that to recognise an old row.
const StoreModel::Migration version2 { 2,
    { QStringLiteral("ALTER TABLE \"Note\" ADD COLUMN \"title\" TEXT") } };

// Registers the test model as it stands at the given version: 1 has one step, 2 adds the title
// column, 3 adds whatever statements extraStep holds. The steps are cumulative, so a store at
// version 1 opened under version 3 has steps 2 and 3 ahead of it.
void useModel(int version, QStringList extraStep = {})
{
    std::vector<StoreModel::Migration> steps { version1 };
    // The expected columns have to keep pace with the steps, as they describe the table the
    // finished migrations leave. Version 3 adds none here, because its one use is a step that
    // fails.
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

// Takes a store of the application back to its second schema, which had no day totals.
void dropDayTotals(const QString& store)
{
    // The triggers go before the table. They keep it in step with Session, so one left behind
    // would write to a missing table when a test later inserts a session. DROP TRIGGER without IF
    // EXISTS also fails if a name is no longer right, which makes a renamed trigger show up here.
    for (const char* trigger : { "SessionDayTotalOnInsert", "SessionDayTotalOnDelete",
             "SessionDayTotalOnUpdateOld", "SessionDayTotalOnUpdateNew" })
        rawExec(store, QStringLiteral("DROP TRIGGER \"%1\"").arg(QString::fromLatin1(trigger)));
    rawExec(store, QStringLiteral("DROP TABLE \"SessionDayTotal\""));
}

// Gives each test a store folder of its own. storePath is built from directory, so directory must
// stay declared above it.
class SchemaTest : public TempDirTest
{
protected:
    QString directory = path(QStringLiteral("store"));
    QString storePath = directory + QStringLiteral("/notes.sqlite");

    // Makes a new factory per call, so that a test can register another model and open the same
    // file again under it. The name "notes" and the folder together give the file that storePath
    // spells out; the two must agree. The last argument keeps the store on disk.
    StoreContainerFactory factory(bool migrate = true) const
    {
        return StoreContainerFactory(modelName, QStringLiteral("notes"), directory, migrate, false);
    }

    int version() const { return rawScalar(storePath, QStringLiteral("PRAGMA user_version")).toInt(); }

    // Leaves a closed version 1 store with one row, and version 1 still registered. A test that
    // wants an upgrade has to call useModel again afterwards. The row goes in by raw SQL, after
    // the container that created the table has been let go.
    void makeVersion1StoreWithANote()
    {
        useModel(1);
        factory().makeContainer();
        rawExec(storePath, QStringLiteral("INSERT INTO \"Note\" (\"id\", \"text\") VALUES ('n1', 'hello')"));
    }

    // Runs the call and hands back the details of the storeLoadFailed error it must end in. A call
    // that returns normally is recorded as a failure and yields an empty string; an exception of
    // another type passes through and fails the test. EXPECT is used because ASSERT cannot return
    // from a function with a result.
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
    // Compares with the version the model itself reports rather than a number, so the test holds
    // when a migration is added.
    EXPECT_EQ(rawScalar(appFactory.storeURL(), QStringLiteral("PRAGMA user_version")).toInt(),
        StoreModel::load(QStringLiteral("Tarnwick_Mac")).version());
}

TEST_F(SchemaTest, OlderStoreIsUpgradedKeepingItsData)
{
    makeVersion1StoreWithANote();
    useModel(2);
    factory().makeContainer();
    EXPECT_EQ(version(), 2);
    // One query checks two things: the row from version 1 survived, and the new column exists with
    // null in it. If either were untrue no text would come back.
    EXPECT_EQ(rawScalar(storePath, QStringLiteral("SELECT \"text\" FROM \"Note\" WHERE \"title\" IS NULL"))
                  .toString(),
        QStringLiteral("hello"));
}

TEST_F(SchemaTest, FailedUpgradeLeavesTheStoreAsItWas)
{
    makeVersion1StoreWithANote();
    useModel(2);
    factory().makeContainer();
    // The first statement of step 3 is valid and the second names a table that does not exist. The
    // step therefore fails halfway, after a column has already been added, which is the state the
    // rollback must undo.
    useModel(3,
        { QStringLiteral("ALTER TABLE \"Note\" ADD COLUMN \"extra\" TEXT"),
            QStringLiteral("INSERT INTO \"Missing\" VALUES (1)") });

    // The store is at version 2 here, so step 3 is the one step left to run and the one that
    // fails.
    EXPECT_TRUE(
        failureDetails([&] { factory().makeContainer(); }).endsWith(QStringLiteral("Failed to load stores")));
    EXPECT_EQ(version(), 2);
    // Zero shows that the ALTER that had succeeded was taken back with the rest; checking the
    // version alone would miss a half-applied step.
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
    // The returned text is not needed: failureDetails itself checks that the open fails with
    // storeLoadFailed. The version check after it shows that a refusal does not upgrade on the
    // side.
    failureDetails([&] { factory(false).makeContainer(); });
    EXPECT_EQ(version(), 1);
}

TEST_F(SchemaTest, NewerStoreIsRefusedAndLeftByteForByte)
{
    auto appFactory = storeFactory(directory);
    const QString appStore = appFactory.storeURL();
    openStore(appFactory);
    // The store is first made properly and then marked with a version far above the model's, so
    // the version is what the refusal must rest on. The extra table stands for content this model
    // knows nothing about.
    rawExec(appStore, QStringLiteral("PRAGMA user_version = 99"));
    rawExec(appStore, QStringLiteral("CREATE TABLE \"FromTheFuture\" (\"x\" TEXT)"));
    // Taken after the raw connections have closed, so the changes above are part of the bytes
    // compared.
    const QByteArray before = fileBytes(appStore);

    try {
        appFactory.makeContainer();
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::storeLoadFailed);
        // The kind alone is shared with damaged files; the underlying error is what tells the user
        // that the store is too new.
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
    // Three ways to be the wrong file: bytes that are no SQLite database, a valid database with
    // none of the model's tables, and a real store that carries the current version but lacks one
    // table. The last shows that a matching user_version is not enough to be accepted.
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
        // Each case starts without the file of the one before. The folder is made by hand because
        // writeFile and a raw connection do not create it, and the first case runs before any
        // store has been opened there.
        QFile::remove(appStore);
        QDir().mkpath(directory);
        c.make();
        // The snapshot comes after the case is shaped and before the open, so a difference can
        // come from the refused open alone.
        const QByteArray before = fileBytes(appStore);
        failureDetails([&] { appFactory.makeContainer(); });
        EXPECT_EQ(fileBytes(appStore), before);
    }
}

TEST_F(SchemaTest, ImportUpgradesAnOlderStoreAndLeavesTheSourceOld)
{
    makeVersion1StoreWithANote();
    useModel(2);
    // Same model and file name in another folder, so the import has a target of its own and the
    // source can be checked separately afterwards.
    StoreContainerFactory other(
        modelName, QStringLiteral("notes"), path(QStringLiteral("other")), true, false);
    other.importStore(storePath);
    EXPECT_EQ(rawScalar(other.storeURL(), QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_EQ(rawScalar(other.storeURL(), QStringLiteral("SELECT \"text\" FROM \"Note\"")).toString(),
        QStringLiteral("hello"));
    // The target is at 2 while the source stays at 1: the upgrade ran on the copy.
    EXPECT_EQ(version(), 1);
}

TEST_F(SchemaTest, AStoreWithoutTheSessionIndexesGainsThemAndKeepsItsSessions)
{
    auto appFactory = storeFactory(directory);
    const QString appStore = appFactory.storeURL();
    openStore(appFactory);
    // The first released schema: the same tables, no indexes.
    dropDayTotals(appStore);
    rawExec(appStore, QStringLiteral("DROP INDEX \"SessionByStart\""));
    rawExec(appStore, QStringLiteral("DROP INDEX \"SessionByEnd\""));
    // The version has to be wound back together with the objects. Left at 3, the next open would
    // have no steps to run and would not bring the indexes back.
    rawExec(appStore, QStringLiteral("PRAGMA user_version = 1"));
    // Written between the downgrade and the next open, so this session has to live through both
    // later steps.
    rawExec(appStore,
        QStringLiteral(
            "INSERT INTO \"Session\" (\"id\", \"startTime\", \"endTime\") VALUES ('s1', 1000, 2000)"));

    openStore(appFactory);

    EXPECT_EQ(rawScalar(appStore, QStringLiteral("PRAGMA user_version")).toInt(), 3);
    EXPECT_EQ(rawScalar(appStore, QStringLiteral("SELECT \"id\" FROM \"Session\"")).toString(), u"s1");
    // The reads made at every start are served in index order, with no sorting of the table.
    struct Read
    {
        const char* name;
        QString sql;
        QString index;
    };
    // Each read names the index that must serve it. In the second, endTime is pinned to null, so
    // SessionByEnd has to deliver those rows already in startTime order for the sort to be
    // unnecessary.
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
        // EXPLAIN QUERY PLAN gives four columns per step, and the readable text is the last, hence
        // index 3. The steps are joined so that one search covers the whole plan.
        for (const QVariantList& row :
            connection.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + read.sql, {}, 4))
            plan += row.at(3).toString() + u'\n';
        EXPECT_TRUE(plan.contains(read.index)) << plan.toStdString();
        // SQLite reports a TEMP B-TREE when it has to sort rows itself. Naming the index is not
        // enough, since an index can be used for the filter and the result still be sorted.
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
    }
}

TEST_F(SchemaTest, DayTotalsAreMadeFromTheSessionsOfAnOlderStoreAndFollowEveryLaterChange)
{
    auto appFactory = storeFactory(directory);
    const QString appStore = appFactory.storeURL();
    openStore(appFactory);
    dropDayTotals(appStore);
    // With the table gone and the version at 2, the next open runs the step that creates the
    // totals and must fill them from the sessions inserted below.
    rawExec(appStore, QStringLiteral("PRAGMA user_version = 2"));
    constexpr qint64 day = 86400000;
    constexpr qint64 hour = 3600000;
    constexpr qint64 minute = 60000;
    // A whole multiple of a day in milliseconds, so startTime / 86400000 gives exactly 20000 for
    // this day and the hours added below cannot spill into a neighbouring one.
    const qint64 day0 = 20000 * day;
    // id, start, end (0: running), block type, discarded, apps, websites (empty: none)
    struct Row
    {
        const char* id;
        qint64 start;
        qint64 end;
        const char* blockType;
        int discarded;
        const char* apps;
        const char* websites;
    };
    // s1 and s2 share day, apps and websites and fall together: 30 min 59 s counts as 30, plus 10,
    // gives 40. s3 differs by its website and stands apart. s5 is running, s6 is of type allow and
    // s7 is discarded, so none of them counts. s8 lasts 30 seconds: 0 minutes, yet one session.
    const Row rows[] = {
        { "s1", day0 + hour, day0 + hour + 30 * minute + 59000, "block", 0, "A", "" },
        { "s2", day0 + 2 * hour, day0 + 2 * hour + 10 * minute, "block", 0, "A", "" },
        { "s3", day0 + 3 * hour, day0 + 3 * hour + 5 * minute, "block", 0, "A", "x" },
        { "s4", day0 + day + hour, day0 + day + hour + 20 * minute, "block", 0, "B", "" },
        { "s5", day0 + day + 2 * hour, 0, "block", 0, "B", "" },
        { "s6", day0 + day + 3 * hour, day0 + day + 4 * hour, "allow", 0, "B", "" },
        { "s7", day0 + 2 * day, day0 + 2 * day + hour, "block", 1, "A", "" },
        { "s8", day0 + 2 * day, day0 + 2 * day + 30000, "block", 0, "A", "" },
    };
    {
        StoreConnection connection(appStore);
        for (const Row& row : rows) {
            // An end of 0 and an empty website text are turned into null, because the totals tell
            // a running session and a session without websites by null, not by a zero or an empty
            // string.
            connection.exec(
                QStringLiteral("INSERT INTO \"Session\" (\"id\", \"groupId\", \"startTime\", \"endTime\", "
                               "\"blockType\", \"isDiscarded\", \"appsJSON\", \"websitesJSON\") "
                               "VALUES (?, 'g', ?, ?, ?, ?, ?, ?)"),
                { QString::fromLatin1(row.id), row.start, row.end ? QVariant(row.end) : QVariant(),
                    QString::fromLatin1(row.blockType), row.discarded, QByteArray(row.apps),
                    *row.websites ? QVariant(QString::fromLatin1(row.websites)) : QVariant() });
        }
    }

    openStore(appFactory);
    ASSERT_EQ(rawScalar(appStore, QStringLiteral("PRAGMA user_version")).toInt(), 3);

    StoreConnection connection(appStore);
    // Keys are given out by the database, so the expected first session of a total is looked up by
    // id.
    const auto pkOf = [&](const char* id) {
        return connection
            .scalar(QStringLiteral("SELECT \"pk\" FROM \"Session\" WHERE \"id\" = '%1'")
                        .arg(QString::fromLatin1(id)))
            .toLongLong();
    };
    // day, apps, websites, minutes, sessions, first session
    const auto describe = [&](const QVariantList& row) {
        // Rows become text so that a mismatch can be read in the failure message. The day is
        // printed relative to day0, 20001 as day 1, and null websites get words of their own so
        // they are not mistaken for an empty text.
        return QStringLiteral("day %1, %2, %3: %4 min, %5 sessions, first %6")
            .arg(row[0].toLongLong() - day0 / day)
            .arg(QString::fromUtf8(row[1].toByteArray()),
                row[2].isNull() ? QStringLiteral("no websites") : row[2].toString())
            .arg(row[3].toLongLong())
            .arg(row[4].toLongLong())
            .arg(row[5].toLongLong())
            .toStdString();
    };
    const auto totals = [&] {
        std::vector<std::string> found;
        // The order by day and then first key is fixed, as the results are compared as lists.
        // takenAnew sorts by the same two values.
        for (const QVariantList& row : connection.rows(
                 QStringLiteral("SELECT \"day\", \"appsJSON\", \"websitesJSON\", \"minutes\", \"sessions\", "
                                "\"firstPk\" FROM \"SessionDayTotal\" ORDER BY \"day\", \"firstPk\""),
                 {}, 6)) {
            found.push_back(describe(row));
        }
        return found;
    };
    // Expected rows pass through the same describe as the stored ones, so both sides are formatted
    // alike.
    const auto total = [&](qint64 dayIndex, const char* apps, QVariant websites, qint64 minutes,
                           qint64 sessions, qint64 first) {
        return describe({ day0 / day + dayIndex, QByteArray(apps), websites, minutes, sessions, first });
    };
    EXPECT_EQ(totals(),
        (std::vector<std::string> { total(0, "A", QVariant(), 40, 2, pkOf("s1")),
            total(0, "A", QStringLiteral("x"), 5, 1, pkOf("s3")),
            total(1, "B", QVariant(), 20, 1, pkOf("s4")), total(2, "A", QVariant(), 0, 1, pkOf("s8")) }));

    // Each change of a session moves the totals exactly as taking them anew from the sessions would.
    const auto takenAnew = [&] {
        // Recomputes the totals straight from Session, as the reference for the triggers. The
        // division is done per session before the sum: two sessions of 59 seconds give 0 minutes,
        // not 1.
        std::vector<std::string> found;
        for (const QVariantList& row : connection.rows(
                 QStringLiteral(
                     "SELECT \"startTime\" / 86400000, \"appsJSON\", \"websitesJSON\", "
                     "sum((\"endTime\" - \"startTime\") / 60000), count(*), min(\"pk\") FROM \"Session\" "
                     "WHERE \"endTime\" IS NOT NULL AND \"isDiscarded\" = 0 AND \"blockType\" = 'block' "
                     "GROUP BY 1, 2, 3 ORDER BY 1, 6"),
                 {}, 6)) {
            found.push_back(describe(row));
        }
        return found;
    };
    // The changes build on one another, so their order matters. Ending s5 lifts day 1 for B from
    // 20 to 110 minutes; discarding s1 drops day 0 for A from 40 to 10 and makes s2 its first
    // session; moving s2 a day on then empties that total. The insert near the end meets the
    // existing s5, so it becomes an update of its apps alone.
    const QString changes[] = {
        QStringLiteral("UPDATE \"Session\" SET \"endTime\" = \"startTime\" + 90 * 60000 WHERE \"id\" = 's5'"),
        QStringLiteral("UPDATE \"Session\" SET \"isDiscarded\" = 1 WHERE \"id\" = 's1'"),
        QStringLiteral("UPDATE \"Session\" SET \"startTime\" = \"startTime\" + 86400000, \"endTime\" = "
                       "\"endTime\" + 86400000 WHERE \"id\" = 's2'"),
        QStringLiteral("UPDATE \"Session\" SET \"blockType\" = 'block' WHERE \"id\" = 's6'"),
        QStringLiteral("UPDATE \"Session\" SET \"websitesJSON\" = 'x' WHERE \"id\" = 's4'"),
        QStringLiteral("DELETE FROM \"Session\" WHERE \"id\" = 's3'"),
        QStringLiteral(
            "INSERT INTO \"Session\" (\"id\", \"groupId\", \"startTime\", \"endTime\", \"blockType\", "
            "\"appsJSON\") VALUES ('s5', 'g', %1, %2, 'block', 'C') ON CONFLICT (\"id\") DO UPDATE SET "
            "\"appsJSON\" = excluded.\"appsJSON\"")
            .arg(day0 + day + 2 * hour)
            .arg(day0 + day + 3 * hour),
        QStringLiteral("DELETE FROM \"Session\""),
    };
    for (const QString& change : changes) {
        SCOPED_TRACE(change.toStdString());
        connection.exec(change);
        // Compared after every change, so a trigger that errs is caught at the statement that
        // caused it and cannot be hidden by a later one.
        EXPECT_EQ(totals(), takenAnew());
    }
    // A total whose last session goes must lose its row, not stay behind with zero sessions.
    EXPECT_TRUE(totals().empty());
}
