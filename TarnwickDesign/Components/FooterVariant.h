#pragma once

#include "TarnwickDesign/ThemeStyle.h"

namespace tarnwick {

enum class FooterVariant
{
    regular,
    transparent
};

// A transparent footer has a clear background and border (an empty brush).
inline ThemeFillStyle backgroundOf(FooterVariant variant)
{
    if (variant == FooterVariant::transparent)
        return QBrush();
    return ThemeColourStyle { TARNWICK_COLOUR(ds.bg.canvas) };
}

inline ThemeFillStyle borderOf(FooterVariant variant)
{
    if (variant == FooterVariant::transparent)
        return QBrush();
    return ThemeColourStyle { TARNWICK_COLOUR(ds.border.default_) };
}

} // namespace tarnwick
