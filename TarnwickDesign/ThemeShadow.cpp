/*
 * Splits a shadow's layers by kind: the drop layers as a list, and the first inner layer as an
 * optional. Both are returned as copies, so they can outlive the shadow.
 */
#include "TarnwickDesign/ThemeShadow.h"

#include "TarnwickDesign/Colour.h"

#include <algorithm>

namespace tarnwick {

const ThemeShadow& ThemeShadow::none()
{
    static const ThemeShadow shadow(black(0), 0, 0, 0);
    return shadow;
}

std::vector<ThemeShadow::Layer> ThemeShadow::outerLayers() const
{
    std::vector<Layer> result;
    std::copy_if(
        layers.begin(), layers.end(), std::back_inserter(result), [](const Layer& l) { return !l.isInner; });
    return result;
}

std::optional<ThemeShadow::Layer> ThemeShadow::innerLayer() const
{
    // Inner layers after the first are ignored.
    const auto it = std::find_if(layers.begin(), layers.end(), [](const Layer& l) { return l.isInner; });
    if (it == layers.end())
        return std::nullopt;
    return *it;
}

} // namespace tarnwick
