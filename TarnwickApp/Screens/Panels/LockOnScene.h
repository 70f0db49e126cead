#pragma once

#include "TarnwickApp/Presenters/LockOnInfo.h"

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace tarnwick {

// The three-second greeting of a new session, drawn afresh for every t: the mascot drops in, the
// locked apps spiral into it, the lock snaps at 1.2 s and the group flies into the tray item.
struct LockOnScene
{
    static constexpr double length = 3.0;
    static constexpr double snapAt = 1.2;

    // Values of the timeline that tests and the scene share.
    static double backdropOpacity(double t);
    static double lift(double t);
    static double squash(double t);
    // Where icon `i` of `n` is at t, and its eased flight q.
    static QPointF iconPosition(int i, int n, double t, QSizeF size, double* eased = nullptr);
    static double landingTime(int i) { return 0.92 + 0.055 * i; }

    static void paint(QPainter& painter, const LockOnInfo& info, double t, QSizeF size, QPointF menuTarget);
};

} // namespace tarnwick
