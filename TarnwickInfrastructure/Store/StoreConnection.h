#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace tarnwick {

// One named QSqlDatabase connection to an SQLite file, closed and removed with the object. The
// connection belongs to the thread that opened it (here always the main thread).
class StoreConnection
{
public:
    // The name of an in-memory database, which lives as long as its connection.
    static QString inMemoryPath() { return QStringLiteral(":memory:"); }

    enum class Access
    {
        readWrite,
        // Never writes, not even the companions of a write-ahead log that are already there.
        readOnly,
        // Reads the file alone, as if nothing could change it: for a folder where SQLite cannot
        // even keep its shared-memory file.
        immutable,
    };

    // Opens (and, for readWrite, creates) the database at `filePath`; throws SqlError when the
    // driver refuses.
    explicit StoreConnection(const QString& filePath, Access access = Access::readWrite);
    ~StoreConnection();

    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    bool isOpen() const { return m_db.isValid() && m_db.isOpen(); }
    Access access() const { return m_access; }
    const QString& filePath() const { return m_filePath; }
    const QString& connectionName() const { return m_name; }

    // Runs one statement with its values bound in order; throws SqlError. SQL text is always a
    // constant of the program: values never become part of it.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Every row of the statement, the first `columnCount` values of each. Throws SqlError when any
    // step fails, so a damaged page part-way through never passes for the end of the rows.
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values, int columnCount);

    // Moves `query` to its next row. False at the end; throws SqlError when the step failed (SQLite
    // reports a damaged page only as a failed step, which QSqlQuery::next() alone hides).
    static bool nextRow(QSqlQuery& query);

    // Closes the connection and removes it from Qt's registry; further use throws.
    void close();

private:
    QString m_name;
    QString m_filePath;
    Access m_access;
    QSqlDatabase m_db;
};

} // namespace tarnwick
