/*
 * Keeps the animation timings as plain doubles, so that an AnimationToken can point at any one of
 * them.
 */
#pragma once

#include "TarnwickDesign/MetricToken.h"

#include <QEasingCurve>

namespace tarnwick {

// Scales and durations (seconds) of the animations.
struct ThemeAnimations
{
    double loadingScaleMin = 0.99, loadingScaleMax = 1.0, loadingDuration = 1.0, tabSwipeDuration = 0.25,
           easeDuration = 0.3;

    // Static, so no token can name it; changing it leaves easeDuration, also 0.3, as it was.
    static constexpr double standardDuration = 0.3;
    static QEasingCurve standardEase() { return QEasingCurve(QEasingCurve::InOutQuad); }

    static const ThemeAnimations& standard()
    {
        static const ThemeAnimations value;
        return value;
    }
    bool operator==(const ThemeAnimations&) const = default;
};

using AnimationToken = MetricToken<ThemeAnimations>;

} // namespace tarnwick
