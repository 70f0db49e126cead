#pragma once

#include "TarnwickDesign/Components/ThemeButtonAppearance.h"
#include "TarnwickDesign/FontStyleToken.h"

#include <QMarginsF>
#include <vector>

namespace tarnwick {

enum class ThemeButtonSize
{
    s,
    m,
    l,
    xl
};

namespace ButtonSize {

const std::vector<ThemeButtonSize>& all();
const char* toString(ThemeButtonSize size);
// Vertical padding on top and bottom, horizontal on both sides (left, top, right, bottom).
QMarginsF padding(ThemeButtonSize size);
// The outlined looks are narrower; tertiary ignores the size.
QMarginsF paddingForAppearance(ThemeButtonSize size, ThemeButtonAppearance appearance);
struct InnerShadowMetrics
{
    double offsetY;
    double blurRadius;
    bool operator==(const InnerShadowMetrics&) const = default;
};
InnerShadowMetrics innerShadowMetrics(ThemeButtonSize size);
FontStyleToken textStyle(ThemeButtonSize size);
// The radius of the button's hit shape, the same for every size.
constexpr double cornerRadius = 40;

} // namespace ButtonSize
} // namespace tarnwick
