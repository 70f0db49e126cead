#pragma once

#include <QColor>
#include <optional>
#include <vector>

namespace tarnwick {

// A named shadow: layers drawn in order, each a drop shadow outside the shape or an inner shadow inside it.
struct ThemeShadow
{
    struct Layer
    {
        QColor colour;
        double radius = 0; // blur radius
        double x = 0; // positive to the right
        double y = 0; // positive downwards
        bool isInner = false;

        static Layer drop(const QColor& colour, double radius, double x, double y)
        {
            return { colour, radius, x, y, false };
        }
        static Layer inner(const QColor& colour, double radius, double x, double y)
        {
            return { colour, radius, x, y, true };
        }
        bool operator==(const Layer&) const = default;
    };

    std::vector<Layer> layers;

    ThemeShadow() = default;
    explicit ThemeShadow(std::vector<Layer> layers)
        : layers(std::move(layers))
    { }
    ThemeShadow(const QColor& colour, double radius, double x, double y)
        : layers { Layer::drop(colour, radius, x, y) }
    { }

    // One invisible drop-shadow layer: the value of a name that casts nothing (not an empty list).
    static const ThemeShadow& none();

    // The drop-shadow layers, in order.
    std::vector<Layer> outerLayers() const;
    // The first inner layer, the only one ever drawn inside a filled shape.
    std::optional<Layer> innerLayer() const;

    bool operator==(const ThemeShadow&) const = default;
};

} // namespace tarnwick
