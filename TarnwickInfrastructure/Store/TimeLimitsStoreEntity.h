#pragma once

#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <span>

namespace tarnwick {

// The time limits' single row.
struct TimeLimitsStoreEntity
{
    std::optional<QUuid> id;
    std::optional<QByteArray> stateJSON; // the whole time-limits state as JSON
    std::optional<QDateTime> updatedAt;

    static constexpr const char* entityName = "TimeLimits";
    static std::span<const EntityAttribute<TimeLimitsStoreEntity>> attributes();

    bool operator==(const TimeLimitsStoreEntity&) const = default;
};

} // namespace tarnwick
