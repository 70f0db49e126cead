#pragma once

#include "TarnwickDesign/MetricToken.h"

namespace tarnwick {

// Edge lengths of square icons, in points.
struct ThemeIconSizes
{
    double xs = 16, sm = 20, md = 24, lg = 28, xl = 32, xxl = 40, hg = 52;

    static const ThemeIconSizes& standard()
    {
        static const ThemeIconSizes value;
        return value;
    }
    bool operator==(const ThemeIconSizes&) const = default;
};

using IconSizeToken = MetricToken<ThemeIconSizes>;

} // namespace tarnwick
