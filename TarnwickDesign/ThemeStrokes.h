/*
 * Gives line widths as members with defaults. hairline and xs are both 1 but separate, so changing
 * one leaves the other.
 */
#pragma once

#include "TarnwickDesign/MetricToken.h"

namespace tarnwick {

// Line widths, in points.
struct ThemeStrokes
{
    double hairline = 1, selected = 1.5, xs = 1, sm = 2, md = 3;

    static const ThemeStrokes& standard()
    {
        static const ThemeStrokes value;
        return value;
    }
    bool operator==(const ThemeStrokes&) const = default;
};

using StrokeToken = MetricToken<ThemeStrokes>;

} // namespace tarnwick
