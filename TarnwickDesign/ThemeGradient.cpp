/*
 * Turns colour stops and a geometry given in fractions into a QBrush for a concrete rectangle. The
 * one-argument brush picks the geometry and hands over to the other, which builds the matching Qt
 * gradient and passes the stops through setStops.
 */
#include "TarnwickDesign/ThemeGradient.h"

#include "TarnwickDesign/Colour.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>

namespace tarnwick {
namespace {

// With x 10 and width 200, a point.x of 0.41 lands at 10 + 82 = 92. Fractions are not clamped, so
// a gradient line may start or end outside the rectangle.
QPointF at(const QRectF& rect, const UnitPoint& point)
{
    return { rect.x() + point.x * rect.width(), rect.y() + point.y * rect.height() };
}

void setStops(QGradient& gradient, const std::vector<ThemeGradient::Stop>& stops)
{
    // Qt wants ascending locations in 0..1; the first and last colours continue outwards (pad spread).
    QGradientStops qtStops;
    for (const auto& stop : stops) {
        const double location = std::clamp(stop.location, 0.0, 1.0);
        // A stop that lies before the last kept one is dropped, not sorted in: 0, 0.6, 0.5 keeps
        // only the first two.
        if (!qtStops.isEmpty() && location < qtStops.last().first)
            continue;
        qtStops.append({ location, stop.colour });
    }
    // With no stops at all, Qt falls back to a blend from black to white.
    gradient.setStops(qtStops);
    gradient.setSpread(QGradient::PadSpread);
}

} // namespace

ThemeGradient ThemeGradient::flat(const QColor& colour)
{
    return ThemeGradient({ { colour, 0 }, { colour, 1 } }, topToBottom());
}

ThemeGradient ThemeGradient::opacity(double factor) const
{
    ThemeGradient result = *this;
    for (auto& stop : result.m_stops)
        stop.colour = withOpacity(stop.colour, factor);
    return result;
}

QBrush ThemeGradient::brush(const QRectF& rect) const
{
    return brush(rect, m_geometry.value_or(Geometry(topToBottom())));
}

QBrush ThemeGradient::brush(const QRectF& rect, const Geometry& geometry) const
{
    if (const auto* linear = std::get_if<Linear>(&geometry)) {
        QLinearGradient gradient(at(rect, linear->start), at(rect, linear->end));
        setStops(gradient, m_stops);
        return QBrush(gradient);
    }
    if (const auto* radial = std::get_if<Radial>(&geometry)) {
        const QPointF center = at(rect, radial->center);
        // Qt takes the outer circle first and the focal circle second, so location 0 sits at
        // startRadius and location 1 at endRadius.
        QRadialGradient gradient(center, radial->endRadius, center, radial->startRadius);
        setStops(gradient, m_stops);
        return QBrush(gradient);
    }
    // Elliptical: a circle in the unit square, stretched over the rectangle.
    const auto& elliptical = std::get<Elliptical>(geometry);
    // Stays in unit coordinates, without at(), because the transform below places it. A further
    // Geometry alternative needs its own branch above, or std::get throws.
    const QPointF center(elliptical.center.x, elliptical.center.y);
    QRadialGradient gradient(center, elliptical.endRadiusFraction, center, elliptical.startRadiusFraction);
    setStops(gradient, m_stops);
    QBrush brush(gradient);
    // Points are scaled first and then moved: with x 10 and width 200, a unit x of 0.5 maps to
    // 110.
    brush.setTransform(QTransform::fromTranslate(rect.x(), rect.y()).scale(rect.width(), rect.height()));
    return brush;
}

} // namespace tarnwick
