/*
 * Looks up text styles in a fixed table and builds fonts from them. font() takes the token's row
 * from style(), has customFont() set family, size and weight, and then adds the tracking. The
 * object holds no state, so any two instances compare equal.
 */
#include "TarnwickDesign/ThemeTypography.h"

#include <array>

namespace tarnwick {
namespace {

// In FontStyleToken's declaration order.
const std::array<ThemeTextStyle, 33> kStyles { { { 40, QFont::Black, 44, -1 },
    { 24, QFont::ExtraBold, 34, 0 }, { 20, QFont::ExtraBold, 26, -0.3 }, { 18, QFont::ExtraBold, 22, -0.3 },
    { 16, QFont::Bold, 20, 0 }, { 16, QFont::Medium, 24, 0 }, { 16, QFont::DemiBold, 24, 0 },
    { 15, QFont::Bold, 20, 0 }, { 15, QFont::ExtraBold, 20, -0.3 }, { 14, QFont::Bold, 20, 0 },
    { 14, QFont::Medium, 20, 0 }, { 14, QFont::DemiBold, 20, 0 }, { 14, QFont::Normal, 20, 0 },
    { 16, QFont::DemiBold, 20, 0 }, { 14, QFont::DemiBold, 18, 0 }, { 14, QFont::ExtraBold, 19, 0 },
    { 13, QFont::ExtraBold, 18, 0 }, { 13, QFont::Medium, 18, 0 }, { 13, QFont::DemiBold, 18, 0 },
    { 13, QFont::Bold, 18, 0 }, { 12, QFont::Medium, 16, 0 }, { 12, QFont::DemiBold, 16, 0 },
    { 12, QFont::Bold, 16, 0 }, { 12, QFont::ExtraBold, 16, 0 }, { 11, QFont::ExtraBold, 14, 0 },
    { 11, QFont::DemiBold, 14, 0 }, { 10, QFont::ExtraBold, 14, 0.6 }, { 10, QFont::Bold, 14, 0 },
    { 10, QFont::DemiBold, 14, 0 }, { 9, QFont::ExtraBold, 12, 0 }, { 11, QFont::ExtraBold, 16, 0 },
    { 12, QFont::ExtraBold, 18, 0.9 }, { 22, QFont::ExtraBold, 26, -0.4 } } };

} // namespace

const QString& ThemeTypography::family()
{
    static const QString name = QStringLiteral("Montserrat");
    return name;
}

const ThemeTextStyle& ThemeTypography::style(FontStyleToken token) const
{
    // The token's number is the row index, so reordering tokens without the table would give wrong
    // styles. An index of 33 or more throws std::out_of_range.
    return kStyles.at(std::size_t(token));
}

QFont ThemeTypography::font(FontStyleToken token) const
{
    const ThemeTextStyle& s = style(token);
    QFont font = customFont(s.size, s.weight);
    if (s.tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, s.tracking);
    return font;
}

QFont ThemeTypography::customFont(double size, QFont::Weight weight) const
{
    QFont font(family());
    // QFont needs a pixel size above 0, so the rounded size is held to at least 1: 13.5 gives 14,
    // and 0.3 gives 1.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

} // namespace tarnwick
