/*
 * Turns the kind of button a screen asks for into the look it is drawn with. Nine variants name
 * their look directly and ignore the colour scheme; the other six pick one of two looks by it. The
 * list and the name table are written out by hand beside the enum, so the three have to change
 * together.
 */
#include "TarnwickDesign/Components/ThemeButtonVariant.h"

namespace tarnwick {

using V = ThemeButtonVariant;
using A = ThemeButtonAppearance;

const std::vector<ThemeButtonVariant>& allThemeButtonVariants()
{
    static const std::vector<V> all { V::primary, V::primaryGradient, V::primaryGradientDark, V::primaryWhite,
        V::highlight, V::secondary, V::secondaryTransparent, V::tertiary, V::tertiaryWhite,
        V::primaryContrast, V::primarySolidContrast, V::primaryGradientContrast, V::primaryGradientAdaptive,
        V::secondaryAdaptive, V::secondaryContrast };
    return all;
}

const char* toString(ThemeButtonVariant variant)
{
    // Indexed by the enum's value without a check, so the names must keep the enumerators' order;
    // a variant added in the middle of the enum alone would shift the names after it.
    static const char* const names[] = { "primary", "primaryGradient", "primaryGradientDark", "primaryWhite",
        "highlight", "secondary", "secondaryTransparent", "tertiary", "tertiaryWhite", "primaryContrast",
        "primarySolidContrast", "primaryGradientContrast", "primaryGradientAdaptive", "secondaryAdaptive",
        "secondaryContrast" };
    return names[int(variant)];
}

ThemeButtonAppearance appearanceOf(ThemeButtonVariant variant, ColourScheme scheme)
{
    // Every scheme other than light takes the second look.
    const bool light = scheme == ColourScheme::light;
    switch (variant) {
    case V::primaryContrast:
        return light ? A::primaryGradientDark : A::primaryWhite;
    case V::primarySolidContrast:
        return light ? A::primary : A::primaryWhite;
    case V::primaryGradientContrast:
        return light ? A::primaryGradient : A::primaryWhite;
    case V::primaryGradientAdaptive:
        return light ? A::primaryGradientDark : A::primaryGradient;
    case V::secondaryAdaptive:
        return light ? A::secondary : A::secondaryTransparent;
    case V::secondaryContrast:
        return light ? A::secondary : A::tertiaryWhite;
    case V::primary:
        return A::primary;
    case V::primaryGradient:
        return A::primaryGradient;
    case V::primaryGradientDark:
        return A::primaryGradientDark;
    case V::primaryWhite:
        return A::primaryWhite;
    case V::highlight:
        return A::highlight;
    case V::secondary:
        return A::secondary;
    case V::secondaryTransparent:
        return A::secondaryTransparent;
    case V::tertiary:
        return A::tertiary;
    case V::tertiaryWhite:
        return A::tertiaryWhite;
    }
    // Each listed variant has returned by now; with no default label, a compiler can warn about a
    // new variant that has no case.
    return A::primary;
}

} // namespace tarnwick
