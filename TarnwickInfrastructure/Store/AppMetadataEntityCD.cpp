/*
 * Ties the three attribute names of AppMetadataEntityCD to their members.
 */
#include "TarnwickInfrastructure/Store/AppMetadataEntityCD.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<AppMetadataEntityCD>> AppMetadataEntityCD::attributes()
{
    // Built once, on the first call; later calls return a view of the same table.
    static const std::array<EntityAttribute<AppMetadataEntityCD>, 3> list { {
        { "currentUserEmail", &AppMetadataEntityCD::currentUserEmail },
        { "currentUserId", &AppMetadataEntityCD::currentUserId },
        { "id", &AppMetadataEntityCD::id },
    } };
    return list;
}

} // namespace tarnwick
