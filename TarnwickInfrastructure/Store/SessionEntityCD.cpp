/*
 * Maps each listed attribute name to the SessionEntityCD member that holds it, giving generic code
 * one table to walk instead of one branch per field. The member pointers carry the types, so
 * optional and plain fields stand side by side.
 */
#include "TarnwickInfrastructure/Store/SessionEntityCD.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<SessionEntityCD>> SessionEntityCD::attributes()
{
    // The span returned below refers to this array and owns nothing, so the array has to outlive
    // the call.
    static const std::array<EntityAttribute<SessionEntityCD>, 18> list { {
        { "allowedAppsJSON", &SessionEntityCD::allowedAppsJSON },
        { "allowedWebsitesJSON", &SessionEntityCD::allowedWebsitesJSON },
        { "appsJSON", &SessionEntityCD::appsJSON },
        { "blocksWebsites", &SessionEntityCD::blocksWebsites },
        { "blockType", &SessionEntityCD::blockType },
        { "endTime", &SessionEntityCD::endTime },
        { "goalMinutes", &SessionEntityCD::goalMinutes },
        { "groupId", &SessionEntityCD::groupId },
        { "groupName", &SessionEntityCD::groupName },
        { "historySynced", &SessionEntityCD::historySynced },
        { "id", &SessionEntityCD::id },
        { "isDiscarded", &SessionEntityCD::isDiscarded },
        { "isStrict", &SessionEntityCD::isStrict },
        { "knocks", &SessionEntityCD::knocks },
        { "outcome", &SessionEntityCD::outcome },
        { "scheduleId", &SessionEntityCD::scheduleId },
        { "startTime", &SessionEntityCD::startTime },
        { "websitesJSON", &SessionEntityCD::websitesJSON },
    } };
    return list;
}

} // namespace tarnwick
