#pragma once

#include "BackendClient/HttpMessage.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QUuid>
#include <optional>

namespace tarnwick::backend {

class BackendClient;

// The reply of a table read or write or of a remote procedure.
struct PostgrestResponse
{
    int status = 0;
    QByteArray body;
    std::optional<qint64> count; // from a request that asked for a count

    // The body as JSON (any value, including a bare number); an empty body is null. A body that is not
    // JSON raises AppDecodingError.
    QJsonValue json() const;
};

enum class CountOption
{
    exact,
    planned,
    estimated
};

struct SelectOptions
{
    bool head = false; // ask for the count only, with no rows
    std::optional<CountOption> count;
};

struct OrderOptions
{
    bool ascending = true;
    bool nullsFirst = false;
    QString referencedTable; // order an embedded resource instead of the top one
};

// Removes every white-space character outside double quotes from a select list.
QString cleanSelectList(const QString& columns);

// A read or write of one table or view, built step by step and sent by execute().
class QueryBuilder
{
public:
    QueryBuilder(BackendClient* client, QString table);

    // Columns and embedded resources: "id, friend:profiles!friend_id(id, username)".
    QueryBuilder& select(const QString& columns = QStringLiteral("*"), SelectOptions options = {});
    // Writes. A select() after insert or upsert asks for the written rows back; update and delete always do.
    QueryBuilder& insert(const QJsonValue& values);
    QueryBuilder& update(const QJsonObject& values);
    QueryBuilder& upsert(const QJsonValue& values, const QString& onConflict);
    QueryBuilder& remove();

    // Equality filters; a column may name an embedded resource's column ("friend.status").
    QueryBuilder& eq(const QString& column, const QString& value);
    QueryBuilder& eq(const QString& column, const QUuid& value); // upper-case hyphenated text
    QueryBuilder& eq(const QString& column, qint64 value);
    QueryBuilder& eq(const QString& column, int value) { return eq(column, qint64(value)); }
    QueryBuilder& eq(const QString& column, bool value);
    QueryBuilder& match(const QueryItems& columnValues);
    QueryBuilder& neq(const QString& column, const QString& value);

    QueryBuilder& order(const QString& column, const OrderOptions& options = {});
    QueryBuilder& limit(int count, const QString& referencedTable = {});
    // Exactly one row as a JSON object; none or several fail with the REST error "PGRST116".
    QueryBuilder& single();

    // The request as it will be sent.
    HttpRequest request() const;
    QCoro::Task<PostgrestResponse> execute() const;

private:
    enum class Write
    {
        none,
        insert,
        update,
        upsert,
        remove
    };

    BackendClient* m_client;
    QString m_table;
    Write m_write = Write::none;
    std::optional<QString> m_select;
    SelectOptions m_selectOptions;
    QJsonValue m_body;
    QString m_onConflict;
    QueryItems m_filters;
    QList<std::pair<QString, QString>> m_orders; // key ("order" or "<table>.order"), term
    QueryItems m_limits;
    bool m_single = false;
};

// A remote procedure call with a JSON parameter object.
class RpcCall
{
public:
    RpcCall(BackendClient* client, QString function, const QJsonObject& params);
    // Parameters already written as the text of one JSON object, sent as they are.
    RpcCall(BackendClient* client, QString function, QByteArray paramsJson);
    RpcCall& count(CountOption option);
    HttpRequest request() const;
    QCoro::Task<PostgrestResponse> execute() const;

private:
    BackendClient* m_client;
    QString m_function;
    QByteArray m_params;
    std::optional<CountOption> m_count;
};

} // namespace tarnwick::backend
