/*
 * Defines the schemas of the application's store and its cache, and brings an opened database up
 * to the one it should have. A model joins ordered migration steps, whose SQL creates the schema,
 * with a list of tables and columns that must exist afterwards. load finds a model by name in a
 * registry shared by the whole process, and prepare compares the database's user_version with the
 * model's version, runs the missing steps in one transaction and then checks the tables. The
 * longest SQL here keeps SessionDayTotal, a table of sums that triggers update whenever Session
 * changes.
 */
#include "TarnwickInfrastructure/Store/StoreModel.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/AppMetadataStoreEntity.h"
#include "TarnwickInfrastructure/Store/BerryBushStoreEntity.h"
#include "TarnwickInfrastructure/Store/ScheduleStoreEntity.h"
#include "TarnwickInfrastructure/Store/SessionStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreConnection.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/TimeLimitsStoreEntity.h"

#include <QSet>
#include <QSqlQuery>
#include <map>

namespace tarnwick {

QString appStoreModelName()
{
    return QStringLiteral("Tarnwick_Mac");
}

QString appCacheModelName()
{
    return QStringLiteral("AppCache");
}

namespace {

// Whether a Session row (named by `row`: NEW, OLD or an alias) counts towards the blocked totals: an
// ended, kept block-list session with its lists.
QString countsTowardsTotals(const QString& row)
{
    // The triggers, the first fill and the lookup of the first session share this one condition.
    // If they differed, a session could be added but not taken out again, and the totals would
    // drift. "websitesJSON" is not tested, so a session without a website list still counts.
    return QStringLiteral(
        "%1.\"endTime\" IS NOT NULL AND %1.\"startTime\" IS NOT NULL AND %1.\"isDiscarded\" IS 0 "
        "AND %1.\"blockType\" = 'block' AND %1.\"id\" IS NOT NULL AND %1.\"groupId\" IS NOT NULL "
        "AND %1.\"appsJSON\" IS NOT NULL")
        .arg(row);
}

// Whole minutes, truncated per session.
QString minutesOf(const QString& row)
{
    // Times are in milliseconds: 150000 gives 2 minutes, 59999 gives 0, and an end before the
    // start also gives 0. Because each session is truncated by itself, two of 90 seconds add up to
    // 2 minutes, not 3.
    return QStringLiteral("(CASE WHEN %1.\"endTime\" - %1.\"startTime\" >= 60000 "
                          "THEN (%1.\"endTime\" - %1.\"startTime\") / 60000 ELSE 0 END)")
        .arg(row);
}

QString dayTotalOf(const QString& row)
{
    // Integer division numbers the days from the epoch: 172799999 falls in day 1 and 172800000 in
    // day 2. IS is used for "websitesJSON" because `=` never matches two nulls, and such sessions
    // would then not find their total.
    return QStringLiteral("\"day\" = %1.\"startTime\" / 86400000 AND \"appsJSON\" = %1.\"appsJSON\" "
                          "AND \"websitesJSON\" IS %1.\"websitesJSON\"")
        .arg(row);
}

// Makes sure the total's row exists, with zeros, and then adds to it, so a first and a later
// session take the same path. A first session of 25 minutes with pk 7 inserts 0, 0, 7 and updates
// that to 25, 1, 7; another of 35 minutes with pk 5 makes it 60, 2, 5.
QString addToDayTotal(const QString& row)
{
    return QStringLiteral(
        "INSERT INTO \"SessionDayTotal\" (\"day\", \"appsJSON\", \"websitesJSON\", \"minutes\", "
        "\"sessions\", \"firstPk\") SELECT %1.\"startTime\" / 86400000, %1.\"appsJSON\", "
        "%1.\"websitesJSON\", 0, 0, %1.\"pk\" WHERE NOT EXISTS (SELECT 1 FROM \"SessionDayTotal\" "
        "WHERE %2); "
        "UPDATE \"SessionDayTotal\" SET \"minutes\" = \"minutes\" + %3, \"sessions\" = \"sessions\" + 1, "
        "\"firstPk\" = min(\"firstPk\", %1.\"pk\") WHERE %2;")
        .arg(row, dayTotalOf(row), minutesOf(row));
}

// The first session of the day and lists is looked up again only when the one taken out was it.
QString removeFromDayTotal(const QString& row)
{
    // The order matters. An emptied total is deleted before "firstPk" is looked up, because min()
    // over no rows is null and the column is NOT NULL. The triggers run after the change, so the
    // lookup no longer sees a deleted session, and sees an updated one with its new values. The
    // day is written as a range of "startTime" so that an index on that column can serve the
    // search.
    return QStringLiteral(
        "UPDATE \"SessionDayTotal\" SET \"minutes\" = \"minutes\" - %3, \"sessions\" = \"sessions\" - 1 "
        "WHERE %2; "
        "DELETE FROM \"SessionDayTotal\" WHERE %2 AND \"sessions\" <= 0; "
        "UPDATE \"SessionDayTotal\" SET \"firstPk\" = (SELECT min(s.\"pk\") FROM \"Session\" s WHERE %4 "
        "AND s.\"startTime\" >= \"SessionDayTotal\".\"day\" * 86400000 "
        "AND s.\"startTime\" < (\"SessionDayTotal\".\"day\" + 1) * 86400000 "
        "AND s.\"appsJSON\" = \"SessionDayTotal\".\"appsJSON\" "
        "AND s.\"websitesJSON\" IS \"SessionDayTotal\".\"websitesJSON\") "
        "WHERE %2 AND \"firstPk\" = %1.\"pk\";")
        .arg(row, dayTotalOf(row), minutesOf(row), countsTowardsTotals(QStringLiteral("s")));
}

// Per UTC day (startTime / 86400000) and pair of lists: the minutes and sessions of the ended
// block-list sessions, and the first session's row, kept by triggers on every change of Session.
QStringList sessionDayTotalsStatements()
{
    const QString newRow = QStringLiteral("NEW");
    const QString oldRow = QStringLiteral("OLD");
    // %1 is the trigger's name, %2 the event, %3 the condition and %4 the body. SQLite wants a
    // semicolon after each statement of a body, which is why the two texts used for it end with
    // one.
    const QString trigger
        = QStringLiteral("CREATE TRIGGER \"%1\" AFTER %2 ON \"Session\" WHEN %3 BEGIN %4 END");
    // The table comes before the triggers that write to it, and the last statement counts the
    // sessions already stored; later changes go through the triggers. An update has two triggers,
    // each with its own condition: ending a session meets only the NEW one, discarding a counted
    // session only the OLD one, and editing a counted session that still counts takes the old
    // values out and puts the new ones in. GROUP BY puts null website lists together, in line with
    // the IS comparison in dayTotalOf.
    return {
        QStringLiteral(
            "CREATE TABLE \"SessionDayTotal\" (\"day\" INTEGER NOT NULL, \"appsJSON\" BLOB NOT NULL, "
            "\"websitesJSON\" TEXT, \"minutes\" INTEGER NOT NULL, \"sessions\" INTEGER NOT NULL, "
            "\"firstPk\" INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX \"SessionDayTotalByDay\" ON \"SessionDayTotal\" (\"day\", \"appsJSON\", "
                       "\"websitesJSON\")"),
        trigger.arg(QStringLiteral("SessionDayTotalOnInsert"), QStringLiteral("INSERT"),
            countsTowardsTotals(newRow), addToDayTotal(newRow)),
        trigger.arg(QStringLiteral("SessionDayTotalOnDelete"), QStringLiteral("DELETE"),
            countsTowardsTotals(oldRow), removeFromDayTotal(oldRow)),
        trigger.arg(QStringLiteral("SessionDayTotalOnUpdateOld"), QStringLiteral("UPDATE"),
            countsTowardsTotals(oldRow), removeFromDayTotal(oldRow)),
        trigger.arg(QStringLiteral("SessionDayTotalOnUpdateNew"), QStringLiteral("UPDATE"),
            countsTowardsTotals(newRow), addToDayTotal(newRow)),
        QStringLiteral(
            "INSERT INTO \"SessionDayTotal\" (\"day\", \"appsJSON\", \"websitesJSON\", \"minutes\", "
            "\"sessions\", \"firstPk\") SELECT r.\"startTime\" / 86400000, r.\"appsJSON\", "
            "r.\"websitesJSON\", "
            "sum(%1), count(*), min(r.\"pk\") FROM \"Session\" r WHERE %2 "
            "GROUP BY r.\"startTime\" / 86400000, r.\"appsJSON\", r.\"websitesJSON\"")
            .arg(minutesOf(QStringLiteral("r")), countsTowardsTotals(QStringLiteral("r"))),
    };
}

// Schema history of the application's store. A released step never changes: a new attribute gets a
// new step.
StoreModel makeAppStoreModel()
{
    // Steps must stand in ascending order, because prepare runs them as listed. Columns for
    // Boolean and 32-bit attributes are NOT NULL DEFAULT 0, matching the attribute types that are
    // never null; the others may be null.
    std::vector<StoreModel::Migration> migrations {
        { 1,
            {
                QStringLiteral(
                    "CREATE TABLE \"AppGroup\" (\"pk\" INTEGER PRIMARY KEY, \"appsJSON\" BLOB, "
                    "\"blocksWebsites\" INTEGER NOT NULL DEFAULT 0, \"blockType\" TEXT, \"createdAt\" "
                    "INTEGER, "
                    "\"id\" TEXT UNIQUE, \"name\" TEXT, \"updatedAt\" INTEGER, \"websitesJSON\" TEXT)"),
                QStringLiteral(
                    "CREATE TABLE \"AppMetadata\" (\"pk\" INTEGER PRIMARY KEY, \"currentUserEmail\" TEXT, "
                    "\"currentUserId\" TEXT, \"id\" TEXT UNIQUE)"),
                QStringLiteral("CREATE TABLE \"BerryBush\" (\"pk\" INTEGER PRIMARY KEY, \"id\" TEXT UNIQUE, "
                               "\"stateJSON\" BLOB, \"updatedAt\" INTEGER)"),
                QStringLiteral(
                    "CREATE TABLE \"Schedule\" (\"pk\" INTEGER PRIMARY KEY, \"createdAt\" INTEGER, "
                    "\"durationMinutes\" INTEGER NOT NULL DEFAULT 0, \"groupId\" TEXT, \"id\" TEXT UNIQUE, "
                    "\"isActive\" INTEGER NOT NULL DEFAULT 0, \"lastStartedOccurrence\" INTEGER, "
                    "\"startMinute\" INTEGER NOT NULL DEFAULT 0, \"weekdaysJSON\" TEXT)"),
                QStringLiteral(
                    "CREATE TABLE \"Session\" (\"pk\" INTEGER PRIMARY KEY, \"allowedAppsJSON\" BLOB, "
                    "\"allowedWebsitesJSON\" TEXT, \"appsJSON\" BLOB, "
                    "\"blocksWebsites\" INTEGER NOT NULL DEFAULT 0, \"blockType\" TEXT, \"endTime\" INTEGER, "
                    "\"goalMinutes\" INTEGER, \"groupId\" TEXT, \"groupName\" TEXT, "
                    "\"historySynced\" INTEGER NOT NULL DEFAULT 0, \"id\" TEXT UNIQUE, "
                    "\"isDiscarded\" INTEGER NOT NULL DEFAULT 0, \"isStrict\" INTEGER NOT NULL DEFAULT 0, "
                    "\"knocks\" INTEGER NOT NULL DEFAULT 0, \"outcome\" TEXT, \"scheduleId\" TEXT, "
                    "\"startTime\" INTEGER, \"websitesJSON\" TEXT)"),
                QStringLiteral("CREATE TABLE \"TimeLimits\" (\"pk\" INTEGER PRIMARY KEY, \"id\" TEXT UNIQUE, "
                               "\"stateJSON\" BLOB, \"updatedAt\" INTEGER)"),
            } },
        // Start-up reads the running and the latest sessions, and the totals read a range of start
        // times: without these every read scans and sorts the whole table.
        { 2,
            {
                QStringLiteral("CREATE INDEX \"SessionByStart\" ON \"Session\" (\"startTime\")"),
                QStringLiteral("CREATE INDEX \"SessionByEnd\" ON \"Session\" (\"endTime\", \"startTime\")"),
            } },
        // The most-blocked totals of a long range read a row per day and list instead of every session.
        { 3, sessionDayTotalsStatements() },
    };
    // validateTables checks these tables only. SessionDayTotal is not among them, so its columns
    // are not compared when a store is opened.
    return StoreModel(appStoreModelName(), std::move(migrations),
        {
            StoreModel::tableOf<AppGroupStoreEntity>(),
            StoreModel::tableOf<AppMetadataStoreEntity>(),
            StoreModel::tableOf<BerryBushStoreEntity>(),
            StoreModel::tableOf<ScheduleStoreEntity>(),
            StoreModel::tableOf<SessionStoreEntity>(),
            StoreModel::tableOf<TimeLimitsStoreEntity>(),
        });
}

StoreModel makeAppCacheModel()
{
    // The UNIQUE pair allows one entry per name within a scope, while the same name may appear
    // again under another scope.
    std::vector<StoreModel::Migration> migrations {
        { 1,
            { QStringLiteral(
                "CREATE TABLE \"CacheEntry\" (\"pk\" INTEGER PRIMARY KEY, \"name\" TEXT NOT NULL, "
                "\"scope\" TEXT NOT NULL, \"storedAt\" INTEGER NOT NULL, \"payload\" BLOB NOT NULL, "
                "UNIQUE (\"name\", \"scope\"))") } },
    };
    // The columns are spelled out by hand here, so a change to the CREATE TABLE above has to be
    // repeated in this list.
    return StoreModel(appCacheModelName(), std::move(migrations),
        { { QStringLiteral("CacheEntry"),
            { QStringLiteral("name"), QStringLiteral("scope"), QStringLiteral("storedAt"),
                QStringLiteral("payload") } } });
}

std::map<QString, StoreModel>& registry()
{
    // Built on first use, and C++ lets only one thread do that. Later access takes no lock, so
    // registerModel must not run while another thread uses the registry.
    static std::map<QString, StoreModel> models = [] {
        std::map<QString, StoreModel> built;
        // Elements of an initializer list are const, so the loop copies each model and moves the
        // copy into the map.
        for (StoreModel model : { makeAppStoreModel(), makeAppCacheModel() })
            built.emplace(model.name(), std::move(model));
        return built;
    }();
    return models;
}

// Used while another exception is being handled: a failing ROLLBACK must not take the place of the
// error that prepare is about to rethrow.
void rollbackQuietly(StoreConnection& connection)
{
    try {
        connection.exec(QStringLiteral("ROLLBACK"));
    } catch (const SqlError&) {
        // No transaction left to roll back: SQLite ended it with the failing statement.
    }
}

} // namespace

StoreModel::StoreModel(QString name, std::vector<Migration> migrations, std::vector<Table> tables)
    : m_name(std::move(name))
    , m_migrations(std::move(migrations))
    , m_tables(std::move(tables))
{
    // The version is the highest step rather than the last one listed. The loop reads the member
    // because the parameter has already been moved from.
    for (const Migration& migration : m_migrations)
        m_version = std::max(m_version, migration.toVersion);
}

// The reference points into the registry. It stays valid while other models are added, but not
// once registerModel replaces the model of the same name.
const StoreModel& StoreModel::load(const QString& name)
{
    auto& models = registry();
    const auto found = models.find(name);
    if (found == models.end())
        throw PersistenceError::storeLoadFailed(
            nullptr, QStringLiteral("Failed to load the ") + name + QStringLiteral(" model"));
    return found->second;
}

void StoreModel::registerModel(StoreModel model)
{
    auto& models = registry();
    // The name is copied before the model is moved. The erase is needed because emplace would keep
    // an entry that already has this name.
    const QString name = model.name();
    models.erase(name);
    models.emplace(name, std::move(model));
}

// Four cases follow from the stored version: a higher one is refused, an equal one goes straight
// to the table check, a lower one is upgraded if `options.migrate` allows it, and 0 means either a
// new database or a foreign one. Nothing is written before these checks have passed. On failure it
// throws, and an upgrade that had begun is rolled back.
void StoreModel::prepare(StoreConnection& connection, const PrepareOptions& options) const
{
    // Reading the header first also refuses a file that is not a database before anything is written.
    const int found = connection.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (found > m_version) {
        throw StoreFormatError(QStringLiteral("The store was written by a newer version of the application "
                                              "(schema %1; this version reads up to %2)")
                                   .arg(found)
                                   .arg(m_version));
    }
    // SQLite reports 0 for a database whose version was never set, so the tables decide: none
    // means a new file that may be filled, any means it belongs to something else. SQLite's own
    // tables, such as sqlite_sequence, are not counted; the underscore is escaped because LIKE
    // takes it as a wildcard. A new store is created even when `options.migrate` is false.
    if (found == 0) {
        const int tables
            = connection
                  .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))
                  .toInt();
        if (tables > 0)
            throw StoreFormatError(
                QStringLiteral("The database is not a store of the ") + m_name + QStringLiteral(" model"));
        if (options.requireExistingStore)
            throw StoreFormatError(QStringLiteral("The file holds no store"));
    } else if (found < m_version && !options.migrate) {
        throw StoreFormatError(
            QStringLiteral("The store needs an upgrade from schema %1 to %2").arg(found).arg(m_version));
    }

    if (found < m_version) {
        // IMMEDIATE takes the write lock at the start, so no other connection can change the
        // version between the second read and the commit.
        connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // Another process may have upgraded the store since the version was read.
            const int current = connection.scalar(QStringLiteral("PRAGMA user_version")).toInt();
            if (current > m_version)
                throw StoreFormatError(
                    QStringLiteral("The store was written by a newer version of the application"));
            for (const Migration& migration : m_migrations) {
                // With a store at 2 and a model at 3, steps 1 and 2 are skipped and only step 3
                // runs. If another process has already reached 3, no step runs and the same
                // version is written again.
                if (migration.toVersion <= current)
                    continue;
                for (const QString& statement : migration.statements)
                    connection.exec(statement);
            }
            // PRAGMA takes no bound values; the version is a constant of this build.
            connection.exec(QStringLiteral("PRAGMA user_version = ") + QString::number(m_version));
            // user_version is part of the database file and commits together with the tables, so a
            // store never shows a version whose steps were only partly applied.
            connection.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            rollbackQuietly(connection);
            throw;
        }
    }
    // This also runs when no step was needed, which catches a store with the right version but the
    // wrong tables.
    validateTables(connection);
}

void StoreModel::validateTables(StoreConnection& connection) const
{
    // The function form of table_info accepts a bound table name and gives no rows for a missing
    // table, so an empty set means the table is absent. Extra columns are accepted; the check
    // stops at the first one missing.
    for (const Table& table : m_tables) {
        QSet<QString> present;
        for (const QVariantList& row :
            connection.rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), { table.name }, 1))
            present.insert(row.at(0).toString());
        if (present.isEmpty())
            throw StoreFormatError(QStringLiteral("The store has no table ") + table.name);
        for (const QString& column : table.columns) {
            if (!present.contains(column))
                throw StoreFormatError(QStringLiteral("The store's table ") + table.name
                    + QStringLiteral(" has no column ") + column);
        }
    }
}

} // namespace tarnwick
