/*
 * Converts the time-limits state to and from a JSON object of three arrays, and finds a limit's
 * waiting change. Elements are converted by their own types and appended in list order, so the
 * order of each list survives a round trip.
 */
#include "TarnwickApp/TimeLimits/TimeLimitsState.h"

#include "TarnwickCore/Json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tarnwick {

std::optional<PendingTimeLimitChange> TimeLimitsState::pendingChange(const QUuid& limitId) const
{
    // Returns a copy, so the caller's result stays valid when the list changes later. An id
    // without a waiting change gives null.
    for (const PendingTimeLimitChange& change : pending) {
        if (change.limitId == limitId)
            return change;
    }
    return std::nullopt;
}

TimeLimitsState TimeLimitsState::fromJson(const QByteArray& json)
{
    const JsonReader reader(
        parseJsonObject(json, QStringLiteral("TimeLimitsState")), QStringLiteral("TimeLimitsState"));
    // Read all three before building anything: there is no partial result.
    const QJsonArray limits = reader.array(QStringLiteral("limits"));
    const QJsonArray pending = reader.array(QStringLiteral("pending"));
    const QJsonArray days = reader.array(QStringLiteral("days"));
    TimeLimitsState state;
    // The lists fill a local state, so an element that throws while being read leaves the caller
    // with nothing half-filled.
    for (const QJsonValue& value : limits)
        state.limits.append(TimeLimit::fromJson(value));
    for (const QJsonValue& value : pending)
        state.pending.append(PendingTimeLimitChange::fromJson(value));
    for (const QJsonValue& value : days)
        state.days.append(TimeLimitDay::fromJson(value));
    return state;
}

QByteArray TimeLimitsState::toJson() const
{
    QJsonArray limitArray;
    for (const TimeLimit& limit : limits)
        limitArray.append(limit.toJson());
    QJsonArray pendingArray;
    for (const PendingTimeLimitChange& change : pending)
        pendingArray.append(change.toJson());
    QJsonArray dayArray;
    for (const TimeLimitDay& record : days)
        dayArray.append(record.toJson());
    // The keys must match those fromJson asks for. An empty list is still written, as an empty
    // array.
    const QJsonObject document {
        { QStringLiteral("limits"), limitArray },
        { QStringLiteral("pending"), pendingArray },
        { QStringLiteral("days"), dayArray },
    };
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

} // namespace tarnwick
