#pragma once

#include "TarnwickApp/Shell/AppPage.h"

namespace tarnwick {

// The id the page is registered and opened under.
inline const AppPage appGroupsPageId { QStringLiteral("appGroups") };

} // namespace tarnwick
