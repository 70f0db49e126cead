/*
 * Wraps one Qt SQLite connection from opening to removal and turns driver errors into SqlError.
 * exec() is the base on which scalar() and rows() are built, and nextRow() separates the end of
 * the results from a failed step. An empty m_name marks the connection as closed.
 */
#include "TarnwickInfrastructure/Store/StoreConnection.h"

#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <QSqlError>
#include <QUrl>
#include <atomic>

namespace tarnwick {

namespace {

// Qt replaces an existing connection when a name is registered again, so each object takes a fresh
// number. The atomic counter keeps numbers distinct across threads.
QString nextConnectionName()
{
    static std::atomic<quint64> counter { 0 };
    return QStringLiteral("tarnwick-store-") + QString::number(++counter);
}

} // namespace

StoreConnection::StoreConnection(const QString& filePath, Access access)
    : m_name(nextConnectionName())
    , m_filePath(filePath)
    , m_access(access)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    if (!m_db.isValid()) {
        // The error is copied before m_db is reset, and cleanup is done by hand because a
        // destructor does not run when its constructor throws.
        const SqlError error(m_db.lastError());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw error;
    }
    switch (access) {
    case Access::readWrite:
        m_db.setDatabaseName(filePath);
        break;
    case Access::readOnly:
        m_db.setDatabaseName(filePath);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        break;
    case Access::immutable: {
        // A URI names the file, so its reserved characters are escaped.
        const QUrl url = QUrl::fromLocalFile(filePath);
        // Escaping turns a "?" in a file name into %3F, so it cannot be mistaken for the start of
        // the immutable option.
        m_db.setDatabaseName(QStringLiteral("file:") + QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme))
            + QStringLiteral("?immutable=1"));
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        break;
    }
    }
    if (!m_db.open()) {
        // Read the error first: close() resets m_db and the error would go with it.
        const SqlError error(m_db.lastError());
        close();
        throw error;
    }
}

StoreConnection::~StoreConnection()
{
    close();
}

void StoreConnection::close()
{
    // Makes a second call harmless, as when the destructor follows an explicit close().
    if (m_name.isEmpty())
        return;
    if (m_db.isValid())
        m_db.close();
    // The handle must be released before the connection can be removed without a warning.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

QSqlQuery StoreConnection::exec(const QString& sql, const QVariantList& values)
{
    if (!isOpen())
        throw SqlError(QStringLiteral("The store is closed"));
    QSqlQuery query(m_db);
    // Forward-only queries spare Qt from caching rows, but callers can only step ahead. The
    // returned query stands before its first row, so nextRow() must come before value().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw SqlError(query.lastError());
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (!query.exec())
        throw SqlError(query.lastError());
    return query;
}

QVariant StoreConnection::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = exec(sql, values);
    if (!nextRow(query))
        return {};
    return query.value(0);
}

// A failure part-way throws away the rows already gathered. A columnCount beyond the statement's
// columns fills the rest with invalid values.
std::vector<QVariantList> StoreConnection::rows(
    const QString& sql, const QVariantList& values, int columnCount)
{
    std::vector<QVariantList> rows;
    QSqlQuery query = exec(sql, values);
    while (nextRow(query)) {
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row << query.value(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool StoreConnection::nextRow(QSqlQuery& query)
{
    if (query.next())
        return true;
    if (query.lastError().isValid())
        throw SqlError(query.lastError());
    return false;
}

} // namespace tarnwick
