#pragma once

#include "TarnwickApp/Garden/GardenPalette.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QImage;
class QPainter;

// The gardener who waters the bush: the mascot in a straw hat, and the can it holds, drawn as two
// pictures so the can can tilt on its own. Both draw into the gardener's frame, 180 by 173 units with
// the origin at its top-left corner.
namespace tarnwick::gardenpaint {

constexpr QRectF gardenerFrame()
{
    return { 0, 0, 180, 173 };
}
// The point of the frame the can tilts about.
constexpr QPointF gardenerCanPivot()
{
    return { 0.2 * 180, 120 };
}

void gardener(QPainter& painter);
void gardenerCan(QPainter& painter);
// The light the gardener stands in, multiplied into its colours: warm in the morning, pink at dusk and
// blue at night; white (no change) by day.
QColor gardenerTint(GardenTime time);
// Multiplies every pixel's colour by `tint`, keeping its opacity.
void multiplyImage(QImage& image, const QColor& tint);

} // namespace tarnwick::gardenpaint
