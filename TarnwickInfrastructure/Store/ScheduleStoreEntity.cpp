/*
 * Lists the persisted members of ScheduleStoreEntity as name and member pointer pairs; a field
 * added to the struct stays out of this list until it is entered here.
 */
#include "TarnwickInfrastructure/Store/ScheduleStoreEntity.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<ScheduleStoreEntity>> ScheduleStoreEntity::attributes()
{
    // Built on the first call and kept until exit, so returned spans stay valid.
    static const std::array<EntityAttribute<ScheduleStoreEntity>, 8> list { {
        { "createdAt", &ScheduleStoreEntity::createdAt },
        { "durationMinutes", &ScheduleStoreEntity::durationMinutes },
        { "groupId", &ScheduleStoreEntity::groupId },
        { "id", &ScheduleStoreEntity::id },
        { "isActive", &ScheduleStoreEntity::isActive },
        { "lastStartedOccurrence", &ScheduleStoreEntity::lastStartedOccurrence },
        { "startMinute", &ScheduleStoreEntity::startMinute },
        { "weekdaysJSON", &ScheduleStoreEntity::weekdaysJSON },
    } };
    return list;
}

} // namespace tarnwick
