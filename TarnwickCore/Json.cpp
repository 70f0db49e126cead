/*
 * Reads typed values out of JSON and turns any mismatch into an AppDecodingError that names the
 * record and the field. The required readers of JsonReader fetch their value through require(),
 * which rejects an absent or null key, and then check its type; the UUID, date and URL readers
 * build on string() and parse its text. The optional readers test has() first and hand over to the
 * required ones. The free functions below do the number, date and text conversions that the reader
 * and its error messages rely on, and parse whole documents.
 */
#include "TarnwickCore/Json.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"

#include <QJsonDocument>
#include <cmath>

namespace tarnwick {

JsonReader::JsonReader(QJsonObject object, QString model)
    : m_object(std::move(object))
    , m_model(std::move(model))
{ }

// An explicit null counts as absent, so the required readers report it as missing and the optional
// ones return nothing.
bool JsonReader::has(const QString& key) const
{
    const auto it = m_object.constFind(key);
    return it != m_object.constEnd() && !it->isNull() && !it->isUndefined();
}

// Affects error messages only; the lookup itself uses the key.
QString JsonReader::propertyName(const QString& key, const QString& property) const
{
    return property.isEmpty() ? key : property;
}

void JsonReader::failInvalid(const QString& property, const QString& value) const
{
    throw AppDecodingError::invalidProperty(m_model, property, value);
}

void JsonReader::failMissing(const QString& property) const
{
    throw AppDecodingError::missingProperty(m_model, property);
}

// failMissing() throws, so the return is reached only with a value that is present and not null.
QJsonValue JsonReader::require(const QString& key, const QString& property) const
{
    if (!has(key))
        failMissing(propertyName(key, property));
    return m_object.value(key);
}

QString JsonReader::string(const QString& key, const QString& property) const
{
    const QJsonValue v = require(key, property);
    if (!v.isString())
        failInvalid(propertyName(key, property), jsonText(v));
    return v.toString();
}

// Widest form behind integer<T>(), which then narrows it. 1.5 is refused here; 300 passes here but
// is refused by integer<qint8>().
qint64 JsonReader::wideInteger(const QString& key, const QString& property) const
{
    const QJsonValue v = require(key, property);
    if (!v.isDouble())
        failInvalid(propertyName(key, property), jsonText(v));
    const std::optional<qint64> value = jsonInteger(v);
    if (!value)
        failInvalid(propertyName(key, property), jsonText(v));
    // Cannot be empty here, since failInvalid() never returns.
    return *value;
}

// Whole numbers are accepted too, as JSON has a single number type: 3 reads as 3.0.
double JsonReader::number(const QString& key, const QString& property) const
{
    const QJsonValue v = require(key, property);
    if (!v.isDouble())
        failInvalid(propertyName(key, property), jsonText(v));
    return v.toDouble();
}

bool JsonReader::boolean(const QString& key, const QString& property) const
{
    const QJsonValue v = require(key, property);
    if (!v.isBool())
        failInvalid(propertyName(key, property), jsonText(v));
    return v.toBool();
}

// A missing key or a value that is not text already fails inside string(), so only unreadable text
// gives the UUID error.
QUuid JsonReader::uuid(const QString& key, const QString& property) const
{
    const QString text = string(key, property);
    const auto id = parseUuid(text);
    if (!id)
        throw AppDecodingError::uuidParseFailed(m_model, propertyName(key, property), text);
    return *id;
}

QDateTime JsonReader::dateTime(const QString& key, const QString& property) const
{
    const QString text = string(key, property);
    const QDateTime time = parseIsoDateTime(text);
    if (!time.isValid())
        throw AppDecodingError::stringParseFailed(m_model, propertyName(key, property), text);
    return time;
}

// Strict mode checks syntax only, so a relative reference such as "a/b" is accepted. A caller that
// needs a scheme or host must check for it.
QUrl JsonReader::url(const QString& key, const QString& property) const
{
    const QString text = string(key, property);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || text.isEmpty())
        throw AppDecodingError::urlParseFailed(m_model, propertyName(key, property), text);
    return url;
}

QJsonObject JsonReader::objectValue(const QString& key, const QString& property) const
{
    const QJsonValue v = require(key, property);
    if (!v.isObject())
        failInvalid(propertyName(key, property), jsonText(v));
    return v.toObject();
}

QJsonArray JsonReader::array(const QString& key, const QString& property) const
{
    const QJsonValue v = require(key, property);
    if (!v.isArray())
        failInvalid(propertyName(key, property), jsonText(v));
    return v.toArray();
}

// Defines an optional reader on top of its required one. Only an absent or null key gives nullopt:
// a value of the wrong type still throws, so optionalNumber on the text "5" raises
// invalidProperty.
#define TARNWICK_OPTIONAL(Type, name, required)                                                              \
    std::optional<Type> JsonReader::name(const QString& key, const QString& property) const                  \
    {                                                                                                        \
        if (!has(key))                                                                                       \
            return std::nullopt;                                                                             \
        return required(key, property);                                                                      \
    }

TARNWICK_OPTIONAL(QString, optionalString, string)
TARNWICK_OPTIONAL(double, optionalNumber, number)
TARNWICK_OPTIONAL(bool, optionalBoolean, boolean)
TARNWICK_OPTIONAL(QUuid, optionalUuid, uuid)
TARNWICK_OPTIONAL(QDateTime, optionalDateTime, dateTime)
TARNWICK_OPTIONAL(QJsonObject, optionalObject, objectValue)
TARNWICK_OPTIONAL(QJsonArray, optionalArray, array)
#undef TARNWICK_OPTIONAL

std::optional<QJsonValue> parseJsonValue(const QByteArray& bytes, QString* reason)
{
    // The parser reads only objects and arrays, so the value goes in as a one-element array.
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson('[' + bytes + ']', &error);
    // The size check refuses what the added brackets would let through: empty input becomes an
    // empty array, and "1,2" becomes an array of two.
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        if (reason)
            *reason = error.errorString();
        return std::nullopt;
    }
    return document.array().first();
}

std::optional<qint64> jsonInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // Converting a double outside qint64's range is undefined, so the range is checked first.
    // 2^63 itself is out of range; qint64's largest values are kept by Qt as integers, not doubles.
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The lower bound is included because -2^63 fits qint64, the upper one excluded because 2^63
    // does not. 2^63 - 1 rounds up to 2^63 as a double, fails this test and goes on to the integer
    // check below.
    if (std::isfinite(d) && std::trunc(d) == d && d >= -limit && d < limit)
        return qint64(d);
    // A number written as an integer that a double cannot hold exactly (such as 2^63 - 1) is kept
    // by Qt as an integer: two different defaults tell it from one that is not an integer at all.
    const qint64 first = value.toInteger(0);
    // toInteger() returns its default when there is no whole value to give: 2.5 yields 0 and then
    // 1, so the results differ and nothing is returned.
    if (first == value.toInteger(1))
        return first;
    return std::nullopt;
}

// The offset is rounded to the nearest millisecond: 1.5 seconds after a reference of 0 is 1500 ms.
// Negative seconds give a time before the reference.
std::optional<QDateTime> dateFromSecondsSince(qint64 referenceMs, double seconds)
{
    // 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999Z; checked in double before any conversion,
    // since a huge number would wrap around as an integer.
    constexpr double firstMs = -62135596800000.0;
    constexpr double lastMs = 253402300799999.0;
    const double offsetMs = seconds * 1000.0;
    const double ms = double(referenceMs) + offsetMs;
    if (!std::isfinite(ms) || ms < firstMs || ms > lastMs)
        return std::nullopt;
    // The sum is formed in integers, so the reference keeps its exact value and only the offset is
    // rounded.
    return QDateTime::fromMSecsSinceEpoch(referenceMs + qint64(std::llround(offsetMs)), Qt::UTC);
}

// Meant for messages, not for writing JSON: a top-level string comes back without quotes or
// escapes, so the text "null" looks the same as a null.
QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Whole numbers are printed as integers, so 1e3 reads "1000" rather than in exponent form.
        if (const std::optional<qint64> integer = jsonInteger(value))
            return QString::number(*integer);
        // 17 significant digits are enough to tell any two doubles apart, at the price of longer
        // text: 0.1 becomes "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', 17);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

// Well-formed JSON with an array at the top is refused as well, and the error names the property
// "json" because no single field is at fault.
QJsonObject parseJsonObject(const QByteArray& bytes, const QString& model)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("json"), error.errorString());
    return doc.object();
}

// The position 7 in the test for a missing offset is the second dash of a date such as 2024-05-01.
// A later dash belongs to a negative offset, as in 10:00:00-05:00. Setting the spec to UTC keeps
// the clock reading, where converting from local time would shift it by the machine's zone.
QDateTime parseIsoDateTime(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return {};
    // A time without an offset is taken as UTC, as the backend writes it.
    if (time.timeSpec() == Qt::LocalTime && !text.contains(u'Z') && !text.contains(u'+')
        && text.lastIndexOf(u'-') <= 7)
        time.setTimeSpec(Qt::UTC);
    // A time with an offset is converted here: 10:00+02:00 becomes 08:00 UTC.
    return time.toUTC();
}

// Converting first makes the text end in Z whatever zone the argument carries.
QString isoDateTimeString(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace tarnwick
