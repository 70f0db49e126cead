#pragma once

#include "TarnwickDesign/ThemeShadows.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace tarnwick::TimeLimitCardPainting {

// The dark blue card behind both time-limit panels, with the theme's drop shadow `shadow`.
void paintBackground(QPainter& painter, const QRectF& rect, double cornerRadius, ShadowToken shadow);
// The hourglass and the kicker text in butter; returns the height used.
void paintKicker(QPainter& painter, QPointF topLeft, double width, const QString& text);

} // namespace tarnwick::TimeLimitCardPainting
