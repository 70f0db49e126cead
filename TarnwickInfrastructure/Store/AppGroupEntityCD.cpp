/*
 * Pairs each stored attribute name of AppGroupEntityCD with the member that holds it, so generic
 * code can walk the entity's fields.
 */
#include "TarnwickInfrastructure/Store/AppGroupEntityCD.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<AppGroupEntityCD>> AppGroupEntityCD::attributes()
{
    // Static storage keeps the returned span valid after the call.
    static const std::array<EntityAttribute<AppGroupEntityCD>, 8> list { {
        { "appsJSON", &AppGroupEntityCD::appsJSON },
        { "blocksWebsites", &AppGroupEntityCD::blocksWebsites },
        { "blockType", &AppGroupEntityCD::blockType },
        { "createdAt", &AppGroupEntityCD::createdAt },
        { "id", &AppGroupEntityCD::id },
        { "name", &AppGroupEntityCD::name },
        { "updatedAt", &AppGroupEntityCD::updatedAt },
        { "websitesJSON", &AppGroupEntityCD::websitesJSON },
    } };
    return list;
}

} // namespace tarnwick
