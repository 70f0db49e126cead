/*
 * Maps a variant to its background colour token: the card surface for `secondary`, the canvas for
 * anything else.
 */
#pragma once

#include "TarnwickDesign/ThemeColours.h"

namespace tarnwick {

enum class HeaderContentFooterVariant
{
    regular,
    secondary
};

inline ColourToken backgroundOf(HeaderContentFooterVariant variant)
{
    return variant == HeaderContentFooterVariant::secondary ? TARNWICK_COLOUR(ds.surface.card)
                                                            : TARNWICK_COLOUR(ds.bg.canvas);
}

} // namespace tarnwick
