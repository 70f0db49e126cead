#pragma once

#include "TarnwickApp/TimeLimits/TimeLimit.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// A loosening edit or a deletion of a limit that waits for a later day; until then the stricter
// combination of the old and the new version holds.
struct PendingTimeLimitChange
{
    QUuid limitId;
    std::optional<TimeLimit> limit; // the limit from `fromDay` on; absent: deleted that day
    QString fromDay; // day key of the first day the change applies

    // "limit" may be missing or null; every other key is required. Raises AppDecodingError.
    static PendingTimeLimitChange fromJson(const QJsonValue& json);
    QJsonObject toJson() const;

    bool operator==(const PendingTimeLimitChange&) const = default;
};

size_t qHash(const PendingTimeLimitChange& change, size_t seed = 0);

} // namespace tarnwick
