/*
 * Chooses a sheet's background gradient and its text colour from a variant and the colour scheme.
 * Both choices rest on sheetIsGradient(), so they switch together and the text colour always
 * belongs to the background behind it.
 */
#pragma once

#include "TarnwickDesign/ColourScheme.h"
#include "TarnwickDesign/ThemeStyle.h"

namespace tarnwick {

enum class SheetVariant
{
    default_, // "default" in the token vocabulary; the word is reserved in C++
    gradient,
    gradientInDark
};

namespace detail {
inline bool sheetIsGradient(SheetVariant variant, ColourScheme scheme)
{
    // Every scheme other than light counts as dark for gradientInDark.
    return variant == SheetVariant::gradient
        || (variant == SheetVariant::gradientInDark && scheme != ColourScheme::light);
}
} // namespace detail

inline ThemeGradientStyle backgroundOf(SheetVariant variant, ColourScheme scheme)
{
    if (detail::sheetIsGradient(variant, scheme))
        return { &ThemeGradients::bluePage, ThemeGradient::Elliptical { { 0.48, 0.33 }, 0, 0.5 }, 1.0 };
    return { &ThemeGradients::dsSheet, ThemeGradient::topToBottom(), 1.0 };
}

// For gradientInDark, the light scheme gives the primary text colour over dsSheet; other schemes
// give onBrand over bluePage.
inline ColourToken foregroundOf(SheetVariant variant, ColourScheme scheme)
{
    return detail::sheetIsGradient(variant, scheme) ? TARNWICK_COLOUR(ds.text.onBrand)
                                                    : TARNWICK_COLOUR(ds.text.primary);
}

} // namespace tarnwick
