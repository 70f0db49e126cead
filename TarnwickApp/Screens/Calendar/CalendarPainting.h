#pragma once

#include "TarnwickApp/Calendar/CalendarItem.h"
#include "TarnwickDesign/Theme.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace tarnwick {

// Drawing helpers the calendar's painted views share.
namespace CalendarPainting {

// The theme colour of a token path from the item vocabulary ("ds.text.secondary").
QColor colour(const Theme& theme, const QString& path);
QColor withOpacity(QColor colour, double opacity);
// An item's tile: its symbol on a rounded square of its accent colour.
void paintTile(QPainter& painter, const QRectF& rect, const CalendarItem& item, const Theme& theme);
// A custom size and weight of the design font.
QFont font(const Theme& theme, double size, QFont::Weight weight, double tracking = 0);

} // namespace CalendarPainting
} // namespace tarnwick
