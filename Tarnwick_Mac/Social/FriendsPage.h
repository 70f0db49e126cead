#pragma once

#include "Tarnwick_Mac/Shell/AppPage.h"

namespace tarnwick {

// The id the page is registered and opened under.
inline const AppPage friendsPageId { QStringLiteral("friends") };

} // namespace tarnwick
