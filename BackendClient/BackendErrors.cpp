/*
 * Builds typed errors from the backend's failed replies and words their descriptions. The REST and
 * storage readers return nothing unless the body is a JSON object with a text "message", while the
 * authentication reader makes an error from whatever it is given. They share objectOf() to parse
 * the body and optionalText() to read members whose JSON type varies.
 */
#include "BackendClient/BackendErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarnwick::backend {
namespace {

std::optional<QJsonObject> objectOf(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A text member, or a non-text value in its compact JSON form; absent for a missing key or null.
std::optional<QString> optionalText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    // Seventeen significant digits keep a double exact, and whole numbers stay plain: 404 becomes
    // "404".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    const QJsonDocument document
        = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

} // namespace

PostgrestError::PostgrestError(std::optional<QString> code, QString message, std::optional<QString> details,
    std::optional<QString> hint, int httpStatus)
    : m_code(std::move(code))
    , m_message(std::move(message))
    , m_details(std::move(details))
    , m_hint(std::move(hint))
    , m_httpStatus(httpStatus)
{ }

std::optional<PostgrestError> PostgrestError::fromReply(int httpStatus, const QByteArray& body)
{
    const auto object = objectOf(body);
    if (!object || !object->value(QStringLiteral("message")).isString())
        return std::nullopt;
    return PostgrestError(optionalText(*object, QStringLiteral("code")),
        object->value(QStringLiteral("message")).toString(), optionalText(*object, QStringLiteral("details")),
        optionalText(*object, QStringLiteral("hint")), httpStatus);
}

// Code "P1", message "Bad row" and details "id 7" give "P1: Bad row (id 7)". The hint is left out
// and must be read through hint().
QString PostgrestError::description() const
{
    QString text = m_message;
    if (m_code)
        text = *m_code + QStringLiteral(": ") + text;
    if (m_details && !m_details->isEmpty())
        text += QStringLiteral(" (") + *m_details + u')';
    return text;
}

QString HttpError::description() const
{
    return QStringLiteral("The server answered with HTTP status ") + QString::number(m_statusCode) + u'.';
}

std::optional<StorageError> StorageError::fromReply(int httpStatus, const QByteArray& body)
{
    const auto object = objectOf(body);
    if (!object || !object->value(QStringLiteral("message")).isString())
        return std::nullopt;
    // The status in the body wins over the HTTP one: a reply sent with HTTP 400 whose "statusCode"
    // is "404" is reported as "404". The HTTP status only fills in for a missing or null member.
    std::optional<QString> status = optionalText(*object, QStringLiteral("statusCode"));
    if (!status)
        status = QString::number(httpStatus);
    return StorageError(status, object->value(QStringLiteral("message")).toString(),
        optionalText(*object, QStringLiteral("error")));
}

QString StorageError::description() const
{
    return m_statusCode ? *m_statusCode + QStringLiteral(": ") + m_message : m_message;
}

QString FunctionsHttpError::description() const
{
    return QStringLiteral("Edge function returned HTTP status ") + QString::number(m_statusCode) + u'.';
}

AuthApiError AuthApiError::fromReply(int httpStatus, const QByteArray& body)
{
    // An unreadable body becomes an empty object, which leads to no code and the general message
    // below.
    const auto object = objectOf(body).value_or(QJsonObject());
    std::optional<QString> code = optionalText(object, QStringLiteral("error_code"));
    if (!code)
        code = optionalText(object, QStringLiteral("code"));
    // toInt() gives 0 for a word such as "bad_jwt", so real codes stay. A numeric 400 was read as
    // "400" and is dropped when the HTTP status is also 400.
    if (code && code->toInt() == httpStatus)
        code.reset(); // older replies put the HTTP status under "code"
    QString message;
    // The first key present ends the search, even when its text is empty; {"msg":"","error":"x"}
    // therefore gets the general message.
    for (const char* key : { "msg", "message", "error_description", "error" }) {
        if (const auto text = optionalText(object, QString::fromLatin1(key))) {
            message = *text;
            break;
        }
    }
    if (message.isEmpty())
        message = QStringLiteral("The authentication service answered with HTTP status ")
            + QString::number(httpStatus);
    return AuthApiError(httpStatus, code, message);
}

} // namespace tarnwick::backend
