#pragma once

#include "TarnwickApp/Shell/AppPage.h"

namespace tarnwick {

// The id the lockers page is registered and opened under.
inline const AppPage lockersPageId { QStringLiteral("lockers") };

} // namespace tarnwick
