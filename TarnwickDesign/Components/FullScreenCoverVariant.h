#pragma once

#include "TarnwickDesign/ColourScheme.h"
#include "TarnwickDesign/ThemeColours.h"

namespace tarnwick {

enum class FullScreenCoverVariant
{
    regular,
    secondary,
    secondaryAdaptive
};

// `secondaryAdaptive` is `secondary` in the light scheme and `regular` in the dark one.
inline ColourToken backgroundOf(FullScreenCoverVariant variant, ColourScheme scheme)
{
    const bool card = variant == FullScreenCoverVariant::secondary
        || (variant == FullScreenCoverVariant::secondaryAdaptive && scheme == ColourScheme::light);
    return card ? TARNWICK_COLOUR(ds.surface.card) : TARNWICK_COLOUR(ds.bg.canvas);
}

} // namespace tarnwick
