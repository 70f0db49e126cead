/*
 * Paints the parts that the heads-up and time-up cards share, into whatever rectangle the caller
 * gives. Both functions leave the painter's pen changed, and the font or brush too, so callers set
 * their own before drawing further.
 */
#include "TarnwickApp/Screens/Panels/TimeLimitCardPainting.h"

#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarnwick::TimeLimitCardPainting {

void paintBackground(QPainter& painter, const QRectF& rect, double cornerRadius, ShadowToken shadow)
{
    QPainterPath path;
    path.addRoundedRect(rect, cornerRadius, cornerRadius);
    // The shadow goes first so that the card's fill covers the part beneath it.
    motion::paintPanelShadow(painter, path, shadow);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, MotionPalette::cardTop());
    fill.setColorAt(0.5, MotionPalette::cardMiddle());
    fill.setColorAt(1, MotionPalette::cardBottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(MotionPalette::colours().cardEdge, 1));
    painter.drawPath(path);
}

void paintKicker(QPainter& painter, QPointF topLeft, double width, const QString& text)
{
    const QColor colour = MotionPalette::butter();
    // Rendered for the device's pixel ratio, so the 11 px glass stays sharp on a high-density
    // screen.
    const QImage glass = ImageAssets::render(
        ImageResources::Symbols::hourglass, QSize(11, 11), colour, painter.device()->devicePixelRatioF());
    painter.drawImage(QPointF(topLeft.x(), topLeft.y() + 2), glass);
    painter.setFont(motion::panelFont(11, QFont::Bold, 1.1));
    painter.setPen(colour);
    // The text starts 17 px in, the 11 px glass plus a 6 px gap, so a width of 280 leaves 263. The
    // metrics come from the painter's font, which must be set before this.
    const QString elided = painter.fontMetrics().elidedText(text, Qt::ElideRight, int(width - 17));
    painter.drawText(
        QRectF(topLeft.x() + 17, topLeft.y(), width - 17, 15), Qt::AlignLeft | Qt::AlignVCenter, elided);
}

} // namespace tarnwick::TimeLimitCardPainting
