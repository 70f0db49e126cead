#pragma once

#include "TarnwickDesign/MetricToken.h"

namespace tarnwick {

// Insets inside containers, in points; `page` is the inset of a page's content.
struct ThemePadding
{
    double xxs = 2, xs = 4, xsPlus = 6, sm = 8, md = 12, lg = 16, xl = 20, xxl = 24, xxxl = 28, hg = 32,
           page = 16;

    static constexpr double none = 0;
    static constexpr double smPlus = 10;
    static constexpr double mdPlus = 14;
    static constexpr double lgPlus = 18;

    static const ThemePadding& standard()
    {
        static const ThemePadding value;
        return value;
    }
    bool operator==(const ThemePadding&) const = default;
};

using PaddingToken = MetricToken<ThemePadding>;

} // namespace tarnwick
