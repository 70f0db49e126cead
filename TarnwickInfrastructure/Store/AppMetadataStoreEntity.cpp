/*
 * Gives the attribute table of AppMetadataStoreEntity, matching names to members.
 */
#include "TarnwickInfrastructure/Store/AppMetadataStoreEntity.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<AppMetadataStoreEntity>> AppMetadataStoreEntity::attributes()
{
    // Must outlive the call, since the span returned below does not own its rows.
    static const std::array<EntityAttribute<AppMetadataStoreEntity>, 3> list { {
        { "currentUserEmail", &AppMetadataStoreEntity::currentUserEmail },
        { "currentUserId", &AppMetadataStoreEntity::currentUserId },
        { "id", &AppMetadataStoreEntity::id },
    } };
    return list;
}

} // namespace tarnwick
