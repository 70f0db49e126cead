#pragma once

#include "TarnwickDesign/ColourScheme.h"
#include "TarnwickDesign/Components/ThemeButtonAppearance.h"

#include <vector>

namespace tarnwick {

// What kind of button a screen asks for; the contrast and adaptive kinds look different in dark.
enum class ThemeButtonVariant
{
    primary,
    primaryGradient,
    primaryGradientDark,
    primaryWhite,
    highlight,
    secondary,
    secondaryTransparent,
    tertiary,
    tertiaryWhite,
    primaryContrast,
    primarySolidContrast,
    primaryGradientContrast,
    primaryGradientAdaptive,
    secondaryAdaptive,
    secondaryContrast
};

const std::vector<ThemeButtonVariant>& allThemeButtonVariants();
const char* toString(ThemeButtonVariant variant);
// The look of `variant` in `scheme`.
ThemeButtonAppearance appearanceOf(ThemeButtonVariant variant, ColourScheme scheme);

} // namespace tarnwick
