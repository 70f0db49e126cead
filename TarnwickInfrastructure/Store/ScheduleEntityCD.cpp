/*
 * Pairs the attribute names of ScheduleEntityCD with pointers to its members, so that code can
 * reach a value by name.
 */
#include "TarnwickInfrastructure/Store/ScheduleEntityCD.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<ScheduleEntityCD>> ScheduleEntityCD::attributes()
{
    // Static because the returned span only points into it. A ninth entry needs the size raised
    // too.
    static const std::array<EntityAttribute<ScheduleEntityCD>, 8> list { {
        { "createdAt", &ScheduleEntityCD::createdAt },
        { "durationMinutes", &ScheduleEntityCD::durationMinutes },
        { "groupId", &ScheduleEntityCD::groupId },
        { "id", &ScheduleEntityCD::id },
        { "isActive", &ScheduleEntityCD::isActive },
        { "lastStartedOccurrence", &ScheduleEntityCD::lastStartedOccurrence },
        { "startMinute", &ScheduleEntityCD::startMinute },
        { "weekdaysJSON", &ScheduleEntityCD::weekdaysJSON },
    } };
    return list;
}

} // namespace tarnwick
