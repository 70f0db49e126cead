/*
 * Gives gaps in two forms: members, which a copy can change and which count in ==, and static
 * constants, which are shared by all instances and take no part in it.
 */
#pragma once

#include "TarnwickDesign/MetricToken.h"

namespace tarnwick {

// Gaps between stacked items, in points.
struct ThemeSpacing
{
    double xxs = 2, xs = 4, xsPlus = 6, sm = 8, md = 12, lg = 16, xl = 20, xxl = 24, xxxl = 28, hg = 32,
           en = 40;

    static constexpr double none = 0;
    static constexpr double smPlus = 10;
    static constexpr double mdPlus = 14;
    static constexpr double lgPlus = 18;

    static const ThemeSpacing& standard()
    {
        static const ThemeSpacing value;
        return value;
    }
    bool operator==(const ThemeSpacing&) const = default;
};

using SpacingToken = MetricToken<ThemeSpacing>;

} // namespace tarnwick
