/*
 * Decides the text colour, fill, outline and shadows of each button look from its role and
 * disabled state. The functions keep no state and mostly return tokens for a theme to resolve
 * later. `background` and `hasDefaultShadow` both rest on `isFilled`, which rests on the enum's
 * order, so a new look has to be placed on the right side of `highlight`.
 */
#include "TarnwickDesign/Components/ThemeButtonAppearance.h"

#include "TarnwickDesign/Colour.h"

namespace tarnwick::ButtonAppearance {

using A = ThemeButtonAppearance;

bool isFilled(A appearance)
{
    // `primaryWhite` is 3 and `highlight` 4, so both count as filled; `secondary` is 5 and does
    // not.
    return int(appearance) <= int(A::highlight);
}

ColourToken foregroundToken(A appearance, ThemeButtonRole role, bool isDisabled)
{
    const bool destructive = role == ThemeButtonRole::destructive;
    switch (appearance) {
    case A::primary:
    case A::primaryGradient:
    case A::primaryGradientDark:
        // Tested before the disabled state, as in `background`, so a disabled destructive button
        // keeps matching text and fill.
        if (destructive)
            return TARNWICK_COLOUR(ds.text.onBrand);
        return isDisabled ? TARNWICK_COLOUR(ds.action.onDisabled) : TARNWICK_COLOUR(ds.text.onBrand);
    case A::primaryWhite:
    case A::highlight:
        if (destructive)
            return TARNWICK_COLOUR(ds.text.onBrand);
        // The plate is white or yellow here, so the enabled text is navy instead of the on-brand
        // colour.
        return isDisabled ? TARNWICK_COLOUR(ds.action.onDisabled) : TARNWICK_COLOUR(ds.brand.navy);
    case A::secondary:
    case A::secondaryTransparent:
    case A::tertiary:
        if (destructive)
            return TARNWICK_COLOUR(ds.status.errorSolid);
        return isDisabled ? TARNWICK_COLOUR(ds.action.disabledForeground) : TARNWICK_COLOUR(ds.text.link);
    case A::tertiaryWhite:
        if (destructive)
            return TARNWICK_COLOUR(ds.status.errorSolid);
        return isDisabled ? TARNWICK_COLOUR(ds.action.disabledForeground) : TARNWICK_COLOUR(ds.text.onBrand);
    }
    return TARNWICK_COLOUR(ds.text.primary);
}

ThemeFillStyle background(A appearance, ThemeButtonRole role, bool isDisabled)
{
    // Has to come first: a clear look stays clear even when destructive or disabled, and shows
    // that state through its text and outline.
    if (!isFilled(appearance))
        return QBrush();
    if (role == ThemeButtonRole::destructive)
        return ThemeColourStyle { TARNWICK_COLOUR(ds.status.errorSolid) };
    if (isDisabled)
        return ThemeColourStyle { TARNWICK_COLOUR(ds.action.disabledBackground) };
    switch (appearance) {
    case A::primary:
    case A::primaryGradient:
        return ThemeGradientStyle { &ThemeGradients::dsButtonPrimary, ThemeGradient::topToBottom(), 1.0 };
    case A::primaryGradientDark:
        return ThemeGradientStyle { &ThemeGradients::primaryButtonDark, ThemeGradient::topToBottom(), 1.0 };
    case A::primaryWhite:
        // A fixed white, not a token, so the fill stays the same in every theme.
        return QBrush(white());
    case A::highlight:
        return ThemeColourStyle { TARNWICK_COLOUR(ds.accent.yellow) };
    // The check at the top has already returned for these looks; listing them keeps the switch
    // complete.
    case A::secondary:
    case A::secondaryTransparent:
    case A::tertiary:
    case A::tertiaryWhite:
        return QBrush();
    }
    return QBrush();
}

std::optional<ColourToken> border(A appearance, ThemeButtonRole role, bool isDisabled)
{
    if (appearance == A::secondary || appearance == A::secondaryTransparent)
        return foregroundToken(appearance, role, isDisabled);
    return std::nullopt;
}

std::optional<QColor> innerShadowColour(
    A appearance, ThemeButtonRole role, bool isDisabled, const ThemePalette& palette)
{
    // A destructive or disabled plate has a flat fill and no inner shadow, whatever its look.
    if (role == ThemeButtonRole::destructive || isDisabled)
        return std::nullopt;
    switch (appearance) {
    case A::primaryGradientDark:
        return black(0.6);
    case A::primaryWhite:
        return palette.primary300;
    case A::highlight:
        return black(0.25);
    // The first two get their inner layer from the primary shadow in
    // `TarnwickButtonStyle::resolve`; the clear looks have none.
    case A::primary:
    case A::primaryGradient:
    case A::secondary:
    case A::secondaryTransparent:
    case A::tertiary:
    case A::tertiaryWhite:
        return std::nullopt;
    }
    return std::nullopt;
}

bool isUnderlined(A appearance)
{
    return appearance == A::tertiary || appearance == A::tertiaryWhite;
}

bool usesPrimaryShadow(A appearance)
{
    // Tells only about the look; `resolve` also requires an enabled button with the regular role.
    return appearance == A::primary || appearance == A::primaryGradient;
}

bool hasDefaultShadow(A appearance)
{
    return isFilled(appearance);
}

} // namespace tarnwick::ButtonAppearance
