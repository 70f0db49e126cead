/*
 * Names the stored attributes and their members, from which StoreModel::tableOf() can build the
 * column list.
 */
#include "TarnwickInfrastructure/Store/TimeLimitsStoreEntity.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<TimeLimitsStoreEntity>> TimeLimitsStoreEntity::attributes()
{
    // Static, so the span handed out stays valid.
    static const std::array<EntityAttribute<TimeLimitsStoreEntity>, 3> list { {
        { "id", &TimeLimitsStoreEntity::id },
        { "stateJSON", &TimeLimitsStoreEntity::stateJSON },
        { "updatedAt", &TimeLimitsStoreEntity::updatedAt },
    } };
    return list;
}

} // namespace tarnwick
