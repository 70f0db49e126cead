#pragma once

#include "TarnwickDesign/ThemeColours.h"

namespace tarnwick {

enum class DividerVariant
{
    regular,
    secondary,
    light
};

// `regular` and `secondary` draw the same rule.
inline ColourToken colourOf(DividerVariant variant)
{
    return variant == DividerVariant::light ? TARNWICK_COLOUR(ds.text.onBrand)
                                            : TARNWICK_COLOUR(ds.border.input);
}

} // namespace tarnwick
