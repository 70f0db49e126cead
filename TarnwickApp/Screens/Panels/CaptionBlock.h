#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

namespace tarnwick {

// The stamped kicker, title and line under the mascot of the lock-on and unlock scenes.
struct CaptionBlock
{
    QString kicker;
    QString title;
    QString line;
    double clock = 0; // x: seconds since the caption's moment
    double stampAge = 0; // seconds since the stamp
    QColor stampColour;
    double titleSize = 40;
    double titleRise = 18;
    double titleDelay = 0.18;
    double lineOpacity = 0.78;
    double lineRise = 14;
    double lineDelay = 0.3;

    // Draws the block centred horizontally on `centre`, its middle at `centre`, `width` wide.
    void paint(QPainter& painter, QPointF centre, double width) const;
};

} // namespace tarnwick
