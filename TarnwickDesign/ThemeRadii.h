#pragma once

#include "TarnwickDesign/MetricToken.h"

namespace tarnwick {

// Corner radii, in points. `xl` is larger than half of any control's height: it makes a capsule.
struct ThemeRadii
{
    double xs = 4, sm = 8, md = 12, lg = 16, xl = 200, card = 20;

    static constexpr double xsPlus = 6;
    static constexpr double smPlus = 10;
    static constexpr double mdPlus = 14;
    static constexpr double lgPlus = 20;
    static constexpr double xxl = 24;
    static constexpr double hg = 32;

    static const ThemeRadii& standard()
    {
        static const ThemeRadii value;
        return value;
    }
    bool operator==(const ThemeRadii&) const = default;
};

using RadiusToken = MetricToken<ThemeRadii>;

} // namespace tarnwick
