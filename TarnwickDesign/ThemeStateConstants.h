#pragma once

namespace tarnwick {

// Opacities of the disabled and loading states.
struct ThemeStateConstants
{
    double disabledOpacity = 0.5, skeletonOpacityMin = 0.3, skeletonOpacityMax = 1.0;

    static const ThemeStateConstants& standard()
    {
        static const ThemeStateConstants value;
        return value;
    }
    bool operator==(const ThemeStateConstants&) const = default;
};

} // namespace tarnwick
