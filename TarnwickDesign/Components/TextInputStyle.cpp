/*
 * Maps each text box style to the tokens for its parts, which the caller looks up in a theme.
 * `fill` and `border` name each style and fall back to the tokens of `white`; the other functions
 * single out the one style that differs.
 */
#include "TarnwickDesign/Components/TextInputStyle.h"

namespace tarnwick::TextInputStyles {

using S = TextInputStyle;

ColourToken fill(S style)
{
    switch (style) {
    case S::white:
        return TARNWICK_COLOUR(ds.surface.card);
    case S::blue:
        return TARNWICK_COLOUR(hero.navyDeep);
    case S::raised:
        return TARNWICK_COLOUR(ds.surface.raised);
    }
    return TARNWICK_COLOUR(ds.surface.card);
}

ColourToken border(S style)
{
    switch (style) {
    case S::white:
        return TARNWICK_COLOUR(ds.border.input);
    case S::blue:
        return TARNWICK_COLOUR(hero.navyDeepest);
    case S::raised:
        return TARNWICK_COLOUR(ds.border.default_);
    }
    return TARNWICK_COLOUR(ds.border.input);
}

RadiusToken cornerRadius(S style)
{
    // The constant carries the number itself, while the member pointer is read from the theme in
    // force.
    return style == S::raised ? RadiusToken::constant(ThemeRadii::smPlus) : RadiusToken(&ThemeRadii::card);
}

ColourToken text(S style)
{
    return style == S::blue ? TARNWICK_COLOUR(hero.onBrandSecondary) : TARNWICK_COLOUR(ds.text.primary);
}

ColourToken placeholder(S style)
{
    // In `blue` the placeholder shares its token with typed text; the other styles keep the two
    // apart.
    return style == S::blue ? TARNWICK_COLOUR(hero.onBrandSecondary) : TARNWICK_COLOUR(ds.text.tertiary);
}

ColourToken toggle(S style)
{
    return style == S::blue ? TARNWICK_COLOUR(ds.text.onBrand) : TARNWICK_COLOUR(ds.brand.periwinkle);
}

} // namespace tarnwick::TextInputStyles
