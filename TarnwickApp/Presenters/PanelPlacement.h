#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarnwick {

// Centred on the display's free area and raised by 12 % of its height: where the knock panel and
// the time-up card sit.
QPoint raisedCentre(const QRect& available, const QSize& size);
// 16 points in from the top-right corner of the free area: where the heads-up sits.
QPoint topRightCorner(const QRect& available, const QSize& size);

} // namespace tarnwick
