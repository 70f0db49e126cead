/*
 * Keeps cache records in SQLite and turns store failures into diagnostics, since a cache can be
 * lost without harm to its callers. The constructor makes up to two attempts to open the store;
 * afterwards m_connection is either ready or null. Reads treat a null connection as a miss, and
 * the three writing methods share change(), which reports and drops the write.
 */
#include "TarnwickInfrastructure/Store/StoreCacheStorage.h"

#include "TarnwickCore/DetailedError.h"
#include "TarnwickInfrastructure/Store/StoreConnection.h"
#include "TarnwickInfrastructure/Store/StoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreFiles.h"
#include "TarnwickInfrastructure/Store/StoreModel.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace tarnwick {

StoreCacheStorage::StoreCacheStorage(const QString& storeURL, bool inMemory)
{
    const QString path = inMemory ? StoreConnection::inMemoryPath() : storeURL;
    try {
        // m_connection is assigned only once open() has fully succeeded. If preparing the model
        // throws, the local connection is destroyed and closed during unwinding, before the file
        // is deleted below.
        m_connection = open(path);
        return;
    } catch (...) {
        writeCacheDiagnostic(describeError(std::current_exception()));
    }
    // An in-memory store has no file to remove, so its second attempt simply starts with a new
    // database.
    if (!inMemory)
        storefiles::removeQuietly(storeURL);
    try {
        m_connection = open(path);
    } catch (...) {
        writeCacheDiagnostic(describeError(std::current_exception()));
    }
}

StoreCacheStorage::~StoreCacheStorage() = default;

std::unique_ptr<StoreConnection> StoreCacheStorage::open(const QString& path) const
{
    const StoreModel& model = StoreModel::load(appCacheModelName());
    // The file must exist with private access before SQLite opens it; SQLite would otherwise
    // create it with default permissions.
    if (path != StoreConnection::inMemoryPath()) {
        // Cached records hold personal data (the signed-in account's address): this user only.
        storefiles::makePrivateFolder(QFileInfo(path).absolutePath());
        storefiles::createPrivateFile(path);
    }
    auto connection = std::make_unique<StoreConnection>(path);
    model.prepare(*connection, {});
    // A failure here also fails open() as a whole, which leads the constructor to delete the file
    // and start again.
    if (path != StoreConnection::inMemoryPath())
        connection->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    return connection;
}

bool StoreCacheStorage::hasStore() const
{
    return m_connection && m_connection->isOpen();
}

std::optional<CacheRecord> StoreCacheStorage::read(const QString& name, CacheScope scope)
{
    if (!hasStore())
        return std::nullopt;
    try {
        QSqlQuery query = m_connection->exec(
            QStringLiteral(
                "SELECT \"payload\", \"storedAt\" FROM \"CacheEntry\" WHERE \"name\" = ? AND \"scope\" = ? "
                "ORDER BY \"pk\" LIMIT 1"),
            { name, toString(scope) });
        if (!StoreConnection::nextRow(query))
            return std::nullopt;
        const std::optional<QByteArray> payload = storevalue::toBinary(query.value(0));
        const std::optional<QDateTime> storedAt = storevalue::toDate(query.value(1));
        // An absent payload, an unreadable time or an unusable time counts as a miss. The row
        // stays in place until a write or removal reaches it.
        if (!payload || !storedAt || !isUsableCacheTime(*storedAt))
            return std::nullopt;
        return CacheRecord(*payload, *storedAt);
    } catch (const SqlError& error) {
        writeCacheDiagnostic(error.description());
        return std::nullopt;
    }
}

// Only SqlError is absorbed here; other exceptions pass to the caller.
void StoreCacheStorage::change(const QString& sql, const QVariantList& values)
{
    if (!hasStore()) {
        writeCacheDiagnostic(QStringLiteral("The cache store could not be loaded; the change is dropped"));
        return;
    }
    try {
        // One statement is one transaction: a refused change leaves nothing behind.
        m_connection->exec(sql, values);
    } catch (const SqlError& error) {
        writeCacheDiagnostic(error.description());
    }
}

// Inserts or overwrites in one statement. Writing the same name and scope twice leaves one row
// with the second payload and time; "excluded" is SQLite's name for the row that was refused. The
// ON CONFLICT clause needs a unique index on exactly name and scope, or the statement is rejected.
void StoreCacheStorage::write(const CacheRecord& record, const QString& name, CacheScope scope)
{
    change(
        QStringLiteral(
            "INSERT INTO \"CacheEntry\" (\"name\", \"scope\", \"storedAt\", \"payload\") VALUES (?, ?, ?, ?) "
            "ON CONFLICT (\"name\", \"scope\") DO UPDATE SET \"storedAt\" = excluded.\"storedAt\", "
            "\"payload\" = excluded.\"payload\""),
        { name, toString(scope), storevalue::fromDate(record.storedAt()),
            storevalue::fromBinary(record.payload()) });
}

// Removing an entry that is not there matches no row and is not an error.
void StoreCacheStorage::remove(const QString& name, CacheScope scope)
{
    change(QStringLiteral("DELETE FROM \"CacheEntry\" WHERE \"name\" = ? AND \"scope\" = ?"),
        { name, toString(scope) });
}

// Entries of other scopes keep their rows, even under the same names.
void StoreCacheStorage::removeAll(CacheScope scope)
{
    change(QStringLiteral("DELETE FROM \"CacheEntry\" WHERE \"scope\" = ?"), { toString(scope) });
}

} // namespace tarnwick
