/*
 * Builds REST requests for table reads, table writes and procedure calls, sends them and turns the
 * replies into a PostgrestResponse or an exception. The builder methods only record state;
 * request() derives the method, query, headers and body from its final form, so select() may come
 * before or after the write it belongs to. execute() hands that request to runRest(), which both
 * builders share and which throws on a status outside 200 to 299.
 */
#include "BackendClient/PostgrestQuery.h"

#include "BackendClient/BackendClient.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tarnwick::backend {
namespace {

// Only arrays and objects keep their content here; toObject() makes an empty object of any other
// value, which is written as {}.
QByteArray compactJson(const QJsonValue& value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QString countText(CountOption option)
{
    switch (option) {
    case CountOption::exact:
        return QStringLiteral("count=exact");
    case CountOption::planned:
        return QStringLiteral("count=planned");
    case CountOption::estimated:
        return QStringLiteral("count=estimated");
    }
    return {};
}

// "0-24/25" or "*/0": the total after the slash; "*" means the server did not count.
std::optional<qint64> countFromContentRange(const QByteArray& contentRange)
{
    // In "0-24/25" the slash is at index 4, so the text from index 5 gives 25. An absent header
    // arrives empty, has no slash and gives no count.
    const int slash = contentRange.lastIndexOf('/');
    if (slash < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 total = contentRange.mid(slash + 1).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(total) : std::nullopt;
}

[[noreturn]] void throwRestError(const HttpResponse& response)
{
    // A body that can be read as a PostgREST error record gives the more specific exception;
    // otherwise the raw status and body are kept in an HttpError.
    if (auto record = PostgrestError::fromReply(response.status, response.body))
        throw *record;
    throw HttpError(response.status, response.body);
}

QCoro::Task<PostgrestResponse> runRest(BackendClient* client, HttpRequest request, bool wantsCount)
{
    const HttpResponse response = co_await client->send(std::move(request));
    if (!response.isSuccess())
        throwRestError(response);
    PostgrestResponse result;
    result.status = response.status;
    result.body = response.body;
    if (wantsCount)
        result.count = countFromContentRange(response.header("Content-Range"));
    co_return result;
}

QString keyFor(const QString& referencedTable, const char* name)
{
    const QString key = QString::fromLatin1(name);
    return referencedTable.isEmpty() ? key : referencedTable + u'.' + key;
}

} // namespace

QJsonValue PostgrestResponse::json() const
{
    // Empty text is not valid JSON, so it must be caught before the parser, which would turn a
    // successful reply without content into a decoding error.
    if (body.trimmed().isEmpty())
        return QJsonValue::Null;
    QString reason;
    std::optional<QJsonValue> value = parseJsonValue(body, &reason);
    if (!value)
        throw AppDecodingError::invalidProperty(QStringLiteral("PostgrestResponse"), QStringLiteral("body"),
            QStringLiteral("not JSON: ") + reason);
    return *value;
}

QString cleanSelectList(const QString& columns)
{
    QString cleaned;
    cleaned.reserve(columns.size());
    bool quoted = false;
    for (const QChar c : columns) {
        // The quote itself is kept and flips the state, so id, "full name" becomes id,"full name".
        // A doubled quote inside a name flips it twice and changes nothing; after an unclosed
        // quote all white space stays.
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c.isSpace())
            continue;
        cleaned += c;
    }
    return cleaned;
}

QueryBuilder::QueryBuilder(BackendClient* client, QString table)
    : m_client(client)
    , m_table(std::move(table))
{ }

QueryBuilder& QueryBuilder::select(const QString& columns, SelectOptions options)
{
    // Columns and options are replaced together, so a second select() without options also drops a
    // count asked for by the first.
    m_select = cleanSelectList(columns);
    m_selectOptions = options;
    return *this;
}

QueryBuilder& QueryBuilder::insert(const QJsonValue& values)
{
    // The write methods share m_write and m_body, so the last one called decides what is sent.
    m_write = Write::insert;
    m_body = values;
    return *this;
}

QueryBuilder& QueryBuilder::update(const QJsonObject& values)
{
    m_write = Write::update;
    m_body = values;
    return *this;
}

QueryBuilder& QueryBuilder::upsert(const QJsonValue& values, const QString& onConflict)
{
    m_write = Write::upsert;
    m_body = values;
    m_onConflict = onConflict;
    return *this;
}

QueryBuilder& QueryBuilder::remove()
{
    m_write = Write::remove;
    m_body = QJsonValue();
    return *this;
}

QueryBuilder& QueryBuilder::eq(const QString& column, const QString& value)
{
    // The operator is part of the query value: eq("id", 7) ends up as the item id with the value
    // eq.7. Items are appended, not replaced, so two filters on one column are both sent and a row
    // must satisfy both.
    m_filters.append({ column, QStringLiteral("eq.") + value });
    return *this;
}

QueryBuilder& QueryBuilder::eq(const QString& column, const QUuid& value)
{
    return eq(column, uuidString(value));
}

QueryBuilder& QueryBuilder::eq(const QString& column, qint64 value)
{
    return eq(column, QString::number(value));
}

QueryBuilder& QueryBuilder::eq(const QString& column, bool value)
{
    return eq(column, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QueryBuilder& QueryBuilder::neq(const QString& column, const QString& value)
{
    m_filters.append({ column, QStringLiteral("neq.") + value });
    return *this;
}

QueryBuilder& QueryBuilder::match(const QueryItems& columnValues)
{
    for (const auto& [column, value] : columnValues)
        eq(column, value);
    return *this;
}

QueryBuilder& QueryBuilder::order(const QString& column, const OrderOptions& options)
{
    // The place of nulls is always spelled out, because PostgreSQL by default puts them first in a
    // descending sort, while here they come last unless asked for.
    const QString term = column + (options.ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"))
        + (options.nullsFirst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast"));
    const QString key = keyFor(options.referencedTable, "order");
    // Terms for the same resource share one item, in call order, which is the sort priority.
    // Ordering by a and then by b descending gives a.asc.nullslast,b.desc.nullslast.
    for (auto& existing : m_orders) {
        if (existing.first == key) {
            existing.second += u',' + term;
            return *this;
        }
    }
    m_orders.append({ key, term });
    return *this;
}

QueryBuilder& QueryBuilder::limit(int count, const QString& referencedTable)
{
    const QString key = keyFor(referencedTable, "limit");
    // One limit per resource: limit(10) followed by limit(5) sends 5, while a limit on an embedded
    // resource has its own key and stays.
    m_limits.removeIf([&key](const auto& item) { return item.first == key; });
    m_limits.append({ key, QString::number(count) });
    return *this;
}

QueryBuilder& QueryBuilder::single()
{
    m_single = true;
    return *this;
}

HttpRequest QueryBuilder::request() const
{
    HttpRequest request;
    request.path = QStringLiteral("/rest/v1/") + encodePathSegment(m_table);
    QStringList prefer;
    switch (m_write) {
    case Write::none:
        request.method = m_selectOptions.head ? "HEAD" : "GET";
        request.query.append({ QStringLiteral("select"), m_select.value_or(QStringLiteral("*")) });
        break;
    case Write::insert:
    case Write::upsert:
        request.method = "POST";
        if (m_write == Write::upsert) {
            request.query.append({ QStringLiteral("on_conflict"), m_onConflict });
            prefer << QStringLiteral("resolution=merge-duplicates");
        }
        // Without a select() the server is told to leave the rows out, so the reply to a plain
        // insert has no rows to decode.
        if (m_select) {
            request.query.append({ QStringLiteral("select"), *m_select });
            prefer << QStringLiteral("return=representation");
        } else {
            prefer << QStringLiteral("return=minimal");
        }
        break;
    case Write::update:
    case Write::remove:
        request.method = m_write == Write::update ? "PATCH" : "DELETE";
        if (m_select)
            request.query.append({ QStringLiteral("select"), *m_select });
        // Asked for even without a select(), so the changed or deleted rows come back in any case.
        prefer << QStringLiteral("return=representation");
        break;
    }
    if (m_selectOptions.count)
        prefer << countText(*m_selectOptions.count);
    request.query.append(m_filters);
    request.query.append(m_orders);
    request.query.append(m_limits);

    request.headers.emplaceBack(
        "Accept", m_single ? "application/vnd.pgrst.object+json" : "application/json");
    // All preferences go into one header. An upsert with a select() and an exact count sends
    // resolution=merge-duplicates,return=representation,count=exact.
    if (!prefer.isEmpty())
        request.headers.emplaceBack("Prefer", prefer.join(u',').toUtf8());
    if (m_write == Write::insert || m_write == Write::update || m_write == Write::upsert) {
        request.headers.emplaceBack("Content-Type", "application/json");
        request.body = compactJson(m_body);
    }
    return request;
}

QCoro::Task<PostgrestResponse> QueryBuilder::execute() const
{
    // This is no coroutine itself: the request is complete before runRest() takes it by value, so
    // the builder may be gone while the task is pending. The client is held by pointer and must
    // outlive the task.
    return runRest(m_client, request(), m_selectOptions.count.has_value());
}

RpcCall::RpcCall(BackendClient* client, QString function, const QJsonObject& params)
    : RpcCall(client, std::move(function), QJsonDocument(params).toJson(QJsonDocument::Compact))
{ }

RpcCall::RpcCall(BackendClient* client, QString function, QByteArray paramsJson)
    : m_client(client)
    , m_function(std::move(function))
    , m_params(std::move(paramsJson))
{ }

RpcCall& RpcCall::count(CountOption option)
{
    m_count = option;
    return *this;
}

HttpRequest RpcCall::request() const
{
    HttpRequest request;
    request.method = "POST";
    // The name is encoded as a single segment, so a slash in it cannot reach another path.
    request.path = QStringLiteral("/rest/v1/rpc/") + encodePathSegment(m_function);
    request.headers.emplaceBack("Accept", "application/json");
    request.headers.emplaceBack("Content-Type", "application/json");
    if (m_count)
        request.headers.emplaceBack("Prefer", countText(*m_count).toUtf8());
    // The text goes out exactly as stored and is not checked here, so a caller who passes raw
    // bytes must supply valid JSON.
    request.body = m_params;
    return request;
}

QCoro::Task<PostgrestResponse> RpcCall::execute() const
{
    return runRest(m_client, request(), m_count.has_value());
}

} // namespace tarnwick::backend
