/*
 * Assembles complete themes from a palette and a category palette. makeLight() and makeDark() pass
 * both palettes to the matching colour and gradient builders and the main palette to the shadow
 * builder, then fill the remaining groups with the same standard values. light() and dark() each
 * keep one such theme for the whole process.
 */
#include "TarnwickDesign/Theme.h"

namespace tarnwick {

// The groups are taken by value and become const members, so this list is the one place where they
// are set. Inside the parentheses each name means the parameter, not the member it initialises.
Theme::Theme(ThemePalette palette, ThemeColours colours, ThemeGradients gradients, ThemeSpacing spacing,
    ThemeRadii radii, ThemeIconSizes iconSizes, ThemeTypography typography, ThemeStrokes strokes,
    ThemeShadows shadows, ThemePadding padding, ThemeStateConstants stateConstants, ThemeAnimations animation)
    : palette(std::move(palette))
    , colours(std::move(colours))
    , gradients(std::move(gradients))
    , spacing(spacing)
    , radii(radii)
    , iconSizes(iconSizes)
    , typography(typography)
    , strokes(strokes)
    , shadows(std::move(shadows))
    , padding(padding)
    , stateConstants(stateConstants)
    , animation(animation)
{ }

Theme Theme::makeLight(const ThemePalette& palette, const CategoryPalette& categoryPalette)
{
    // The theme keeps its own copy of the palette, so the caller's may go away once this returns.
    return Theme(palette, ThemeColours::light(palette, categoryPalette),
        ThemeGradients::light(palette, categoryPalette), ThemeSpacing::standard(), ThemeRadii::standard(),
        ThemeIconSizes::standard(), ThemeTypography(), ThemeStrokes::standard(), ThemeShadows::light(palette),
        ThemePadding::standard(), ThemeStateConstants::standard(), ThemeAnimations::standard());
}

Theme Theme::makeDark(const ThemePalette& palette, const CategoryPalette& categoryPalette)
{
    return Theme(palette, ThemeColours::dark(palette, categoryPalette),
        ThemeGradients::dark(palette, categoryPalette), ThemeSpacing::standard(), ThemeRadii::standard(),
        ThemeIconSizes::standard(), ThemeTypography(), ThemeStrokes::standard(), ThemeShadows::dark(palette),
        ThemePadding::standard(), ThemeStateConstants::standard(), ThemeAnimations::standard());
}

const Theme& Theme::light()
{
    // Built on the first call, which C++ makes thread-safe for a local static. Both shared themes
    // use ThemePalette::standard(); the category palette has to match the appearance.
    static const Theme theme = makeLight(ThemePalette::standard(), CategoryPalette::light());
    return theme;
}

const Theme& Theme::dark()
{
    static const Theme theme = makeDark(ThemePalette::standard(), CategoryPalette::dark());
    return theme;
}

bool Theme::operator==(const Theme& other) const
{
    // Comparing a shared theme with itself ends here, without walking through the colour groups.
    if (this == &other)
        return true;
    return palette == other.palette && colours == other.colours && gradients == other.gradients
        && spacing == other.spacing && radii == other.radii && iconSizes == other.iconSizes
        && strokes == other.strokes && shadows == other.shadows && padding == other.padding
        && stateConstants == other.stateConstants && animation == other.animation;
}

} // namespace tarnwick
