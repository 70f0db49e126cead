/*
 * Binds the attribute names of BerryBushEntityCD to its members in one fixed table, which callers
 * see through a read-only span.
 */
#include "TarnwickInfrastructure/Store/BerryBushEntityCD.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<BerryBushEntityCD>> BerryBushEntityCD::attributes()
{
    static const std::array<EntityAttribute<BerryBushEntityCD>, 3> list { {
        { "id", &BerryBushEntityCD::id },
        { "stateJSON", &BerryBushEntityCD::stateJSON },
        { "updatedAt", &BerryBushEntityCD::updatedAt },
    } };
    return list;
}

} // namespace tarnwick
