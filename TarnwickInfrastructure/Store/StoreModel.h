#pragma once

#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tarnwick {

class StoreConnection;

// The tables of a store and the steps that bring an older store up to date. The schema version is
// kept in the database's user_version; 0 means a database that holds no store yet.
class StoreModel
{
public:
    struct Table
    {
        QString name;
        QStringList columns;
    };
    // The statements that raise the schema to `toVersion`, run in the upgrade's one transaction.
    struct Migration
    {
        int toVersion;
        QStringList statements;
    };
    struct PrepareOptions
    {
        // Upgrade an older store; without it an older store is refused (a new one is still created).
        bool migrate = true;
        // Refuse a database that holds no store yet instead of creating one in it.
        bool requireExistingStore = false;
    };

    StoreModel(QString name, std::vector<Migration> migrations, std::vector<Table> tables);

    const QString& name() const { return m_name; }
    int version() const { return m_version; }
    const std::vector<Table>& tables() const { return m_tables; }

    // Brings the database of `connection` to this model: creates a new store, upgrades an older one
    // in one transaction, and refuses one that is newer, not a store of this model, or whose tables
    // do not match. Throws StoreFormatError or SqlError; a refused or failed upgrade leaves the
    // database as it was.
    void prepare(StoreConnection& connection, const PrepareOptions& options) const;

    // The model compiled into the program under `name`, read once and shared; throws
    // PersistenceError::storeLoadFailed when there is none.
    static const StoreModel& load(const QString& name);
    // Makes a model available to load(); a model of the same name is replaced. Main thread only.
    static void registerModel(StoreModel model);

    template <StoreEntity Entity> static Table tableOf()
    {
        Table table { QString::fromLatin1(Entity::entityName), {} };
        for (const auto& attribute : Entity::attributes())
            table.columns << QString::fromLatin1(attribute.name);
        return table;
    }

private:
    void validateTables(StoreConnection& connection) const;

    QString m_name;
    int m_version = 0;
    std::vector<Migration> m_migrations;
    std::vector<Table> m_tables;
};

// The application's local store model and the application cache's.
QString appStoreModelName();
QString appCacheModelName();

} // namespace tarnwick
