#pragma once

#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QImage>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;

namespace tarnwick {

// Where a border lies relative to a shape's edge.
enum class ThemeBorderPlacement
{
    inside,
    centre,
    outside
};

enum class ThemeEdge
{
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = leading | trailing,
    vertical = top | bottom,
    all = horizontal | vertical
};

// The painting and layout side of the theme: what screens use to apply tokens with QPainter and layouts.
namespace ThemePainting {

// A rounded rectangle; radii larger than half the shorter side are clamped (a capsule).
QPainterPath roundedRect(const QRectF& rect, double radius);
QPainterPath roundedRect(
    const QRectF& rect, double topLeading, double bottomLeading, double bottomTrailing, double topTrailing);

// How far a border of width `width` is inset from the edge: w/2 inside, 0 centred, -w/2 outside.
double borderInset(double width, ThemeBorderPlacement placement);

// The drop-shadow layers a shadow token draws: its outer layers, at most the first three.
std::vector<ThemeShadow::Layer> drawnShadowLayers(const ThemeShadow& shadow);
// A blurred picture of `shape` in `colour` at full opacity (draw it at the colour's opacity), whose
// top-left goes at `origin`. Kept in a small cache while the shape's outline, the blur, the colour and the
// pixel ratio stay, so repainting a shadow costs one image draw.
struct ShadowImage
{
    QImage image;
    QPointF origin;
};
ShadowImage shadowImage(
    const QPainterPath& shape, const QColor& colour, double radius, qreal devicePixelRatio);
// The drawn layers of `shadow` under `shape` as one picture with each layer's opacity in it, to be drawn
// at full opacity. Kept like the single blurs: one picture per shadow rather than one per layer.
ShadowImage shadowImage(const QPainterPath& shape, const ThemeShadow& shadow, qreal devicePixelRatio);
// The same for the shape of a picture (its opaque pixels); the origin is relative to the picture's top-left.
ShadowImage shadowImage(const QImage& picture, const QColor& colour, double radius);
// Three box passes of `box` pixels either side over `mask`'s alpha, as a shadow is blurred; an 8-bit
// picture of the same size.
QImage blurredAlpha(const QImage& mask, int box);
// Paints the drawn layers of `shadow` under a picture whose top-left lies at `topLeft` (call before
// drawing the picture).
void paintPictureShadow(QPainter& painter, const QImage& picture, QPointF topLeft, const ThemeShadow& shadow);
// Paints the drawn layers of `shadow` under `shape` (call before filling the shape).
void paintShadow(QPainter& painter, const QPainterPath& shape, const ThemeShadow& shadow);
// Paints the first inner layer of `shadow` inside `shape` (call after filling it).
void paintInnerShadow(QPainter& painter, const QPainterPath& shape, const ThemeShadow& shadow);
// How far a shadow's layers reach beyond the shape, so a widget can reserve room for it.
QMarginsF shadowMargins(const ThemeShadow& shadow);

// A card: the shadow, the fill, then a border, all from tokens.
struct Card
{
    RadiusToken radius = &ThemeRadii::card;
    ThemeFillStyle fill = ThemeColourStyle { TARNWICK_COLOUR(ds.surface.card) };
    std::optional<ShadowToken> shadow = &ThemeShadows::dsCard;
    std::optional<ColourToken> border = TARNWICK_COLOUR(ds.border.default_);
    StrokeToken borderWidth = &ThemeStrokes::xs;
    ThemeBorderPlacement placement = ThemeBorderPlacement::inside;
    // The shadow's inner highlight along the card's edge (where the shadow has one).
    bool innerHighlight = true;
};
void paintCard(QPainter& painter, const QRectF& rect, const Theme& theme, const Card& card);

// A border ring of the theme's width and radius, placed inside, centred on or outside `rect`'s edge.
void paintBorder(QPainter& painter, const QRectF& rect, const Theme& theme, RadiusToken radius,
    StrokeToken stroke, ColourToken colour, ThemeBorderPlacement placement);

// Padding of the theme's amount on the given edges (negative pulls them outwards).
QMarginsF padding(
    const Theme& theme, PaddingToken token, ThemeEdge edges = ThemeEdge::all, bool negative = false);
// Horizontal padding by one token and vertical by another.
QMarginsF paddingAxes(const Theme& theme, PaddingToken horizontal, PaddingToken vertical);

// The frame of an icon: a square of the token's size, or one dimension fixed and the other following the
// image's aspect ratio when only `width` or only `height` is given.
QSizeF iconFrame(const Theme& theme, const QSizeF& imageSize, std::optional<IconSizeToken> width,
    std::optional<IconSizeToken> height);

// The opacity of a view: the override when given, else 1 when enabled and the disabled opacity when not.
double disabledOpacity(const Theme& theme, bool enabled, std::optional<bool> disabledOverride = std::nullopt);

// The keyboard focus ring every control draws: a line in the focus colour around the rounded rectangle
// `shape` with a small gap, so it shows beside a filled shape of any colour. Its outer edge lies
// focusRingRoom(theme) outside `shape`: keep that much room around a shape that can take the focus.
// On the brand's navy surfaces (the sidebar) pass `onBrand`: the ring takes the text colour on brand.
// Nothing is drawn while FocusRings are hidden (the focus came from a click).
void paintFocusRing(
    QPainter& painter, const QRectF& shape, double radius, const Theme& theme, bool onBrand = false);
// The same ring drawn within `bounds` (a control with no room around it): its outer edge on the bounds.
void paintFocusRingWithin(
    QPainter& painter, const QRectF& bounds, double radius, const Theme& theme, bool onBrand = false);
double focusRingRoom(const Theme& theme);

} // namespace ThemePainting
} // namespace tarnwick
