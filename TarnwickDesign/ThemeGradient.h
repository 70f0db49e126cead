#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>
#include <optional>
#include <variant>
#include <vector>

namespace tarnwick {

// A point as fractions of the filled rectangle: (0, 0) top-left, (1, 1) bottom-right; values outside
// 0..1 lie outside it.
struct UnitPoint
{
    double x = 0;
    double y = 0;
    bool operator==(const UnitPoint&) const = default;
};

// A list of colour stops with an optional geometry of its own.
class ThemeGradient
{
public:
    struct Stop
    {
        QColor colour;
        double location = 0;
        bool operator==(const Stop&) const = default;
    };
    struct Linear
    {
        UnitPoint start, end;
        bool operator==(const Linear&) const = default;
    };
    struct Radial // radii in points
    {
        UnitPoint center;
        double startRadius = 0, endRadius = 0;
        bool operator==(const Radial&) const = default;
    };
    struct Elliptical // radii as fractions of the rectangle (0.5 reaches its edges)
    {
        UnitPoint center;
        double startRadiusFraction = 0, endRadiusFraction = 0;
        bool operator==(const Elliptical&) const = default;
    };
    using Geometry = std::variant<Linear, Radial, Elliptical>;

    ThemeGradient() = default;
    ThemeGradient(std::vector<Stop> stops, std::optional<Geometry> geometry = std::nullopt)
        : m_stops(std::move(stops))
        , m_geometry(std::move(geometry))
    { }
    // A flat fill: the colour at 0 and at 1, top to bottom.
    static ThemeGradient flat(const QColor& colour);

    const std::vector<Stop>& stops() const { return m_stops; }
    const std::optional<Geometry>& geometry() const { return m_geometry; }

    // Every stop's opacity multiplied by `factor`; locations and geometry unchanged.
    ThemeGradient opacity(double factor) const;

    // The brush that fills `rect` with the gradient's own geometry (top to bottom when it has none).
    QBrush brush(const QRectF& rect) const;
    // The stops laid out with `geometry`, whatever the gradient's own.
    QBrush brush(const QRectF& rect, const Geometry& geometry) const;

    static constexpr Linear topToBottom() { return Linear { { 0.5, 0 }, { 0.5, 1 } }; }

    bool operator==(const ThemeGradient&) const = default;

private:
    std::vector<Stop> m_stops;
    std::optional<Geometry> m_geometry;
};

} // namespace tarnwick
