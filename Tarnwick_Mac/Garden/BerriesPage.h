#pragma once

#include "Tarnwick_Mac/Shell/AppPage.h"

namespace tarnwick {

// The id the Berries page is registered and opened under.
inline const AppPage berriesPageId { QStringLiteral("garden") };

} // namespace tarnwick
