/*
 * Computes a picked berry's flight as a quadratic curve from its spot to the jar's mouth, and how
 * long floating effects last. Elapsed seconds become eased progress, which places the berry on the
 * curve.
 */
#include "TarnwickApp/Garden/GardenScene.h"

#include "TarnwickApp/Garden/GardenModel.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

double distanceToMouth(const QPointF& from)
{
    const QPointF mouth = GardenModel::jarMouth();
    return std::hypot(from.x() - mouth.x(), from.y() - mouth.y());
}

// The berry rests at its spot this long before it moves. Durations start at 0.52, so subtracting
// this never leaves zero.
constexpr double holdSeconds = 0.1;

} // namespace

double BerryFlight::duration(const QPointF& from)
{
    return distanceToMouth(from) / 1600 + 0.52;
}

double BerryFlight::progress(double seconds) const
{
    const double t = std::clamp((seconds - holdSeconds) / (duration() - holdSeconds), 0.0, 1.0);
    return 0.75 * t + 0.25 * t * t * (3 - 2 * t);
}

QPointF BerryFlight::control() const
{
    const QPointF mouth = GardenModel::jarMouth();
    // At least 150 above both ends, so the berry always comes down into the mouth.
    return { mouth.x() + 0.22 * (from.x() - mouth.x()), std::min(from.y(), mouth.y()) - 150 };
}

QPointF BerryFlight::position(double seconds) const
{
    const double e = progress(seconds);
    return (1 - e) * (1 - e) * from + 2 * (1 - e) * e * control() + e * e * GardenModel::jarMouth();
}

QPointF BerryFlight::arrivalVelocity() const
{
    // The curve's end slope is 2 × (mouth - control) and the easing's is 0.75, hence 1.5.
    return 1.5 * (GardenModel::jarMouth() - control()) / (duration() - holdSeconds);
}

double GardenEffect::lifetime(Kind kind)
{
    switch (kind) {
    case Kind::weight:
        return 1.15;
    case Kind::basket:
        return 2.3;
    case Kind::note:
        return 1.3;
    }
    return 1.3;
}

} // namespace tarnwick
