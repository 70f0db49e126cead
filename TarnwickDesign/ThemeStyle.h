#pragma once

#include "TarnwickDesign/Theme.h"

#include <QBrush>
#include <QRectF>
#include <optional>
#include <variant>

namespace tarnwick {

// A colour token to paint with, resolved against the theme in force when drawn.
struct ThemeColourStyle
{
    ColourToken token;
    QBrush resolve(const Theme& theme, const QRectF& = {}) const { return QBrush(theme.colour(token)); }
};

// A gradient token to paint with; `geometry` replaces the token's own, and an `opacity` below 1 fades
// every stop (1 or more leaves it as it is: the style never brightens).
struct ThemeGradientStyle
{
    GradientToken gradient;
    std::optional<ThemeGradient::Geometry> geometry;
    double opacity = 1.0;

    ThemeGradient resolvedGradient(const Theme& theme) const;
    QBrush resolve(const Theme& theme, const QRectF& rect) const;
};

// Either style, or a fixed brush for one-off fills.
using ThemeFillStyle = std::variant<ThemeColourStyle, ThemeGradientStyle, QBrush>;
QBrush resolveStyle(const ThemeFillStyle& style, const Theme& theme, const QRectF& rect);

} // namespace tarnwick
