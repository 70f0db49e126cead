/*
 * Turns a fill style into a brush when drawing: the variant's held style is resolved against the
 * theme, and gradients are faded if asked and fitted to the rectangle.
 */
#include "TarnwickDesign/ThemeStyle.h"

namespace tarnwick {

ThemeGradient ThemeGradientStyle::resolvedGradient(const Theme& theme) const
{
    const ThemeGradient& token = theme.gradient(gradient);
    return opacity < 1.0 ? token.opacity(opacity) : token;
}

QBrush ThemeGradientStyle::resolve(const Theme& theme, const QRectF& rect) const
{
    const ThemeGradient g = resolvedGradient(theme);
    return geometry ? g.brush(rect, *geometry) : g.brush(rect);
}

QBrush resolveStyle(const ThemeFillStyle& style, const Theme& theme, const QRectF& rect)
{
    return std::visit(
        [&](const auto& s) -> QBrush {
            using S = std::decay_t<decltype(s)>;
            // Decided at compile time because QBrush has no resolve() to call.
            if constexpr (std::is_same_v<S, QBrush>)
                return s;
            else
                return s.resolve(theme, rect);
        },
        style);
}

} // namespace tarnwick
