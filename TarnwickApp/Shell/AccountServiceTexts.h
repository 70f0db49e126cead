#pragma once

#include "TarnwickCore/Localization.h"

namespace tarnwick::AccountServiceTexts {

// What every place that needs the account server says in a copy that runs without one.
inline constexpr LocalizedText missingTitle { "Mac", "accountService.missing.title",
    "Needs an account server" };
inline constexpr LocalizedText missingSubtitle { "Mac", "accountService.missing.subtitle",
    "This copy of Tarnwick runs without one, so this is not available here. Your sessions, groups and "
    "schedules stay on this computer." };

} // namespace tarnwick::AccountServiceTexts
