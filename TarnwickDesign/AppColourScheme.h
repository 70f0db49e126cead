#pragma once

#include "TarnwickDesign/ColourScheme.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The user's appearance choice; the "appTheme" preference stores the raw value.
enum class AppColourScheme
{
    light,
    dark,
    system
};

const std::vector<AppColourScheme>& allAppColourSchemes();
QString toString(AppColourScheme scheme);
// Exact, case-sensitive match of "light", "dark" or "system".
std::optional<AppColourScheme> appColourSchemeFromString(const QString& raw);
QString displayName(AppColourScheme scheme);
// The scheme to force; nothing for `system` (follow the desktop).
std::optional<ColourScheme> forcedColourScheme(AppColourScheme scheme);

} // namespace tarnwick
