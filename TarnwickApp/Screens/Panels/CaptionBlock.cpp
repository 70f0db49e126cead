/*
 * Lays out and paints a stamped kicker, a title and a wrapped line as they look at one moment of
 * their entrance. All three are measured first, because the block is centred on its total height,
 * then drawn from the top down. Nothing is kept between frames: the caller moves the animation on
 * through clock and stampAge.
 */
#include "TarnwickApp/Screens/Panels/CaptionBlock.h"

#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickDesign/Colour.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

void shadowedText(QPainter& painter, const QRectF& box, int flags, const QString& text, const QColor& colour)
{
    // The shade follows the text's own alpha: 0.78 gives 0.25 × 0.78 = 0.195.
    painter.setPen(withOpacity(MotionPalette::colours().shade, 0.25 * colour.alphaF()));
    painter.drawText(box.translated(0, 3), flags, text);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
}

} // namespace

void CaptionBlock::paint(QPainter& painter, QPointF centre, double width) const
{
    using motion::clamp01;
    const QFont stampFont = motion::panelFont(16, QFont::Bold);
    // One line, shrinking to half size at most.
    QFont titleFont = motion::panelFont(titleSize, QFont::Bold);
    const double natural = QFontMetricsF(titleFont).horizontalAdvance(title);
    // At size 40, a title 500 wide in a width of 400 gets 32 pixels; past twice the width it stays
    // at 20 and is still wider than its box.
    if (natural > width)
        titleFont.setPixelSize(std::max(1, int(titleSize * std::max(0.5, width / natural))));
    const QFont lineFont = motion::panelFont(17, QFont::Medium);
    const double stampHeight = QFontMetricsF(stampFont).height();
    const double titleHeight = QFontMetricsF(titleFont).height();
    // The 1000 is only room to wrap in; the height used is the wrapped text's.
    const QRectF lineBounds = QFontMetricsF(lineFont).boundingRect(
        QRectF(0, 0, width, 1000), Qt::AlignHCenter | Qt::TextWordWrap, line);
    const double total = stampHeight + 8 + titleHeight + 8 + lineBounds.height();
    double y = centre.y() - total / 2;
    const double left = centre.x() - width / 2;

    painter.save();
    motion::paintStampText(
        painter, QPointF(centre.x(), y + stampHeight / 2), kicker, stampAge, stampFont, stampColour, 3);
    y += stampHeight + 8;

    const double titleProgress = clamp01((clock - titleDelay) / 0.4);
    const double titleFade = clamp01((clock - titleDelay) / 0.3);
    const double baseOpacity = painter.opacity();
    // Eases out: halfway through the fade the factor is already 0.75. Multiplying by the painter's
    // own opacity keeps a fade set by the caller.
    painter.setOpacity(baseOpacity * (1 - (1 - titleFade) * (1 - titleFade)));
    painter.setFont(titleFont);
    shadowedText(painter, QRectF(left, y + titleRise * std::pow(1 - titleProgress, 3), width, titleHeight),
        Qt::AlignHCenter | Qt::TextSingleLine, title, MotionPalette::ink());
    y += titleHeight + 8;

    const double lineProgress = clamp01((clock - lineDelay) / 0.4);
    const double lineFade = clamp01((clock - lineDelay) / 0.3);
    // Starts again from baseOpacity, since setOpacity replaces the title's value.
    painter.setOpacity(baseOpacity * (1 - (1 - lineFade) * (1 - lineFade)));
    painter.setFont(lineFont);
    QColor lineColour(MotionPalette::ink());
    lineColour.setAlphaF(float(lineOpacity));
    shadowedText(painter,
        QRectF(left, y + lineRise * std::pow(1 - lineProgress, 3), width, lineBounds.height()),
        Qt::AlignHCenter | Qt::TextWordWrap, line, lineColour);
    painter.restore();
}

} // namespace tarnwick
