#pragma once

#include <QPointF>

class QPainter;

namespace tarnwick {

// The mascot as a puppet: its upper part lifts off the body (a seam fills the gap), and the whole
// figure squashes and tilts about a point near its feet. It draws in an S × S square whose top-left
// corner is `topLeft`, and does not clip what its transforms carry outside.
struct PobbiRig
{
    static constexpr double cutLine = 331.0 / 1024.0;
    static constexpr double seamHeight = 0.036;
    static constexpr QPointF pivot { 0.5, 0.93 };

    double size = 150;
    double lift = 0;
    double squash = 1;
    double tilt = 0; // degrees, clockwise

    // The lift in points and whether the seam shows.
    double liftPoints() const;
    bool showsSeam() const { return liftPoints() > 0.5; }

    void paint(QPainter& painter, QPointF topLeft) const;

    bool operator==(const PobbiRig&) const = default;
};

} // namespace tarnwick
