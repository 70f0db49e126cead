/*
 * Keeps the measures of the button sizes in one table, from which padding, inner shadow and text
 * style are read. A size's enum value is the index of its row, so table and enum have to agree.
 * Only paddingForAppearance looks at the appearance as well: outlined looks take the narrower side
 * column, tertiary has fixed margins, and the rest get the plain padding.
 */
#include "TarnwickDesign/Components/ThemeButtonSize.h"

namespace tarnwick::ButtonSize {
namespace {

struct Row
{
    double vertical, horizontal, outlinedHorizontal, shadowY, shadowBlur;
    FontStyleToken text;
};

const Row& row(ThemeButtonSize size)
{
    // Rows follow the order of the enumerators, s to xl, and the index is not checked: a new size
    // needs its row here and its entry in names and all().
    static const Row rows[] = {
        { 5, 12, 10, -5, 5, FontStyleToken::labelControlM },
        { 7, 16, 14, -6, 5, FontStyleToken::labelControlM },
        { 10, 20, 16, -6, 5, FontStyleToken::labelControlM },
        { 15, 24, 20, -8, 8, FontStyleToken::labelControlL },
    };
    return rows[int(size)];
}

} // namespace

const std::vector<ThemeButtonSize>& all()
{
    static const std::vector<ThemeButtonSize> sizes { ThemeButtonSize::s, ThemeButtonSize::m,
        ThemeButtonSize::l, ThemeButtonSize::xl };
    return sizes;
}

const char* toString(ThemeButtonSize size)
{
    static const char* const names[] = { "s", "m", "l", "xl" };
    return names[int(size)];
}

QMarginsF padding(ThemeButtonSize size)
{
    const Row& r = row(size);
    return { r.horizontal, r.vertical, r.horizontal, r.vertical };
}

QMarginsF paddingForAppearance(ThemeButtonSize size, ThemeButtonAppearance appearance)
{
    switch (appearance) {
    case ThemeButtonAppearance::secondary:
    case ThemeButtonAppearance::secondaryTransparent: {
        // Size m gets 14 at the sides here instead of 16, with the same 7 above and below.
        const Row& r = row(size);
        return { r.outlinedHorizontal, r.vertical, r.outlinedHorizontal, r.vertical };
    }
    case ThemeButtonAppearance::tertiary:
        return { 8, 4, 8, 4 };
    case ThemeButtonAppearance::primary:
    case ThemeButtonAppearance::primaryGradient:
    case ThemeButtonAppearance::primaryGradientDark:
    case ThemeButtonAppearance::primaryWhite:
    case ThemeButtonAppearance::highlight:
    case ThemeButtonAppearance::tertiaryWhite:
        return padding(size);
    }
    return padding(size);
}

InnerShadowMetrics innerShadowMetrics(ThemeButtonSize size)
{
    const Row& r = row(size);
    return { r.shadowY, r.shadowBlur };
}

FontStyleToken textStyle(ThemeButtonSize size)
{
    return row(size).text;
}

} // namespace tarnwick::ButtonSize
