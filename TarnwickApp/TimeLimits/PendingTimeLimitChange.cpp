/*
 * Stores and reads back a waiting change and hashes it, keeping a deletion, which has no limit,
 * distinct from an edit.
 */
#include "TarnwickApp/TimeLimits/PendingTimeLimitChange.h"

#include "TarnwickApp/TimeLimits/TimeLimitJson.h"
#include "TarnwickCore/Uuid.h"

#include <QHashFunctions>

namespace tarnwick {

PendingTimeLimitChange PendingTimeLimitChange::fromJson(const QJsonValue& json)
{
    const JsonReader reader = timelimitjson::objectReader(
        json, QStringLiteral("PendingTimeLimitChange"), QStringLiteral("pending"));
    PendingTimeLimitChange change;
    change.limitId = reader.uuid(QStringLiteral("limitId"));
    // Without the key the optional stays empty, which timeLimitRollOver takes as a deletion.
    if (reader.has(QStringLiteral("limit")))
        change.limit = TimeLimit::fromJson(reader.object().value(QStringLiteral("limit")));
    change.fromDay = reader.string(QStringLiteral("fromDay"));
    return change;
}

QJsonObject PendingTimeLimitChange::toJson() const
{
    QJsonObject json {
        { QStringLiteral("limitId"), uuidString(limitId) },
        { QStringLiteral("fromDay"), fromDay },
    };
    if (limit)
        json.insert(QStringLiteral("limit"), limit->toJson());
    return json;
}

size_t qHash(const PendingTimeLimitChange& change, size_t seed)
{
    // has_value() is hashed as well, so a deletion differs from a limit whose own hash happens to
    // be 0.
    return qHashMulti(seed, change.limitId, change.limit ? qHash(*change.limit) : size_t(0),
        change.limit.has_value(), change.fromDay);
}

} // namespace tarnwick
