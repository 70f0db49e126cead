#pragma once

#include <QString>

namespace tarnwick {

// A length of time in days, hours and minutes with narrow units, leaving out the units that are
// zero ("1h 5m", "2d 3h", "0m"). Negative minutes count as none.
QString formattedDuration(int minutes);

} // namespace tarnwick
