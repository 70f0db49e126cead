#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <concepts>
#include <optional>
#include <utility>

namespace tarnwick {

// Strict reading of a JSON object into a record named `model`. A required key that is missing or null
// raises AppDecodingError.missingProperty; a value of the wrong type raises invalidProperty; text that is
// not a UUID, date or URL raises the matching parse error. `property` names the field in the errors and
// defaults to the key.
class JsonReader
{
public:
    JsonReader(QJsonObject object, QString model);

    const QJsonObject& object() const { return m_object; }
    bool has(const QString& key) const; // present and not null

    QString string(const QString& key, const QString& property = {}) const;
    // A whole number within T's range; a fraction or a number T cannot hold is invalidProperty, never
    // wrapped.
    template <std::integral T = qint64> T integer(const QString& key, const QString& property = {}) const
    {
        const qint64 value = wideInteger(key, property);
        if (!std::in_range<T>(value))
            failInvalid(propertyName(key, property), QString::number(value));
        return T(value);
    }
    double number(const QString& key, const QString& property = {}) const;
    bool boolean(const QString& key, const QString& property = {}) const;
    QUuid uuid(const QString& key, const QString& property = {}) const;
    QDateTime dateTime(const QString& key, const QString& property = {}) const;
    QUrl url(const QString& key, const QString& property = {}) const;
    QJsonObject objectValue(const QString& key, const QString& property = {}) const;
    QJsonArray array(const QString& key, const QString& property = {}) const;

    std::optional<QString> optionalString(const QString& key, const QString& property = {}) const;
    template <std::integral T = qint64>
    std::optional<T> optionalInteger(const QString& key, const QString& property = {}) const
    {
        if (!has(key))
            return std::nullopt;
        return integer<T>(key, property);
    }
    std::optional<double> optionalNumber(const QString& key, const QString& property = {}) const;
    std::optional<bool> optionalBoolean(const QString& key, const QString& property = {}) const;
    std::optional<QUuid> optionalUuid(const QString& key, const QString& property = {}) const;
    std::optional<QDateTime> optionalDateTime(const QString& key, const QString& property = {}) const;
    std::optional<QJsonObject> optionalObject(const QString& key, const QString& property = {}) const;
    std::optional<QJsonArray> optionalArray(const QString& key, const QString& property = {}) const;

    [[noreturn]] void failInvalid(const QString& property, const QString& value) const;
    [[noreturn]] void failMissing(const QString& property) const;

private:
    QJsonValue require(const QString& key, const QString& property) const;
    qint64 wideInteger(const QString& key, const QString& property) const;
    QString propertyName(const QString& key, const QString& property) const;

    QJsonObject m_object;
    QString m_model;
};

// A JSON number that is a whole number within qint64's range, or nothing (fractions, numbers out of
// range, anything not a number).
std::optional<qint64> jsonInteger(const QJsonValue& value);
// The point in time `seconds` after `referenceMs` (milliseconds since the Unix epoch), in UTC; nothing
// when the seconds are not finite or the time falls outside the years 1 to 9999, as only a damaged
// document holds.
std::optional<QDateTime> dateFromSecondsSince(qint64 referenceMs, double seconds);
// The compact JSON text of a value, as error details write it.
QString jsonText(const QJsonValue& value);
// Parses exactly one JSON value of any kind, a bare number, text, Boolean or null included. Anything
// else gives nullopt, with the parser's reason in `reason` when asked for.
std::optional<QJsonValue> parseJsonValue(const QByteArray& bytes, QString* reason = nullptr);
// Parses a JSON object from bytes; anything else raises invalidProperty on `model`.
QJsonObject parseJsonObject(const QByteArray& bytes, const QString& model);
// ISO 8601 with or without fractional seconds and with any offset; invalid text gives an invalid time.
QDateTime parseIsoDateTime(const QString& text);
// ISO 8601 in UTC with milliseconds, as the backend and the stored files write times.
QString isoDateTimeString(const QDateTime& time);

} // namespace tarnwick
