/*
 * Lists the attribute names of AppGroupStoreEntity with pointers to their members, which lets
 * shared store code reach the fields without knowing the type.
 */
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<AppGroupStoreEntity>> AppGroupStoreEntity::attributes()
{
    // The stated size must grow with the list; an extra row does not compile.
    static const std::array<EntityAttribute<AppGroupStoreEntity>, 8> list { {
        { "appsJSON", &AppGroupStoreEntity::appsJSON },
        { "blocksWebsites", &AppGroupStoreEntity::blocksWebsites },
        { "blockType", &AppGroupStoreEntity::blockType },
        { "createdAt", &AppGroupStoreEntity::createdAt },
        { "id", &AppGroupStoreEntity::id },
        { "name", &AppGroupStoreEntity::name },
        { "updatedAt", &AppGroupStoreEntity::updatedAt },
        { "websitesJSON", &AppGroupStoreEntity::websitesJSON },
    } };
    return list;
}

} // namespace tarnwick
