#pragma once

#include "TarnwickDesign/Components/ThemeButtonRole.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QColor>
#include <optional>

namespace tarnwick {

// The nine looks a button variant comes down to. The order matters: the first two share the primary
// shadow, the first five are filled.
enum class ThemeButtonAppearance
{
    primary,
    primaryGradient,
    primaryGradientDark,
    primaryWhite,
    highlight,
    secondary,
    secondaryTransparent,
    tertiary,
    tertiaryWhite
};

namespace ButtonAppearance {

bool isFilled(ThemeButtonAppearance appearance);
// The text colour; the destructive role wins over the disabled state.
ColourToken foregroundToken(ThemeButtonAppearance appearance, ThemeButtonRole role, bool isDisabled);
// The base fill; a clear fill is an empty brush.
ThemeFillStyle background(ThemeButtonAppearance appearance, ThemeButtonRole role, bool isDisabled);
// The outline: the text colour for the outlined looks, nothing for the others.
std::optional<ColourToken> border(ThemeButtonAppearance appearance, ThemeButtonRole role, bool isDisabled);
// The colour of the inner shadow a size draws, if any (the primary shadow's own inner layer aside).
std::optional<QColor> innerShadowColour(
    ThemeButtonAppearance appearance, ThemeButtonRole role, bool isDisabled, const ThemePalette& palette);
bool isUnderlined(ThemeButtonAppearance appearance);
bool usesPrimaryShadow(ThemeButtonAppearance appearance);
bool hasDefaultShadow(ThemeButtonAppearance appearance);

} // namespace ButtonAppearance
} // namespace tarnwick
