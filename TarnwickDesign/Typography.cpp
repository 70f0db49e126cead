/*
 * Applies themed fonts to widgets and computes the height of text blocks.
 */
#include "TarnwickDesign/Typography.h"

#include <QWidget>
#include <cmath>

namespace tarnwick::Typography {

void apply(QWidget* widget, const Theme& theme, FontStyleToken token)
{
    const ThemeTextStyle& style = theme.typography.style(token);
    widget->setFont(theme.typography.font(token));
    // Size 14 with line height 20 leaves 2.934 of spacing; half is 1.467, so the padding is 1.
    const int pad = int(std::lround(style.verticalPadding()));
    const QMargins margins = widget->contentsMargins();
    // Top and bottom are replaced, not added to, so repeated calls do not accumulate padding.
    widget->setContentsMargins(margins.left(), pad, margins.right(), pad);
}

void applyCustom(QWidget* widget, const Theme& theme, double size, QFont::Weight weight)
{
    widget->setFont(theme.typography.customFont(size, weight));
}

double blockHeight(const Theme& theme, FontStyleToken token, int lines, double naturalLineHeight)
{
    return lines * (naturalLineHeight + theme.typography.style(token).lineSpacing());
}

} // namespace tarnwick::Typography
