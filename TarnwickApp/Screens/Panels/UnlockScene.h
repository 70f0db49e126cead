#pragma once

#include "TarnwickApp/Presenters/UnlockInfo.h"

#include <QSizeF>

class QPainter;

namespace tarnwick {

// The two-second farewell of a session, drawn afresh for every t: the mascot pops up, is released at
// 0.32 s with rays, a ring, a flash and (when earned) confetti, and everything fades from 1.55 s.
struct UnlockScene
{
    static constexpr double length = 2.1;
    static constexpr double releaseAt = 0.32;

    static double backdropOpacity(double t);
    static double lift(double t);
    static double squash(double t);
    static double tilt(double t);
    static double hop(double t);

    static void paint(QPainter& painter, const UnlockInfo& info, double t, QSizeF size);
};

} // namespace tarnwick
