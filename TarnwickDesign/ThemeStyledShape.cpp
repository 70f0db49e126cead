/*
 * Keeps a shape as a function from theme and rectangle to a path, and paints it filled, stroked or
 * both. fill() and stroke() return changed copies, so calls can be chained and a shared base stays
 * as it was. Tokens are resolved only in paint(), so one object can be drawn under different
 * themes.
 */
#include "TarnwickDesign/ThemeStyledShape.h"

#include <QPainter>

namespace tarnwick {

ThemeStyledShape::ThemeStyledShape(MakeShape makeShape)
    : m_makeShape(std::move(makeShape))
{ }

ThemeStyledShape ThemeStyledShape::roundedRectangle(RadiusToken radius)
{
    return ThemeStyledShape([radius](const Theme& theme, const QRectF& rect) {
        return ThemePainting::roundedRect(rect, theme.radiusOf(radius));
    });
}

ThemeStyledShape ThemeStyledShape::unevenRoundedRectangle(
    RadiusToken topLeading, RadiusToken bottomLeading, RadiusToken bottomTrailing, RadiusToken topTrailing)
{
    return ThemeStyledShape([=](const Theme& theme, const QRectF& rect) {
        return ThemePainting::roundedRect(rect, theme.radiusOf(topLeading), theme.radiusOf(bottomLeading),
            theme.radiusOf(bottomTrailing), theme.radiusOf(topTrailing));
    });
}

ThemeStyledShape ThemeStyledShape::rectangle()
{
    return ThemeStyledShape([](const Theme&, const QRectF& rect) {
        QPainterPath path;
        path.addRect(rect);
        return path;
    });
}

ThemeStyledShape ThemeStyledShape::fill(ThemeFillStyle style) const
{
    ThemeStyledShape copy = *this;
    copy.m_fill = std::move(style);
    return copy;
}

ThemeStyledShape ThemeStyledShape::stroke(
    ThemeFillStyle style, StrokeToken lineWidth, ThemeBorderPlacement placement) const
{
    ThemeStyledShape copy = *this;
    copy.m_stroke = std::move(style);
    copy.m_lineWidth = lineWidth;
    copy.m_placement = placement;
    return copy;
}

QPainterPath ThemeStyledShape::strokePath(const Theme& theme, const QRectF& rect) const
{
    // An inset of 1 turns 100 by 40 into 98 by 38; a negative one enlarges the rectangle. The path
    // is built anew, with the same radius tokens.
    const double inset = ThemePainting::borderInset(theme.strokeOf(m_lineWidth), m_placement);
    return m_makeShape(theme, rect.adjusted(inset, inset, -inset, -inset));
}

void ThemeStyledShape::paint(QPainter& painter, const QRectF& rect, const Theme& theme) const
{
    if (!m_fill && !m_stroke)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_fill)
        painter.fillPath(shape(theme, rect), resolveStyle(*m_fill, theme, rect));
    // The stroke comes after the fill so that it stays visible where the two overlap.
    if (m_stroke) {
        // The brush is resolved for the full rectangle, not the inset one, so a gradient spans the
        // same area in stroke and fill.
        QPen pen(resolveStyle(*m_stroke, theme, rect), theme.strokeOf(m_lineWidth), Qt::SolidLine,
            Qt::FlatCap, Qt::MiterJoin);
        // Above QPen's default of 2, so sharp corners keep their points longer before being cut
        // off.
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(strokePath(theme, rect));
    }
    painter.restore();
}

} // namespace tarnwick
