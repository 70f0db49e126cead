/*
 * Turns a display's free area and a window size into the window's top-left point, keeping the
 * area's own origin.
 */
#include "TarnwickApp/Presenters/PanelPlacement.h"

#include <cmath>

namespace tarnwick {

QPoint raisedCentre(const QRect& available, const QSize& size)
{
    const double x = available.x() + available.width() / 2.0 - size.width() / 2.0;
    // An area 800 high at y 0 and a card 280 high give 400 - 140 - 96 = 164.
    const double y
        = available.y() + available.height() / 2.0 - size.height() / 2.0 - 0.12 * available.height();
    return { int(std::lround(x)), int(std::lround(y)) };
}

QPoint topRightCorner(const QRect& available, const QSize& size)
{
    return { available.x() + available.width() - size.width() - 16, available.y() + 16 };
}

} // namespace tarnwick
