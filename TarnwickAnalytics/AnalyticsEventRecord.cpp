/*
 * Converts a tracked event into the flat record that is queued and uploaded, and moves that record
 * to and from JSON. fromEnvelope() spreads the envelope and its context over one level of fields,
 * adding the traits and the internal flag. toJson() and fromJson() must agree on every key and on
 * which keys may be missing, because the queue reads back from disk what it wrote earlier. The
 * JSON is assembled by hand from already encoded values.
 */
#include "TarnwickAnalytics/AnalyticsEventRecord.h"

#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

#include <QTimeZone>

namespace tarnwick {
namespace {

const QString model = QStringLiteral("AnalyticsEventRecord");

// Reads an object of analytics values, such as params or traits. A value that AnalyticsValue
// cannot represent fails the whole record.
AnalyticsParameters readValues(const JsonReader& reader, const QString& key)
{
    const QJsonObject object = reader.objectValue(key);
    AnalyticsParameters result;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto value = AnalyticsValue::fromJson(it.value());
        // The dereference below relies on failInvalid() not returning. The reported path joins
        // both keys, so a bad "count" inside "params" is named "params.count".
        if (!value)
            reader.failInvalid(key + u'.' + it.key(), jsonText(it.value()));
        result.insert(it.key(), *value);
    }
    return result;
}

// The key is written without escaping, so it must be plain text that needs none, and valueJson
// must already be valid JSON.
void appendField(QByteArray& out, const char* key, const QByteArray& valueJson)
{
    // The buffer starts as "{", one byte long, so a larger size means a field is already there and
    // a comma is due.
    if (out.size() > 1)
        out.append(',');
    out.append('"');
    out.append(key);
    out.append("\":");
    out.append(valueJson);
}

} // namespace

// Converts to UTC before formatting, because the Z in the pattern is a quoted literal and not
// computed. 14:30:05.250 at two hours ahead of UTC is written as 12:30:05.250Z.
QString analyticsOccurredAtString(const QDateTime& time)
{
    return time.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

AnalyticsEventRecord AnalyticsEventRecord::fromEnvelope(
    const AnalyticsEnvelope& envelope, const AnalyticsParameters& traits, bool isInternal)
{
    AnalyticsEventRecord record;
    record.eventId = envelope.eventId;
    record.name = envelope.name;
    record.params = envelope.parameters;
    record.traits = traits;
    // Fixed as text here, so the time passes through the queue file unchanged and is never parsed
    // again by this code.
    record.occurredAt = analyticsOccurredAtString(envelope.timestamp);
    record.installId = envelope.anonymousId;
    record.appSessionId = envelope.appSessionId;
    const AnalyticsContext& c = envelope.context;
    record.platform = c.platform;
    record.appVersion = c.appVersion;
    record.appBuild = c.appBuild;
    record.osVersion = c.osVersion;
    record.deviceModel = c.deviceModel;
    record.appLanguage = c.appLanguage;
    record.locale = c.locale;
    record.region = c.region;
    record.timezone = c.timezone;
    record.isInternal = isInternal;
    // Taken from the context, so a record keeps the version in force when its event was tracked,
    // even if it is uploaded later.
    record.schemaVersion = c.schemaVersion;
    return record;
}

// Works on a copy, which keeps the same eventId; the original record retains its traits.
AnalyticsEventRecord AnalyticsEventRecord::withoutTraits() const
{
    AnalyticsEventRecord copy = *this;
    copy.traits.clear();
    return copy;
}

// Writes the fields in a fixed order. Empty params and traits are still written, since fromJson()
// reads both through objectValue().
QByteArray AnalyticsEventRecord::toJson() const
{
    QByteArray out("{");
    appendField(out, "event_id", jsonStringLiteral(uuidString(eventId)));
    appendField(out, "name", jsonStringLiteral(name));
    appendField(out, "params", analyticsParametersJson(params));
    appendField(out, "traits", analyticsParametersJson(traits));
    appendField(out, "occurred_at", jsonStringLiteral(occurredAt));
    appendField(out, "install_id", jsonStringLiteral(installId));
    appendField(out, "app_session_id", jsonStringLiteral(uuidString(appSessionId)));
    appendField(out, "platform", jsonStringLiteral(platform));
    appendField(out, "app_version", jsonStringLiteral(appVersion));
    appendField(out, "app_build", jsonStringLiteral(appBuild));
    appendField(out, "os_version", jsonStringLiteral(osVersion));
    // Left out when absent, not written as null; fromJson() reads this key and region with
    // optionalString() to match.
    if (deviceModel)
        appendField(out, "device_model", jsonStringLiteral(*deviceModel));
    appendField(out, "app_language", jsonStringLiteral(appLanguage));
    appendField(out, "locale", jsonStringLiteral(locale));
    if (region)
        appendField(out, "region", jsonStringLiteral(*region));
    appendField(out, "timezone", jsonStringLiteral(timezone));
    appendField(out, "is_internal", isInternal ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
    // Written as a bare number, which fromJson() reads back with integer().
    appendField(out, "schema_version", QByteArray::number(schemaVersion));
    out.append('}');
    return out;
}

// A new field read here with a required accessor would be missing from queue files written before
// it existed. The queue would then reject such a file as a whole, so added fields should be
// optional or have a fallback.
AnalyticsEventRecord AnalyticsEventRecord::fromJson(const QJsonObject& object)
{
    const JsonReader reader(object, model);
    AnalyticsEventRecord record;
    record.eventId = reader.uuid(QStringLiteral("event_id"));
    record.name = reader.string(QStringLiteral("name"));
    record.params = readValues(reader, QStringLiteral("params"));
    record.traits = readValues(reader, QStringLiteral("traits"));
    record.occurredAt = reader.string(QStringLiteral("occurred_at"));
    record.installId = reader.string(QStringLiteral("install_id"));
    record.appSessionId = reader.uuid(QStringLiteral("app_session_id"));
    record.platform = reader.string(QStringLiteral("platform"));
    record.appVersion = reader.string(QStringLiteral("app_version"));
    record.appBuild = reader.string(QStringLiteral("app_build"));
    record.osVersion = reader.string(QStringLiteral("os_version"));
    record.deviceModel = reader.optionalString(QStringLiteral("device_model"));
    record.appLanguage = reader.string(QStringLiteral("app_language"));
    record.locale = reader.string(QStringLiteral("locale"));
    record.region = reader.optionalString(QStringLiteral("region"));
    record.timezone = reader.string(QStringLiteral("timezone"));
    record.isInternal = reader.boolean(QStringLiteral("is_internal"));
    record.schemaVersion = reader.integer(QStringLiteral("schema_version"));
    return record;
}

// Encodes each record anew, in list order, and gives "[]" for an empty list. The queue's persist()
// builds the same array form from its cached bytes.
QByteArray analyticsRecordsJson(const QList<AnalyticsEventRecord>& records)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(records.at(i).toJson());
    }
    out.append(']');
    return out;
}

} // namespace tarnwick
