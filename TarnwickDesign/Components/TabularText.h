#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace tarnwick {

// Text whose digits all take the width of the widest digit, so a running clock does not jitter (the
// design font's tabular figures are not reachable through this Qt's font API).
namespace TabularText {

double width(const QFont& font, const QString& text);
// Draws `text` with its baseline's left end at `baseline`; returns the x where it ended.
double draw(QPainter& painter, const QFont& font, const QString& text, QPointF baseline);

} // namespace TabularText
} // namespace tarnwick
