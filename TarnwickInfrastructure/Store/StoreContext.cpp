/*
 * Builds the SQL for entity rows, queues changes and writes them as one transaction. The insert,
 * upsert and delete templates pass their statements to stage(), and save() takes the whole queue,
 * first swapping a read-only connection for a writable one if a reopen callback is set. Fetches go
 * straight to the connection and do not see queued changes. The write problem follows the outcome
 * of saves and tells the listener when it changes.
 */
#include "TarnwickInfrastructure/Store/StoreContext.h"

#include "TarnwickInfrastructure/Store/StoreErrors.h"

namespace tarnwick {

namespace {

// Entity and attribute names are constants of the program, never text from a record.
QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

QString quoted(const char* identifier)
{
    return quoted(QString::fromLatin1(identifier));
}

} // namespace

StoreContext::StoreContext(std::unique_ptr<StoreConnection> connection)
    : m_connection(std::move(connection))
{ }

StoreContext::~StoreContext() = default;

void StoreContext::throwUnknownAttribute(const char* entity, const QString& name)
{
    throw SqlError(QStringLiteral("The entity ") + QString::fromLatin1(entity)
        + QStringLiteral(" has no attribute ") + name);
}

QString StoreContext::condition(const QString& name, Test test)
{
    switch (test) {
    case Test::equal:
        // IS also matches when the bound value is null, where "=" would match no row.
        return quoted(name) + QStringLiteral(" IS ?");
    case Test::present:
        // Has no placeholder, so fetchFrom adds no value for this test.
        return quoted(name) + QStringLiteral(" IS NOT NULL");
    case Test::atLeast:
        return quoted(name) + QStringLiteral(" >= ?");
    }
    return {};
}

// Placeholders follow the column order, which must be the order of valuesOf(); both walk
// Entity::attributes(). For columns id and name, an upsert ends in ON CONFLICT ("id") DO UPDATE
// SET "name" = excluded."name". SQLite accepts this only if id has a unique constraint.
QString StoreContext::insertSql(const char* entity, const QStringList& columns, bool upsert)
{
    QStringList names;
    QStringList marks;
    QStringList updates;
    for (const QString& column : columns) {
        names << quoted(column);
        marks << QStringLiteral("?");
        if (column != QLatin1String("id"))
            updates << quoted(column) + QStringLiteral(" = excluded.") + quoted(column);
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoted(entity) + QStringLiteral(" (")
        + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
        + u')';
    if (upsert) {
        sql += QStringLiteral(" ON CONFLICT (\"id\") DO UPDATE SET ") + updates.join(QStringLiteral(", "));
    }
    return sql;
}

QString StoreContext::deleteSql(const char* entity, bool byId)
{
    QString sql = QStringLiteral("DELETE FROM ") + quoted(entity);
    if (byId)
        sql += QStringLiteral(" WHERE \"id\" = ?");
    return sql;
}

// Condition placeholders come before the limit's, matching the order in which fetchFrom appends
// values.
QString StoreContext::selectSql(const char* entity, const QStringList& columns, const QStringList& conditions,
    const std::optional<QString>& sortBy, bool ascending, bool withLimit)
{
    QStringList names;
    for (const QString& column : columns)
        names << quoted(column);
    QString sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + quoted(entity);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The same direction applies to the sort attribute and to pk, which settles ties, so a
    // descending fetch is the exact reverse of an ascending one.
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    if (sortBy)
        sql += QStringLiteral(" ORDER BY ") + quoted(*sortBy) + direction + QStringLiteral(", \"pk\"")
            + direction;
    else
        sql += QStringLiteral(" ORDER BY \"pk\"") + direction;
    if (withLimit)
        sql += QStringLiteral(" LIMIT ?");
    return sql;
}

// Nothing runs here, so a constraint violation shows up in save(), not at the insert.
void StoreContext::stage(QString sql, QVariantList values)
{
    if (!isOpen())
        throw SqlError(QStringLiteral("The store is closed"));
    m_pending.push_back({ std::move(sql), std::move(values) });
}

void StoreContext::setNotWritable(StoreWriteProblem problem, Reopen reopen)
{
    // Stored before the problem is announced, so a listener that reacts at once finds the callback
    // in place.
    m_reopen = std::move(reopen);
    setWriteProblem(problem);
}

void StoreContext::setWriteProblem(std::optional<StoreWriteProblem> problem)
{
    if (m_writeProblem == problem)
        return;
    // Assigned before the call, so the listener reads the new state.
    m_writeProblem = problem;
    if (m_writeProblemListener)
        m_writeProblemListener();
}

void StoreContext::tryReopenForWriting()
{
    if (!m_reopen || !isOpen())
        return;
    try {
        // Held in a local first: if opening throws, the read-only connection stays and fetches go
        // on working.
        std::unique_ptr<StoreConnection> writable = m_reopen();
        m_connection = std::move(writable);
        // Cleared after one success, so later saves keep this connection. The write problem stays
        // until a commit succeeds.
        m_reopen = {};
    } catch (...) {
        // The reason may have moved (rights given back onto a disk that is now full).
        setWriteProblem(storeWriteProblemOf(std::current_exception()).value_or(*m_writeProblem));
        throw PersistenceError::storeNotWritable(*m_writeProblem, std::current_exception());
    }
}

void StoreContext::save()
{
    // An empty save does not attempt a reopening and leaves the write problem as it is.
    if (m_pending.empty())
        return;
    // Taken out first: whatever happens below, these changes are written now or never.
    const std::vector<Statement> statements = std::exchange(m_pending, {});
    tryReopenForWriting();
    // Taken after the reopening, which may destroy the earlier connection; a reference fetched
    // sooner would dangle.
    StoreConnection& db = connection();
    try {
        // Takes the write lock up front, so a refusal comes before any change runs. A failure here
        // skips the rollback, as no transaction began.
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            for (const Statement& statement : statements)
                db.exec(statement.sql, statement.values);
            db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                // SQLite may roll back by itself, for example on a full disk, and then this
                // statement fails. Swallowing that keeps the original error for the rethrow.
                db.exec(QStringLiteral("ROLLBACK"));
            } catch (const SqlError&) {
                // SQLite already ended the transaction.
            }
            throw;
        }
    } catch (...) {
        const std::optional<StoreWriteProblem> problem = storeWriteProblemOf(std::current_exception());
        if (!problem)
            throw;
        setWriteProblem(problem);
        throw PersistenceError::storeNotWritable(*problem, std::current_exception());
    }
    // Only a committed transaction gets here, so a problem is cleared by proof of writing.
    setWriteProblem(std::nullopt);
}

void StoreContext::close()
{
    m_pending.clear();
    if (m_connection)
        m_connection->close();
}

QString StoreContext::filePath() const
{
    return m_connection ? m_connection->filePath() : QString();
}

StoreConnection& StoreContext::connection()
{
    // fetch() and save() both pass through this check, so after close() they throw instead of
    // using a closed database.
    if (!isOpen())
        throw SqlError(QStringLiteral("The store is closed"));
    return *m_connection;
}

} // namespace tarnwick
