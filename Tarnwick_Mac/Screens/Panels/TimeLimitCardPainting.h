#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace tarnwick::TimeLimitCardPainting {

// The dark blue card behind both time-limit panels, with its drop shadow.
void paintBackground(QPainter& painter, const QRectF& rect, double cornerRadius, double shadowOpacity,
    double shadowRadius, double shadowDrop);
// The hourglass and the kicker text in butter; returns the height used.
void paintKicker(QPainter& painter, QPointF topLeft, double width, const QString& text);

} // namespace tarnwick::TimeLimitCardPainting
