#pragma once

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreConnection.h"
#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick {

// Which rows a fetch returns. Attribute names are checked against the entity; values are bound.
struct FetchRequest
{
    // Rows whose attribute equals the value (QUuid, QDateTime and bool are converted as stored).
    std::vector<std::pair<QString, QVariant>> equalTo;
    // Rows whose attribute holds a value.
    std::vector<QString> present;
    // Rows whose attribute is at least the value (dates compare by time).
    std::vector<std::pair<QString, QVariant>> atLeast;
    // Order by this attribute; without it rows come in the order they were first written.
    std::optional<QString> sortBy;
    bool ascending = true;
    std::optional<int> limit;
};

// The main-thread working context of a local store. Changes are collected and written together by
// save() in one transaction; fetches read what has been saved. A save that fails is rolled back and
// its changes are dropped, so they can never be written later by an unrelated save.
//
// A store whose disk or folder takes no writes still reads: its saves fail with
// PersistenceError::storeNotWritable naming why, and each later save tries again (through a writable
// connection opened anew when the store was opened read-only), so writing resumes once space or
// rights come back.
class StoreContext
{
public:
    // Opens the store for writing again; throws what the opening threw.
    using Reopen = std::function<std::unique_ptr<StoreConnection>()>;

    explicit StoreContext(std::unique_ptr<StoreConnection> connection);
    ~StoreContext();

    StoreContext(const StoreContext&) = delete;
    StoreContext& operator=(const StoreContext&) = delete;

    template <StoreEntity Entity> std::vector<Entity> fetch(const FetchRequest& request = {})
    {
        return fetchFrom<Entity>(connection(), request);
    }
    // The same fetch over any connection to the store (a read worker's), on that connection's thread.
    template <StoreEntity Entity>
    static std::vector<Entity> fetchFrom(StoreConnection& connection, const FetchRequest& request);

    template <StoreEntity Entity> std::optional<Entity> fetchById(const QUuid& id)
    {
        FetchRequest request;
        request.equalTo.emplace_back(QStringLiteral("id"), QVariant::fromValue(id));
        request.limit = 1;
        auto rows = fetch<Entity>(request);
        if (rows.empty())
            return std::nullopt;
        return std::move(rows.front());
    }

    // Adds a row.
    template <StoreEntity Entity> void insert(const Entity& entity)
    {
        stage(insertSql(Entity::entityName, columnNames<Entity>(), false), valuesOf(entity));
    }

    // Writes every attribute of the row with the entity's id, adding the row when there is none.
    template <StoreEntity Entity> void upsert(const Entity& entity)
    {
        stage(insertSql(Entity::entityName, columnNames<Entity>(), true), valuesOf(entity));
    }

    template <StoreEntity Entity> void deleteById(const QUuid& id)
    {
        stage(deleteSql(Entity::entityName, true), { storevalue::fromUuid(id) });
    }

    template <StoreEntity Entity> void deleteAll() { stage(deleteSql(Entity::entityName, false), {}); }

    bool hasChanges() const { return !m_pending.empty(); }
    // Writes the collected changes in one transaction. On failure the transaction is rolled back,
    // the changes are dropped and the database's error is thrown (PersistenceError::storeNotWritable
    // when the disk or folder takes no writes).
    void save();

    // Why saves fail now; absent while the store takes changes.
    std::optional<StoreWriteProblem> writeProblem() const { return m_writeProblem; }
    // Marks a store opened without writing; `reopen` is tried before each later save.
    void setNotWritable(StoreWriteProblem problem, Reopen reopen);
    // Called whenever writeProblem() changes.
    void setWriteProblemListener(std::function<void()> listener)
    {
        m_writeProblemListener = std::move(listener);
    }
    // Drops the collected changes.
    void rollback() { m_pending.clear(); }

    bool isOpen() const { return m_connection && m_connection->isOpen(); }
    // Closes the database; the context is unusable afterwards.
    void close();
    // The path the database was opened from (":memory:" for a store kept in memory).
    QString filePath() const;

    StoreConnection& connection();

private:
    struct Statement
    {
        QString sql;
        QVariantList values;
    };

    template <StoreEntity Entity> static QStringList columnNames()
    {
        QStringList names;
        for (const auto& attribute : Entity::attributes())
            names << QString::fromLatin1(attribute.name);
        return names;
    }

    template <StoreEntity Entity> static QVariantList valuesOf(const Entity& entity)
    {
        QVariantList values;
        for (const auto& attribute : Entity::attributes())
            values << attributeValue(entity, attribute);
        return values;
    }

    template <StoreEntity Entity> static const EntityAttribute<Entity>& attributeNamed(const QString& name)
    {
        for (const auto& attribute : Entity::attributes()) {
            if (name == QLatin1String(attribute.name))
                return attribute;
        }
        throwUnknownAttribute(Entity::entityName, name);
    }

    enum class Test
    {
        equal,
        present,
        atLeast
    };

    [[noreturn]] static void throwUnknownAttribute(const char* entity, const QString& name);
    // One WHERE condition on a checked attribute name.
    static QString condition(const QString& name, Test test);
    static QString insertSql(const char* entity, const QStringList& columns, bool upsert);
    static QString deleteSql(const char* entity, bool byId);
    static QString selectSql(const char* entity, const QStringList& columns, const QStringList& conditions,
        const std::optional<QString>& sortBy, bool ascending, bool withLimit);

    void stage(QString sql, QVariantList values);

    void setWriteProblem(std::optional<StoreWriteProblem> problem);
    // Replaces the connection the store was opened with when it could not be written (read-only, or
    // an empty store in memory) with a writable one, or throws storeNotWritable.
    void tryReopenForWriting();

    std::unique_ptr<StoreConnection> m_connection;
    std::vector<Statement> m_pending;
    std::optional<StoreWriteProblem> m_writeProblem;
    Reopen m_reopen;
    std::function<void()> m_writeProblemListener;
};

template <StoreEntity Entity>
std::vector<Entity> StoreContext::fetchFrom(StoreConnection& connection, const FetchRequest& request)
{
    QStringList filters;
    QVariantList values;
    for (const auto& [name, value] : request.equalTo) {
        const auto& attribute = attributeNamed<Entity>(name);
        filters << condition(name, Test::equal);
        values << storevalue::forColumn(attribute.type(), value);
    }
    for (const QString& name : request.present) {
        attributeNamed<Entity>(name);
        filters << condition(name, Test::present);
    }
    for (const auto& [name, value] : request.atLeast) {
        const auto& attribute = attributeNamed<Entity>(name);
        filters << condition(name, Test::atLeast);
        values << storevalue::forColumn(attribute.type(), value);
    }
    if (request.sortBy)
        attributeNamed<Entity>(*request.sortBy);
    if (request.limit)
        values << *request.limit;

    const QStringList columns = columnNames<Entity>();
    const auto rows = connection.rows(selectSql(Entity::entityName, columns, filters, request.sortBy,
                                          request.ascending, request.limit.has_value()),
        values, int(columns.size()));
    std::vector<Entity> entities;
    entities.reserve(rows.size());
    const auto attributes = Entity::attributes();
    for (const QVariantList& row : rows) {
        Entity entity {};
        for (size_t i = 0; i < attributes.size(); ++i)
            setAttributeValue(entity, attributes[i], row.at(qsizetype(i)));
        entities.push_back(std::move(entity));
    }
    return entities;
}

} // namespace tarnwick
