#pragma once

#include "TarnwickInfrastructure/Store/StoreEntity.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <span>

namespace tarnwick {

// One schedule.
struct ScheduleStoreEntity
{
    std::optional<QDateTime> createdAt;
    qint32 durationMinutes = 0;
    std::optional<QUuid> groupId;
    std::optional<QUuid> id;
    bool isActive = false;
    std::optional<QDateTime> lastStartedOccurrence; // absent before the first
    qint32 startMinute = 0; // minutes after midnight
    std::optional<QString> weekdaysJSON; // JSON text of the weekday numbers

    static constexpr const char* entityName = "Schedule";
    static std::span<const EntityAttribute<ScheduleStoreEntity>> attributes();

    bool operator==(const ScheduleStoreEntity&) const = default;
};

} // namespace tarnwick
