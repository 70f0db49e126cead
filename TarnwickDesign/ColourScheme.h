#pragma once

#include <QPalette>
#include <QVariant>
#include <optional>

namespace tarnwick {

// The appearance a window or a subtree is drawn in.
enum class ColourScheme
{
    light,
    dark
};

// The freedesktop appearance setting "color-scheme": 1 prefers dark, 2 prefers light, 0 (no preference)
// and anything else give nothing. The value may arrive wrapped in D-Bus variants, which are unwrapped.
std::optional<ColourScheme> colourSchemeFromPortalValue(const QVariant& value);
// The scheme a palette looks like: dark when its window colour is darker than mid-grey.
ColourScheme colourSchemeOfPalette(const QPalette& palette);

} // namespace tarnwick
