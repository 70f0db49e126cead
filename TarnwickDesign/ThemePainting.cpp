#include "TarnwickDesign/ThemePainting.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarnwick::ThemePainting {
namespace {

// One pass of a box blur over an 8-bit alpha image, in both directions.
void boxBlur(QImage& alpha, int radius)
{
    if (radius <= 0)
        return;
    const int w = alpha.width(), h = alpha.height();
    std::vector<int> line(std::max(w, h));
    const auto blurLine = [&](auto get, auto set, int length) {
        int sum = 0;
        const int window = 2 * radius + 1;
        for (int i = -radius; i <= radius; ++i)
            sum += get(std::clamp(i, 0, length - 1));
        for (int i = 0; i < length; ++i) {
            line[i] = sum / window;
            sum += get(std::min(i + radius + 1, length - 1)) - get(std::max(i - radius, 0));
        }
        for (int i = 0; i < length; ++i)
            set(i, line[i]);
    };
    for (int y = 0; y < h; ++y) {
        uchar* row = alpha.scanLine(y);
        blurLine([row](int i) { return int(row[i]); }, [row](int i, int v) { row[i] = uchar(v); }, w);
    }
    for (int x = 0; x < w; ++x) {
        blurLine([&](int i) { return int(alpha.scanLine(i)[x]); },
            [&](int i, int v) { alpha.scanLine(i)[x] = uchar(v); }, h);
    }
}

// `shape` filled in `colour`, blurred by `radius`, as an image whose top-left lies at `origin`.
QImage blurredShape(const QPainterPath& shape, const QColor& colour, double radius, QPointF& origin)
{
    const int spread = int(std::ceil(radius * 1.5)) + 1;
    const QRectF bounds = shape.boundingRect().adjusted(-spread, -spread, spread, spread);
    origin = bounds.topLeft();
    QImage alpha(bounds.size().toSize() + QSize(1, 1), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-origin);
        p.fillPath(shape, Qt::black);
    }
    // Three box passes approximate a Gaussian whose spread matches the blur radius.
    const int box = int(std::lround(radius / 2.0));
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(alpha, box);
    QImage coloured = alpha.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&coloured);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(coloured.rect(), colour);
    return coloured;
}

} // namespace

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    return roundedRect(rect, radius, radius, radius, radius);
}

QPainterPath roundedRect(
    const QRectF& rect, double topLeading, double bottomLeading, double bottomTrailing, double topTrailing)
{
    const double limit = std::max(0.0, std::min(rect.width(), rect.height()) / 2);
    const auto clamp = [limit](double r) { return std::clamp(r, 0.0, limit); };
    const double tl = clamp(topLeading), bl = clamp(bottomLeading), br = clamp(bottomTrailing),
                 tr = clamp(topTrailing);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

double borderInset(double width, ThemeBorderPlacement placement)
{
    switch (placement) {
    case ThemeBorderPlacement::inside:
        return width / 2;
    case ThemeBorderPlacement::centre:
        return 0;
    case ThemeBorderPlacement::outside:
        return -width / 2;
    }
    return 0;
}

std::vector<ThemeShadow::Layer> drawnShadowLayers(const ThemeShadow& shadow)
{
    auto layers = shadow.outerLayers();
    if (layers.size() > 3)
        layers.resize(3);
    return layers;
}

void paintShadow(QPainter& painter, const QPainterPath& shape, const ThemeShadow& shadow)
{
    for (const auto& layer : drawnShadowLayers(shadow)) {
        if (layer.colour.alpha() == 0)
            continue;
        QPointF origin;
        const QImage image
            = blurredShape(shape.translated(layer.x, layer.y), layer.colour, layer.radius, origin);
        painter.drawImage(origin, image);
    }
}

void paintInnerShadow(QPainter& painter, const QPainterPath& shape, const ThemeShadow& shadow)
{
    const auto layer = shadow.innerLayer();
    if (!layer || layer->colour.alpha() == 0)
        return;
    // The shadow is cast by everything outside the shape, moved by the offset and seen through the shape.
    const double reach = layer->radius * 2 + std::abs(layer->x) + std::abs(layer->y) + 2;
    QPainterPath outside;
    outside.addRect(shape.boundingRect().adjusted(-reach, -reach, reach, reach));
    outside = outside.subtracted(shape.translated(layer->x, layer->y));
    QPointF origin;
    const QImage image = blurredShape(outside, layer->colour, layer->radius, origin);
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.drawImage(origin, image);
    painter.restore();
}

QMarginsF shadowMargins(const ThemeShadow& shadow)
{
    QMarginsF margins;
    for (const auto& layer : drawnShadowLayers(shadow)) {
        const double blur = layer.radius * 1.5;
        margins.setLeft(std::max(margins.left(), blur - layer.x));
        margins.setRight(std::max(margins.right(), blur + layer.x));
        margins.setTop(std::max(margins.top(), blur - layer.y));
        margins.setBottom(std::max(margins.bottom(), blur + layer.y));
    }
    return margins;
}

void paintBorder(QPainter& painter, const QRectF& rect, const Theme& theme, RadiusToken radius,
    StrokeToken stroke, ColourToken colour, ThemeBorderPlacement placement)
{
    const double width = theme.strokeOf(stroke);
    const double inset = borderInset(width, placement);
    const QRectF ring = rect.adjusted(inset, inset, -inset, -inset);
    QPen pen(theme.colour(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(ring, std::max(0.0, theme.radiusOf(radius) - inset)));
    painter.restore();
}

void paintCard(QPainter& painter, const QRectF& rect, const Theme& theme, const Card& card)
{
    const QPainterPath shape = roundedRect(rect, theme.radiusOf(card.radius));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (card.shadow)
        paintShadow(painter, shape, theme.shadow(*card.shadow));
    painter.fillPath(shape, resolveStyle(card.fill, theme, rect));
    if (card.shadow)
        paintInnerShadow(painter, shape, theme.shadow(*card.shadow));
    painter.restore();
    if (card.border)
        paintBorder(painter, rect, theme, card.radius, card.borderWidth, *card.border, card.placement);
}

QMarginsF padding(const Theme& theme, PaddingToken token, ThemeEdge edges, bool negative)
{
    const double v = theme.paddingOf(token) * (negative ? -1 : 1);
    const auto has = [edges](ThemeEdge e) { return (int(edges) & int(e)) != 0; };
    return { has(ThemeEdge::leading) ? v : 0, has(ThemeEdge::top) ? v : 0, has(ThemeEdge::trailing) ? v : 0,
        has(ThemeEdge::bottom) ? v : 0 };
}

QMarginsF paddingAxes(const Theme& theme, PaddingToken horizontal, PaddingToken vertical)
{
    return padding(theme, horizontal, ThemeEdge::horizontal) + padding(theme, vertical, ThemeEdge::vertical);
}

QSizeF iconFrame(const Theme& theme, const QSizeF& imageSize, std::optional<IconSizeToken> width,
    std::optional<IconSizeToken> height)
{
    const double aspect = imageSize.height() > 0 ? imageSize.width() / imageSize.height() : 1.0;
    if (width && height)
        return { theme.iconSizeOf(*width), theme.iconSizeOf(*height) };
    if (height)
        return { theme.iconSizeOf(*height) * aspect, theme.iconSizeOf(*height) };
    if (width)
        return { theme.iconSizeOf(*width), aspect > 0 ? theme.iconSizeOf(*width) / aspect : 0 };
    return imageSize;
}

double disabledOpacity(const Theme& theme, bool enabled, std::optional<bool> disabledOverride)
{
    const double dimmed = theme.stateConstants.disabledOpacity;
    if (disabledOverride)
        return *disabledOverride ? dimmed : 1.0;
    return enabled ? 1.0 : dimmed;
}

} // namespace tarnwick::ThemePainting
