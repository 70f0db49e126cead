#pragma once

#include "TarnwickDesign/ThemePainting.h"

#include <QPainterPath>
#include <functional>
#include <optional>

namespace tarnwick {

// One shape, filled, stroked or both, whose geometry and stroke width come from the theme at draw time.
// The fill covers the whole shape; only the stroke is placed inside, on or outside its edge.
class ThemeStyledShape
{
public:
    using MakeShape = std::function<QPainterPath(const Theme&, const QRectF&)>;

    explicit ThemeStyledShape(MakeShape makeShape);
    static ThemeStyledShape roundedRectangle(RadiusToken radius);
    static ThemeStyledShape unevenRoundedRectangle(RadiusToken topLeading, RadiusToken bottomLeading,
        RadiusToken bottomTrailing, RadiusToken topTrailing);
    static ThemeStyledShape rectangle();

    ThemeStyledShape fill(ThemeFillStyle style) const;
    ThemeStyledShape stroke(ThemeFillStyle style, StrokeToken lineWidth = &ThemeStrokes::xs,
        ThemeBorderPlacement placement = ThemeBorderPlacement::inside) const;

    const std::optional<ThemeFillStyle>& fillStyle() const { return m_fill; }
    const std::optional<ThemeFillStyle>& strokeStyle() const { return m_stroke; }
    StrokeToken lineWidth() const { return m_lineWidth; }
    ThemeBorderPlacement placement() const { return m_placement; }

    QPainterPath shape(const Theme& theme, const QRectF& rect) const { return m_makeShape(theme, rect); }
    // The outline the stroke follows: the shape of `rect` inset by the placement's amount.
    QPainterPath strokePath(const Theme& theme, const QRectF& rect) const;
    void paint(QPainter& painter, const QRectF& rect, const Theme& theme) const;

private:
    MakeShape m_makeShape;
    std::optional<ThemeFillStyle> m_fill;
    std::optional<ThemeFillStyle> m_stroke;
    StrokeToken m_lineWidth = &ThemeStrokes::xs;
    ThemeBorderPlacement m_placement = ThemeBorderPlacement::inside;
};

} // namespace tarnwick
