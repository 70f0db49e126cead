/*
 * Describes SessionStoreEntity as a table of attribute names and member pointers. Names are plain
 * strings that the compiler does not compare with the members beside them, so renaming a member
 * leaves its attribute name unchanged unless the string is edited too.
 */
#include "TarnwickInfrastructure/Store/SessionStoreEntity.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<SessionStoreEntity>> SessionStoreEntity::attributes()
{
    // Keep the size equal to the number of entries: one too many does not compile. The static
    // array is shared by all calls, and the span gives read access only.
    static const std::array<EntityAttribute<SessionStoreEntity>, 18> list { {
        { "allowedAppsJSON", &SessionStoreEntity::allowedAppsJSON },
        { "allowedWebsitesJSON", &SessionStoreEntity::allowedWebsitesJSON },
        { "appsJSON", &SessionStoreEntity::appsJSON },
        { "blocksWebsites", &SessionStoreEntity::blocksWebsites },
        { "blockType", &SessionStoreEntity::blockType },
        { "endTime", &SessionStoreEntity::endTime },
        { "goalMinutes", &SessionStoreEntity::goalMinutes },
        { "groupId", &SessionStoreEntity::groupId },
        { "groupName", &SessionStoreEntity::groupName },
        { "historySynced", &SessionStoreEntity::historySynced },
        { "id", &SessionStoreEntity::id },
        { "isDiscarded", &SessionStoreEntity::isDiscarded },
        { "isStrict", &SessionStoreEntity::isStrict },
        { "knocks", &SessionStoreEntity::knocks },
        { "outcome", &SessionStoreEntity::outcome },
        { "scheduleId", &SessionStoreEntity::scheduleId },
        { "startTime", &SessionStoreEntity::startTime },
        { "websitesJSON", &SessionStoreEntity::websitesJSON },
    } };
    return list;
}

} // namespace tarnwick
