/*
 * Supplies the name-to-member table for BerryBushStoreEntity; a member left out of it is invisible
 * to code that walks the attributes.
 */
#include "TarnwickInfrastructure/Store/BerryBushStoreEntity.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<BerryBushStoreEntity>> BerryBushStoreEntity::attributes()
{
    static const std::array<EntityAttribute<BerryBushStoreEntity>, 3> list { {
        { "id", &BerryBushStoreEntity::id },
        { "stateJSON", &BerryBushStoreEntity::stateJSON },
        { "updatedAt", &BerryBushStoreEntity::updatedAt },
    } };
    return list;
}

} // namespace tarnwick
