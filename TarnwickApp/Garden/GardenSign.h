#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QPaintDevice;

// The stage sign's board, whose size the model needs too: the robin perches on it and the notes rise
// from it, so hit tests and effects find it without the painting.
namespace tarnwick::gardenpaint {

// The bold display face at `size` scene units, whatever the device's resolution.
QFont displayFont(const QPaintDevice* device, double size);
// The stage sign's board: as wide as the name drawn on it and a margin of 14 either side.
double signWidth(const QString& name);
// The top of the stage sign, where the robin perches.
QPointF signTop(int stage);

} // namespace tarnwick::gardenpaint
