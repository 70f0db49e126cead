#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace tarnwick {

// One named QSqlDatabase connection to an SQLite file, closed and removed with the object. The
// connection belongs to the thread that opened it (here always the main thread).
class StoreConnection
{
public:
    // The name of an in-memory database, which lives as long as its connection.
    static QString inMemoryPath() { return QStringLiteral(":memory:"); }

    // Opens (and creates) the database at `filePath`; throws SqlError when the driver refuses.
    explicit StoreConnection(const QString& filePath);
    ~StoreConnection();

    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    bool isOpen() const { return m_db.isValid() && m_db.isOpen(); }
    const QString& filePath() const { return m_filePath; }
    const QString& connectionName() const { return m_name; }

    // Runs one statement with its values bound in order; throws SqlError. SQL text is always a
    // constant of the program: values never become part of it.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // Closes the connection and removes it from Qt's registry; further use throws.
    void close();

private:
    QString m_name;
    QString m_filePath;
    QSqlDatabase m_db;
};

} // namespace tarnwick
