/*
 * Pairs each stored attribute's name with the member that holds it.
 */
#include "TarnwickInfrastructure/Store/TimeLimitsEntityCD.h"

#include <array>

namespace tarnwick {

std::span<const EntityAttribute<TimeLimitsEntityCD>> TimeLimitsEntityCD::attributes()
{
    // Static, because the returned span only points into this array and must outlive the call.
    static const std::array<EntityAttribute<TimeLimitsEntityCD>, 3> list { {
        { "id", &TimeLimitsEntityCD::id },
        { "stateJSON", &TimeLimitsEntityCD::stateJSON },
        { "updatedAt", &TimeLimitsEntityCD::updatedAt },
    } };
    return list;
}

} // namespace tarnwick
