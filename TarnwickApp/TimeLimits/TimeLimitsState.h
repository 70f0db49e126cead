#pragma once

#include "TarnwickApp/TimeLimits/PendingTimeLimitChange.h"
#include "TarnwickApp/TimeLimits/TimeLimit.h"
#include "TarnwickApp/TimeLimits/TimeLimitDay.h"

#include <QByteArray>
#include <QList>
#include <QUuid>
#include <optional>

namespace tarnwick {

// Everything the time limits keep, stored together as one JSON document.
struct TimeLimitsState
{
    QList<TimeLimit> limits; // in force today, in the service's order
    QList<PendingTimeLimitChange> pending; // changes waiting for their day
    QList<TimeLimitDay> days; // use records

    // The first waiting change of the limit, if any.
    std::optional<PendingTimeLimitChange> pendingChange(const QUuid& limitId) const;

    // The whole document or nothing: any missing required key, wrong type, bad UUID or unknown mode
    // raises AppDecodingError. Keys it does not know are ignored.
    static TimeLimitsState fromJson(const QByteArray& json);
    // Compact UTF-8 JSON.
    QByteArray toJson() const;

    bool operator==(const TimeLimitsState&) const = default;
};

} // namespace tarnwick
