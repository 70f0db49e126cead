/*
 * Paints the still and the slowly moving parts of the garden with vector paths: berries, bush,
 * sky, ground, jar, stand, sign and drifting lights. Colours come from a GardenPalette and from
 * gardenColours(), and shared helpers for pens, circles and gradients keep the outlines alike.
 * paintBush ties together mound, leaves or clumps, buds and ripe berries, while sky and ground
 * stack their layers from far to near. The drifting lights are first worked out by movingLights
 * and then drawn, bounded or compared from that one result. Fixed shapes, the stars and the cut
 * outlines of bushes are kept between calls; random details use fixed seeds, so a repaint gives
 * the same picture.
 */
#include "TarnwickApp/Screens/Garden/GardenPaint.h"

#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Garden/GardenPalette.h"
#include "TarnwickApp/Garden/GardenRandom.h"
#include "TarnwickApp/Screens/Garden/GardenBlur.h"
#include "TarnwickApp/Screens/Garden/GardenColours.h"
#include "TarnwickCore/PictureCacheDrop.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace tarnwick::gardenpaint {

namespace {

constexpr double gpPi = 3.14159265358979323846;

QColor gpHex(quint32 value, double opacity = 1)
{
    return color(GardenRGB::hex(value), opacity);
}

QPen gpOutline(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Round caps, mitred joins.
QPen gpRound(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
}

// Butt caps, round joins.
QPen gpRoundJoin(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
}

// Butt caps, mitred joins.
QPen gpPlain(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QRectF gpCircle(double cx, double cy, double r)
{
    return { cx - r, cy - r, 2 * r, 2 * r };
}

void gpFillCircle(QPainter& p, double cx, double cy, double r, const QBrush& brush)
{
    QPainterPath path;
    path.addEllipse(gpCircle(cx, cy, r));
    p.fillPath(path, brush);
}

QPainterPath gpCirclePath(double cx, double cy, double r)
{
    QPainterPath path;
    path.addEllipse(gpCircle(cx, cy, r));
    return path;
}

// Brings v into the range from a up to but not including b, which has to be larger than a. With
// -40 and 1260, 1270 becomes -30 and -50 becomes 1250.
double gpWrap(double v, double a, double b)
{
    const double span = b - a;
    double m = std::fmod(v - a, span);
    // std::fmod keeps the sign of its first argument, so values below a need one more span.
    if (m < 0)
        m += span;
    return a + m;
}

// Passes the palette's time along with the tone, which gpHex does not do; scene tones that should
// follow the time of day go through here.
GardenRGB gpTint(const QColor& tone, const GardenPalette& palette)
{
    return GardenRGB::fromHex(toneHex(tone), palette.time);
}

// Text centred on a point, whatever the font's metrics.
void gpCentredText(QPainter& p, const QPointF& centre, const QString& text)
{
    const QRectF box(centre.x() - 500, centre.y() - 100, 1000, 200);
    p.drawText(box, Qt::AlignCenter, text);
}

struct GpStop
{
    double at;
    QColor colour;
};

// Stops run from 0 at the centre to 1 at the radius; beyond the radius Qt goes on with the last
// colour.
QRadialGradient gpRadial(QPointF centre, double radius, std::initializer_list<GpStop> stops)
{
    QRadialGradient gradient(centre, radius);
    for (const GpStop& stop : stops)
        gradient.setColorAt(stop.at, stop.colour);
    return gradient;
}

QRadialGradient gpRadialStops(QPointF centre, double radius, const QGradientStops& stops)
{
    QRadialGradient gradient(centre, radius);
    for (const QGradientStop& stop : stops)
        gradient.setColorAt(stop.first, stop.second);
    return gradient;
}

} // namespace

// Channels are clamped because QColor::fromRgbF does not accept values outside 0 to 1, while
// colour arithmetic may go slightly past them.
QColor color(const GardenRGB& colour, double opacity)
{
    return QColor::fromRgbF(float(std::clamp(colour.r, 0.0, 1.0)), float(std::clamp(colour.g, 0.0, 1.0)),
        float(std::clamp(colour.b, 0.0, 1.0)), float(std::clamp(opacity, 0.0, 1.0)));
}

QFont displayFont(const QPainter& painter, double size)
{
    // Asks for the font by the device being painted on, so the painter has to be active here.
    return displayFont(painter.device(), size);
}

QColor inkColor()
{
    // Worked out once and kept for the life of the process.
    static const QColor ink = color(GardenRGB::ink());
    return ink;
}

// --- path helpers ---

void addStar(QPainterPath& path, int points, double outer, double inner, double cx, double cy)
{
    // Outer and inner corners take turns, starting with an outer one straight up. Five points make
    // ten corners, 36 degrees apart.
    for (int k = 0; k < 2 * points; ++k) {
        const double a = k * gpPi / points - gpPi / 2;
        const double radius = k % 2 == 0 ? outer : inner;
        const QPointF vertex(cx + radius * std::cos(a), cy + radius * std::sin(a));
        if (k == 0)
            path.moveTo(vertex);
        else
            path.lineTo(vertex);
    }
    // Adds a closed figure to whatever the path already holds, so several stars can share one
    // path.
    path.closeSubpath();
}

// Runs from the base at the origin to the tip at (length, 0). The control points lie up to 0.44 of
// the length aside, but the edge itself comes only about 0.28 away from the middle line.
QPainterPath leafPath(double length)
{
    const double l = length;
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(0.3 * l, -0.44 * l, 0.8 * l, -0.3 * l, l, 0);
    path.cubicTo(0.8 * l, 0.3 * l, 0.3 * l, 0.44 * l, 0, 0);
    path.closeSubpath();
    return path;
}

QPainterPath veinPath(double length)
{
    // Leaves both ends of the leaf free: a leaf of 10 has its vein from 1.4 to 7.6.
    return veinPath(0.14 * length, 0.76 * length);
}

QPainterPath veinPath(double from, double to)
{
    QPainterPath path;
    path.moveTo(from, 0);
    path.lineTo(to, 0);
    return path;
}

// Four points at `size` from the centre. Each side uses the centre as its control point, which
// pulls it inwards and keeps the shape within `size` in every direction.
QPainterPath sparklePath(double cx, double cy, double size)
{
    QPainterPath path;
    path.moveTo(cx, cy - size);
    path.quadTo(cx, cy, cx + size, cy);
    path.quadTo(cx, cy, cx, cy + size);
    path.quadTo(cx, cy, cx - size, cy);
    path.quadTo(cx, cy, cx, cy - size);
    return path;
}

// Starts 9 above the berry's top and ends 1 inside it, so the berry has to be drawn afterwards to
// cover the end. r is the radius of the berry below.
QPainterPath stemPath(double x, double y, double r)
{
    const double t = y - r;
    QPainterPath path;
    path.moveTo(x, t - 9);
    path.quadTo(x + 2, t - 5, x, t + 1);
    return path;
}

// A shorter stem for buds; it ends exactly at the top of the circle.
QPainterPath smallStemPath(double x, double y, double r)
{
    const double t = y - r;
    QPainterPath path;
    path.moveTo(x, t - 7);
    path.quadTo(x + 1.5, t - 4, x, t);
    return path;
}

// Paints straight through the painter's transform at any angle, without a cached picture. `base`
// is the stem end of the leaf and the point it turns about.
void leaf(QPainter& painter, const GardenRGB& colour, const QPointF& base, double degrees, double length,
    double outline, double vein)
{
    painter.save();
    painter.translate(base);
    painter.rotate(degrees);
    const QPainterPath shape = leafPath(length);
    painter.fillPath(shape, color(colour));
    painter.strokePath(shape, gpRoundJoin(inkColor(), outline));
    painter.strokePath(veinPath(length), gpRound(color(colour.mixed(GardenRGB::ink(), 0.35)), vein));
    painter.restore();
}

// --- berries ---

double berryLineWidth(double r)
{
    // Small berries keep a readable contour: the floor of 1.4 holds up to a radius of about 9.3,
    // while a radius of 17 gives 2.55.
    return std::max(0.15 * r, 1.4);
}

QRadialGradient bodyShading(BerryKind kind, double x, double y, double r)
{
    // The light comes from the upper left. This centre is about 0.49 r away from the berry's, so
    // the far edge lies at 1.49 r, inside the gradient's 1.56 r, and the last stop is not quite
    // reached.
    const QPointF usual(x - 0.28 * r, y - 0.4 * r);
    const QPointF wide(x - 0.3 * r, y - 0.4 * r);
    const GardenColours::BerryBodies& bodies = gardenColours().berryBodies;
    switch (kind) {
    case BerryKind::blueberry:
        return gpRadialStops(usual, 1.56 * r, bodies.blueberry);
    case BerryKind::raspberry:
        return gpRadialStops(wide, 1.6 * r, bodies.raspberry);
    case BerryKind::blackberry:
        return gpRadialStops(wide, 1.6 * r, bodies.blackberry);
    case BerryKind::redcurrant:
        return gpRadialStops(usual, 1.56 * r, bodies.redcurrant);
    case BerryKind::gooseberry:
        return gpRadialStops(usual, 1.56 * r, bodies.gooseberry);
    case BerryKind::golden:
        return gpRadialStops(usual, 1.56 * r, bodies.golden);
    case BerryKind::moon:
        return gpRadialStops(usual, 1.6 * r, bodies.moon);
    case BerryKind::star:
        return gpRadialStops(usual, 1.6 * r, bodies.star);
    case BerryKind::prism:
        // Centred and twice as wide as the berry, so the edge falls on the middle of the gradient
        // and just the first half of its stops shows.
        return gpRadialStops(QPointF(x, y), 2 * r, bodies.prism);
    case BerryKind::blossom:
        return gpRadialStops(usual, 1.56 * r, bodies.blossom);
    case BerryKind::honey:
        return gpRadialStops(usual, 1.56 * r, bodies.honey);
    case BerryKind::ember:
        return gpRadialStops(QPointF(x - 0.24 * r, y - 0.32 * r), 1.56 * r, bodies.ember);
    case BerryKind::frost:
        return gpRadialStops(usual, 1.56 * r, bodies.frost);
    }
    // Plain white for a value outside the listed kinds, so a brush is still returned.
    return gpRadial(usual, 1.56 * r, { { 0, Qt::white }, { 1, Qt::white } });
}

// Two white marks at the upper left, a tilted oval and a small dot. Each is scaled into the
// painter's opacity on its own, so a faded berry keeps a faded shine.
void shine(QPainter& painter, double x, double y, double r)
{
    painter.save();
    painter.translate(x - 0.36 * r, y - 0.38 * r);
    painter.rotate(-35);
    painter.setOpacity(painter.opacity() * 0.9);
    QPainterPath highlight;
    highlight.addEllipse(QPointF(0, 0), 0.27 * r, 0.16 * r);
    painter.fillPath(highlight, gardenColours().white);
    painter.restore();
    painter.save();
    painter.setOpacity(painter.opacity() * 0.75);
    gpFillCircle(painter, x - 0.6 * r, y - 0.02 * r, 0.07 * r, gardenColours().white);
    painter.restore();
}

// How far each of the three sparks has risen, from 0 up to 1, over 2.4 seconds. At 1.2 seconds the
// phases are 0.5, 0.83 and 0.16, so the sparks do not start together.
QList<double> emberSparkPhases(double time)
{
    QList<double> phases;
    for (int j = 0; j < 3; ++j) {
        const double v = time / 2.4 + 0.33 * j;
        phases.append(v - std::trunc(v));
    }
    return phases;
}

namespace {

void gpRoundBerryBody(QPainter& p, BerryKind kind, const std::optional<QColor>& silhouette,
    const QColor& outline, double x, double y, double r, double lw)
{
    // One path serves fill and outline, so the contour sits exactly on the edge.
    const QPainterPath body = gpCirclePath(x, y, r);
    if (silhouette)
        p.fillPath(body, *silhouette);
    else
        p.fillPath(body, bodyShading(kind, x, y, r));
    p.strokePath(body, gpOutline(outline, lw));
}

// A silhouette gets just the body and the calyx in one flat colour; the drupelets are left out.
void gpBramble(QPainter& p, BerryKind kind, const std::optional<QColor>& silhouette, const QColor& outline,
    double x, double y, double r, double lw)
{
    const bool rasp = kind == BerryKind::raspberry;
    QPainterPath body;
    // Slightly taller than wide, 1.06 r against r.
    body.addEllipse(QRectF(x - r, y - 1.06 * r, 2 * r, 2.12 * r));
    p.fillPath(body,
        silhouette ? *silhouette
                   : (rasp ? gardenColours().berries.raspberryBody : gardenColours().berries.blackberryBody));
    if (!silhouette) {
        QList<QPointF> centres;
        // Nine drupelets in an outer ring, five in an inner ring and one in the middle, fifteen in
        // all. They are painted in this order, so the inner ones overlap the outer.
        for (int j = 0; j < 9; ++j) {
            const double a = j * 2 * gpPi / 9 - gpPi / 2 + 0.2;
            centres.append({ x + 0.64 * r * std::cos(a), y + 0.68 * r * std::sin(a) });
        }
        for (int k = 0; k < 5; ++k) {
            const double a = -gpPi / 2 + 0.5 + k * 2 * gpPi / 5;
            centres.append({ x + 0.3 * r * std::cos(a), y + 0.32 * r * std::sin(a) });
        }
        centres.append({ x, y });
        // An outer drupelet reaches at most 0.68 r + 0.31 r = 0.99 r from the centre, which keeps
        // it within the body's height.
        const double rho = 0.31 * r;
        const QColor edge
            = rasp ? gardenColours().berries.raspberryEdge : gardenColours().berries.blackberryEdge;
        const QColor gleam = rasp ? withOpacity(gardenColours().berries.raspberryGleam, 0.9)
                                  : withOpacity(gardenColours().berries.blackberryGleam, 0.9);
        for (const QPointF& c : centres) {
            const QPainterPath drupelet = gpCirclePath(c.x(), c.y(), rho);
            p.fillPath(drupelet, bodyShading(kind, c.x(), c.y(), rho));
            // Thin inner contours have a floor of 0.7 so that they do not vanish on small berries.
            p.strokePath(drupelet, gpPlain(edge, std::max(0.055 * r, 0.7)));
            gpFillCircle(p, c.x() - 0.35 * rho, c.y() - 0.38 * rho, 0.26 * rho, gleam);
        }
    }
    // Comes after the drupelets, or they would eat into the contour.
    p.strokePath(body, gpOutline(outline, lw));
    QPainterPath calyx;
    // The star stands on the top edge and reaches 1.42 r above the berry's centre, well outside
    // the nominal radius.
    addStar(calyx, 5, 0.44 * r, 0.15 * r, x, y - 0.98 * r);
    p.fillPath(calyx, silhouette ? *silhouette : gardenColours().berries.calyx);
    p.strokePath(calyx, gpOutline(outline, 0.6 * lw));
}

void gpRedcurrant(QPainter& p, const std::optional<QColor>& silhouette, const QColor& outline, double x,
    double y, double r, double lw)
{
    // Each of the three currants has 0.56 of the berry's radius; the upper one is painted first,
    // so the lower pair overlaps it.
    const double d = 0.56 * r;
    const std::array<QPointF, 3> cherries { QPointF(x, y - 0.4 * r), QPointF(x - 0.44 * r, y + 0.2 * r),
        QPointF(x + 0.44 * r, y + 0.2 * r) };
    // The stalks end at the tops of the currants and are stroked before them, so the fruits cover
    // the ends. The main stalk rises to 1.3 r above the centre.
    QPainterPath stems;
    stems.moveTo(x, y - 1.3 * r);
    stems.lineTo(cherries[0].x(), cherries[0].y() - d);
    stems.moveTo(x, y - 1.02 * r);
    stems.quadTo(x - 0.34 * r, y - 0.62 * r, cherries[1].x(), cherries[1].y() - d);
    stems.moveTo(x, y - 1.02 * r);
    stems.quadTo(x + 0.34 * r, y - 0.62 * r, cherries[2].x(), cherries[2].y() - d);
    p.strokePath(stems, gpOutline(outline, 0.72 * lw));
    for (const QPointF& c : cherries) {
        const QPainterPath cherry = gpCirclePath(c.x(), c.y(), d);
        if (silhouette)
            p.fillPath(cherry, *silhouette);
        else
            p.fillPath(cherry, bodyShading(BerryKind::redcurrant, c.x(), c.y(), d));
        p.strokePath(cherry, gpOutline(outline, 0.85 * lw));
        // The glow, the eye and the shine belong to the coloured berry and would spoil a flat
        // silhouette.
        if (!silhouette) {
            gpFillCircle(p, c.x(), c.y(), 0.6 * d, withOpacity(gardenColours().berries.redcurrantGlow, 0.3));
            gpFillCircle(p, c.x(), c.y() + 0.6 * d, 0.13 * d, gardenColours().berries.redcurrantEye);
            shine(p, c.x(), c.y(), d);
        }
    }
}

void gpGooseberry(QPainter& p, const std::optional<QColor>& silhouette, const QColor& outline, double x,
    double y, double r, double lw)
{
    if (!silhouette) {
        // Starts on the body's lower edge and is drawn first, so the body hides where it begins. A
        // silhouette has no tail.
        QPainterPath tail;
        tail.moveTo(x, y + r);
        tail.quadTo(x + 0.1 * r, y + 1.3 * r, x + 0.3 * r, y + 1.32 * r);
        p.strokePath(tail, gpRound(gardenColours().berries.gooseberryTail, 0.85 * lw));
    }
    QPainterPath body;
    body.addEllipse(QRectF(x - 0.86 * r, y - r, 1.72 * r, 2 * r));
    if (silhouette)
        p.fillPath(body, *silhouette);
    else
        p.fillPath(body, bodyShading(BerryKind::gooseberry, x, y, r));
    p.strokePath(body, gpOutline(outline, lw));
    if (silhouette)
        return;
    QPainterPath veins;
    // Five veins between the same two ends. A quadratic curve gets half way to its control point,
    // so the outermost passes about 0.44 r from the middle, well within the body's 0.86 r.
    for (double bulge : { -0.92, -0.46, 0.0, 0.46, 0.92 }) {
        veins.moveTo(x, y - 0.9 * r);
        veins.quadTo(x + 0.95 * bulge * r, y, x, y + 0.9 * r);
    }
    p.strokePath(
        veins, gpPlain(withOpacity(gardenColours().berries.gooseberryVein, 0.8), std::max(0.07 * r, 0.8)));
    shine(p, x, y, r);
}

void gpGolden(QPainter& p, const std::optional<QColor>& silhouette, const QColor& outline, double x, double y,
    double r, double lw)
{
    // Three leaves fan out 52 degrees apart, the middle one straight up. They are drawn before the
    // body, which hides their bases; the upright tip ends 1.74 r above the centre.
    for (double angle : { -142.0, -90.0, -38.0 }) {
        p.save();
        p.translate(x, y - 0.32 * r);
        p.rotate(angle);
        const QPainterPath shape = leafPath(1.42 * r);
        p.fillPath(shape, silhouette ? *silhouette : gardenColours().berries.goldenLeaf);
        p.strokePath(shape, gpRoundJoin(outline, std::max(0.1 * r, 1.2)));
        if (!silhouette)
            p.strokePath(veinPath(0.2 * r, 1.18 * r),
                gpPlain(gardenColours().berries.goldenVein, std::max(0.07 * r, 0.8)));
        p.restore();
    }
    gpRoundBerryBody(p, BerryKind::golden, silhouette, outline, x, y, r, lw);
    if (!silhouette)
        shine(p, x, y, r);
}

// The body is a star with points at 1.22 r and hollows at 0.62 r, so it needs a smaller highlight
// than shine gives; one is drawn here by hand.
void gpStarBerry(QPainter& p, const std::optional<QColor>& silhouette, const QColor& outline, double x,
    double y, double r, double lw)
{
    QPainterPath body;
    addStar(body, 5, 1.22 * r, 0.62 * r, x, y);
    if (silhouette)
        p.fillPath(body, *silhouette);
    else
        p.fillPath(body, bodyShading(BerryKind::star, x, y, r));
    p.strokePath(body, gpOutline(outline, 1.05 * lw));
    if (silhouette)
        return;
    p.save();
    p.translate(x - 0.26 * r, y - 0.3 * r);
    p.rotate(-35);
    p.setOpacity(p.opacity() * 0.9);
    QPainterPath highlight;
    highlight.addEllipse(QPointF(0, 0), 0.2 * r, 0.12 * r);
    p.fillPath(highlight, gardenColours().white);
    p.restore();
}

// Has to follow the body: the drip begins at 0.9 r, inside the berry, and its outline runs over
// the berry's edge.
void gpHoneyDrip(QPainter& p, const std::optional<QColor>& silhouette, const QColor& outline, double x,
    double y, double r, double lw)
{
    QPainterPath drip;
    drip.moveTo(x + 0.22 * r, y + 0.9 * r);
    drip.quadTo(x + 0.5 * r, y + 1.18 * r, x + 0.4 * r, y + 1.42 * r);
    drip.quadTo(x + 0.2 * r, y + 1.55 * r, x + 0.14 * r, y + 1.32 * r);
    drip.quadTo(x + 0.1 * r, y + 1.12 * r, x + 0.22 * r, y + 0.9 * r);
    drip.closeSubpath();
    p.fillPath(drip, silhouette ? *silhouette : gardenColours().berries.honeyDrip);
    p.strokePath(drip, gpOutline(outline, 0.7 * lw));
}

void gpBlossomFlower(QPainter& p, const std::optional<QColor>& silhouette, const QColor& outline, double x,
    double y, double r, double lw)
{
    const QPointF c(x + 0.1 * r, y - 0.92 * r);
    for (int i = 0; i < 5; ++i) {
        // In radians, about a fifth of a turn for each petal, with the first one straight up.
        const double a = i * 1.2566 - 1.5708;
        const QPainterPath petal
            = gpCirclePath(c.x() + 0.24 * r * std::cos(a), c.y() + 0.24 * r * std::sin(a), 0.2 * r);
        p.fillPath(petal, silhouette ? *silhouette : gardenColours().white);
        p.strokePath(petal, gpOutline(outline, 0.5 * lw));
    }
    // Painted after the petals to cover the place where they meet.
    const QPainterPath heart = gpCirclePath(c.x(), c.y(), 0.13 * r);
    p.fillPath(heart, silhouette ? *silhouette : gardenColours().berries.blossomHeart);
    p.strokePath(heart, gpOutline(outline, 0.45 * lw));
}

} // namespace

// (x, y) is the centre and r the nominal radius; leaves, drips and calyxes reach past it. A given
// silhouette replaces the fills by one flat colour and drops shine and inner detail, while
// `outline` is used either way. `animate` and `time` matter to the ember kind alone.
void berry(QPainter& painter, BerryKind kind, bool animate, const std::optional<QColor>& silhouette,
    const QColor& outline, double x, double y, double r, double time, double lw)
{
    QPainter& p = painter;
    const bool colour = !silhouette.has_value();
    switch (kind) {
    case BerryKind::blueberry:
        gpRoundBerryBody(p, kind, silhouette, outline, x, y, r, lw);
        if (colour) {
            // A veil that is clear out to 0.55 of its radius and grows to half strength at its
            // rim, so just the outer part of the berry looks frosted.
            gpFillCircle(p, x, y, 0.9 * r,
                gpRadial(QPointF(x, y), 0.9 * r,
                    { { 0, withOpacity(gardenColours().berries.blueberryBloom, 0) },
                        { 0.55, withOpacity(gardenColours().berries.blueberryBloom, 0) },
                        { 1, withOpacity(gardenColours().berries.blueberryBloomEdge, 0.5) } }));
            QPainterPath crown;
            // A little to the right of the middle and in the upper half, as if the berry were
            // tilted.
            addStar(crown, 5, 0.36 * r, 0.15 * r, x + 0.05 * r, y - 0.5 * r);
            p.fillPath(crown, gardenColours().berries.blueberryCrown);
            p.strokePath(crown, gpOutline(outline, 0.55 * lw));
            shine(p, x, y, r);
        }
        return;
    case BerryKind::raspberry:
    case BerryKind::blackberry:
        gpBramble(p, kind, silhouette, outline, x, y, r, lw);
        return;
    case BerryKind::redcurrant:
        gpRedcurrant(p, silhouette, outline, x, y, r, lw);
        return;
    case BerryKind::gooseberry:
        gpGooseberry(p, silhouette, outline, x, y, r, lw);
        return;
    case BerryKind::golden:
        gpGolden(p, silhouette, outline, x, y, r, lw);
        return;
    case BerryKind::moon:
        gpRoundBerryBody(p, kind, silhouette, outline, x, y, r, lw);
        if (colour) {
            const QColor crater = gardenColours().berries.moonCrater;
            // The large crater has a rim line; the two smaller ones below are plain discs.
            const QPainterPath big = gpCirclePath(x + 0.3 * r, y + 0.2 * r, 0.21 * r);
            p.fillPath(big, crater);
            p.strokePath(big, gpPlain(gardenColours().berries.moonCraterRim, std::max(0.05 * r, 0.6)));
            gpFillCircle(p, x - 0.12 * r, y + 0.5 * r, 0.12 * r, crater);
            gpFillCircle(p, x + 0.5 * r, y - 0.3 * r, 0.09 * r, crater);
            shine(p, x, y, r);
        }
        return;
    case BerryKind::star:
        gpStarBerry(p, silhouette, outline, x, y, r, lw);
        return;
    case BerryKind::prism:
        gpRoundBerryBody(p, kind, silhouette, outline, x, y, r, lw);
        if (colour) {
            // A white sheen, strongest at the upper left and fading to nothing 1.24 r from there,
            // laid over the body's colours.
            gpFillCircle(p, x, y, 0.94 * r,
                gpRadial(QPointF(x - 0.36 * r, y - 0.44 * r), 1.24 * r,
                    { { 0, withOpacity(gardenColours().white, 0.85) },
                        { 1, withOpacity(gardenColours().white, 0) } }));
            shine(p, x, y, r);
        }
        return;
    case BerryKind::blossom:
        gpRoundBerryBody(p, kind, silhouette, outline, x, y, r, lw);
        if (colour)
            shine(p, x, y, r);
        // Follows the shine so that the flower lies on top of it. It is drawn for a silhouette as
        // well, as it is part of the outer shape.
        gpBlossomFlower(p, silhouette, outline, x, y, r, lw);
        return;
    case BerryKind::honey:
        gpRoundBerryBody(p, kind, silhouette, outline, x, y, r, lw);
        gpHoneyDrip(p, silhouette, outline, x, y, r, lw);
        if (colour) {
            gpFillCircle(
                p, x - 0.1 * r, y - 0.08 * r, 0.55 * r, withOpacity(gardenColours().berries.honeyGlow, 0.35));
            shine(p, x, y, r);
        }
        return;
    case BerryKind::ember:
        gpRoundBerryBody(p, kind, silhouette, outline, x, y, r, lw);
        if (colour) {
            gpFillCircle(p, x + 0.05 * r, y + 0.05 * r, 0.42 * r,
                withOpacity(gardenColours().berries.emberCore, 0.32));
            shine(p, x, y, r);
            if (animate) {
                // Starting places of the sparks in units of r, all above the berry's centre.
                static constexpr std::array<QPointF, 3> offsets { QPointF(-0.35, -1.1), QPointF(0.25, -1.25),
                    QPointF(0.55, -1.0) };
                const QList<double> phases = emberSparkPhases(time);
                for (int j = 0; j < 3; ++j) {
                    p.save();
                    // A spark climbs one radius during its phase and fades as it goes: at phase
                    // 0.5 it is half a radius up with opacity 0.475.
                    p.setOpacity(p.opacity() * std::clamp((1 - phases[j]) * 0.95, 0.0, 1.0));
                    gpFillCircle(p, x + offsets[j].x() * r, y + offsets[j].y() * r - phases[j] * r,
                        std::max(0.09 * r, 1.0), gardenColours().berries.emberSpark);
                    p.restore();
                }
            }
        }
        return;
    case BerryKind::frost:
        gpRoundBerryBody(p, kind, silhouette, outline, x, y, r, lw);
        if (colour) {
            // Two translucent triangles, the upper left one stronger than the lower right, suggest
            // facets.
            QPainterPath facetA;
            facetA.moveTo(x - 0.58 * r, y - 0.05 * r);
            facetA.lineTo(x - 0.18 * r, y - 0.6 * r);
            facetA.lineTo(x + 0.14 * r, y - 0.22 * r);
            facetA.closeSubpath();
            p.fillPath(facetA, withOpacity(gardenColours().white, 0.6));
            QPainterPath facetB;
            facetB.moveTo(x + 0.08 * r, y + 0.28 * r);
            facetB.lineTo(x + 0.58 * r, y - 0.04 * r);
            facetB.lineTo(x + 0.46 * r, y + 0.48 * r);
            facetB.closeSubpath();
            p.fillPath(facetB, withOpacity(gardenColours().white, 0.4));
            // Angles in radians from straight up, about 40 degrees to either side; the dots sit on
            // the rim at 0.98 r.
            for (double a : { -0.7, -0.35, 0.0, 0.35, 0.7 })
                gpFillCircle(p, x + 0.98 * r * std::sin(a), y - 0.98 * r * std::cos(a),
                    std::max(0.07 * r, 0.8), gardenColours().white);
            shine(p, x, y, r);
        }
        return;
    }
}

// --- bush ---

void bushMound(QPainter& painter, const GardenPalette& palette, double radius)
{
    // The origin is where the bush meets the soil. Only the width follows the radius; the heights
    // are fixed.
    const double r = radius;
    painter.save();
    painter.setOpacity(painter.opacity() * 0.16);
    QPainterPath shadow;
    // Ten wider than the mound on both sides and reaching down to 21, while the mound ends at 12,
    // so the shadow shows below and beside it.
    shadow.addEllipse(QRectF(-(r + 10), -11, 2 * (r + 10), 32));
    painter.fillPath(shadow, inkColor());
    painter.restore();
    QPainterPath mound;
    mound.addEllipse(QRectF(-r, -12, 2 * r, 24));
    painter.fillPath(mound, color(palette.soil[1]));
    painter.strokePath(mound, gpPlain(inkColor(), 3));
    QPainterPath top;
    // Runs from -0.8 r to 0.56 r, so the lighter soil lies towards the left.
    top.addEllipse(QRectF(-0.8 * r, -8.4, 1.36 * r, 10.8));
    painter.fillPath(top, color(palette.soil[0]));
}

namespace {

// Strokes one path twice, ink below and colour above. Widths of 9 and 4 leave a contour of 2.5 on
// both sides.
void gpStem(QPainter& p, const QPainterPath& path, const GardenRGB& colour, double inkWidth, double width)
{
    p.strokePath(path, gpRound(inkColor(), inkWidth));
    p.strokePath(path, gpRound(color(colour), width));
}

} // namespace

// For small bushes. The stem starts at or near the origin and grows towards negative y. Stage 0 is
// a seed with a shoot, stage 1 a stem with two leaves, and any other value gives the taller
// seedling.
void bushLeaves(int stage, QPainter& painter, const GardenPalette& palette)
{
    if (stage == 0) {
        painter.save();
        painter.translate(-4, -5);
        painter.rotate(-18);
        QPainterPath seed;
        seed.addEllipse(QRectF(-11, -8, 22, 16));
        painter.fillPath(seed, color(gpTint(gardenColours().sceneTones.bushSeed, palette)));
        painter.strokePath(seed, gpPlain(inkColor(), 2.6));
        painter.restore();
        QPainterPath shoot;
        shoot.moveTo(1, -11);
        // The shoot is stroked after the seed so that it seems to grow out of it.
        shoot.quadTo(3, -20, 10, -23);
        gpStem(painter, shoot, palette.leaf[1], 7.5, 2.5);
        return;
    }
    if (stage == 1) {
        QPainterPath stem;
        stem.moveTo(0, 0);
        stem.cubicTo(2, -16, -3, -30, 2, -46);
        gpStem(painter, stem, palette.leaf[1], 9, 4);
        leaf(painter, palette.leaf[0], { 2, -46 }, -160, 30);
        leaf(painter, palette.leaf[0], { 2, -46 }, -20, 30);
        return;
    }
    QPainterPath stem;
    stem.moveTo(0, 0);
    stem.cubicTo(5, -30, -7, -62, 2, -96);
    // Stem and branch come before the leaves, whose bases then cover the line ends.
    gpStem(painter, stem, palette.leaf[1], 10, 5);
    QPainterPath branch;
    branch.moveTo(1, -38);
    branch.cubicTo(10, -46, 18, -48, 26, -52);
    gpStem(painter, branch, palette.leaf[1], 8, 3);
    struct SeedlingLeaf
    {
        QPointF base;
        double angle;
        double length;
    };
    // The last two share the tip of the stem at (2, -96) and lean to either side of upright.
    static const std::array<SeedlingLeaf, 6> leaves { { { { 0, -30 }, -162, 28 }, { { 26, -52 }, -28, 28 },
        { { -3, -64 }, -166, 32 }, { { -1, -80 }, -18, 26 }, { { 2, -96 }, -122, 30 },
        { { 2, -96 }, -58, 30 } } };
    for (const SeedlingLeaf& item : leaves)
        leaf(painter, palette.leaf[0], item.base, item.angle, item.length);
}

int clumpMarkCount(const BushClump& clump)
{
    // Clumps with a radius up to 24 are too small for marks; larger ones have one, or two when the
    // third mark value is above a half.
    if (clump.r <= 24)
        return 0;
    return clump.marks[2] > 0.5 ? 2 : 1;
}

bool clumpHasSnowCap(const BushClump& clump, const GardenPalette& palette)
{
    // Needs a palette with snow, a clump with t below 0.75 and one that is not part of the skirt.
    return palette.deco == GardenPalette::Deco::snow && clump.t < 0.75 && !clump.skirt;
}

// Empty when the clump bears no flower. Values of `flower` below 0.16 give white, from there up to
// 0.32 pink, and higher ones none, so the choice stays fixed for a clump.
std::optional<GardenRGB> clumpFlower(const BushClump& clump, const GardenPalette& palette)
{
    if (palette.deco != GardenPalette::Deco::blossom || clump.flower >= 0.32 || clump.skirt)
        return std::nullopt;
    return gpTint(
        clump.flower < 0.16 ? gardenColours().sceneTones.flowerWhite : gardenColours().sceneTones.flowerPink,
        palette);
}

namespace {

// The curves follow on from one another, each starting where the last one ended.
QPainterPath gpClumpOutline(const BushClump& clump)
{
    QPainterPath path;
    path.moveTo(clump.start.x, clump.start.y);
    for (const BushCurve& curve : clump.curves)
        path.quadTo(curve.control.x, curve.control.y, curve.to.x, curve.to.y);
    path.closeSubpath();
    return path;
}

void gpFlower(QPainter& p, const QPointF& c, const GardenRGB& petal, const GardenPalette& palette,
    double petalRadius, double spread, double heartRadius)
{
    const QPen edge = gpPlain(inkColor(), 1.1);
    QPainterPath petals;
    // The petals overlap; the default odd-even rule would leave holes where two of them cross.
    petals.setFillRule(Qt::WindingFill);
    for (int j = 0; j < 5; ++j) {
        const double a = j * 1.2566 - 1.5708;
        petals.addEllipse(gpCircle(c.x() + std::cos(a) * spread, c.y() + std::sin(a) * spread, petalRadius));
    }
    p.fillPath(petals, color(petal));
    p.strokePath(petals, edge);
    // Covers the petals' inner lines, which the stroke has drawn right across the overlaps.
    const QPainterPath heart = gpCirclePath(c.x(), c.y(), heartRadius);
    p.fillPath(heart, color(gpTint(gardenColours().sceneTones.flowerHeart, palette)));
    p.strokePath(heart, edge);
}

} // namespace

namespace {

// The shapes of one clump already cut to its outline: the lit body, the gleam and the snow cap.
struct GpClumpPaths
{
    QPainterPath outline;
    QPainterPath band; // the outline stroked 6.5 wide: the bush's dark contour
    QPainterPath edge; // the outline stroked 2.1 wide
    QPainterPath lit;
    QPainterPath gleam;
    QPainterPath snowCap;
};

struct GpBushPaths
{
    // One entry for each clump of the model and in the same order; bushClumps uses one index for
    // both lists.
    QList<GpClumpPaths> clumps;
};

// Cutting shapes to an outline and stroking outlines are the costly parts of drawing a bush, and a
// bush's geometry never changes, so those shapes are kept per bush for the life of the process (main
// thread only).
const GpBushPaths& gpBushPaths(const BushModel& model)
{
    static QHash<QString, GpBushPaths> cache;
    // Some hundred kilobytes of paths for each bush drawn; made again when a bush is next painted.
    static const PictureCacheDrop drop([] { cache.clear(); });
    const BushClump* first = model.clumps.isEmpty() ? nullptr : &model.clumps.first();
    // Stage, number of clumps and the first clump's x and noise stand for the whole geometry;
    // models that agree in these four share one entry. Seventeen digits keep two different doubles
    // from turning into the same text. A model without clumps uses zeros.
    const QString key = QStringLiteral("%1:%2:%3:%4")
                            .arg(model.stage)
                            .arg(model.clumps.size())
                            .arg(first ? first->x : 0, 0, 'g', 17)
                            .arg(first ? first->noise : 0, 0, 'g', 17);
    // The result refers into the hash, so it is good until the next insertion or clearing; callers
    // should use it at once and not store it.
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    GpBushPaths paths;
    // Round joins keep spikes from standing out where two curves of an outline meet at a sharp
    // corner.
    QPainterPathStroker bandStroker;
    bandStroker.setWidth(6.5);
    bandStroker.setJoinStyle(Qt::RoundJoin);
    QPainterPathStroker edgeStroker;
    edgeStroker.setWidth(2.1);
    edgeStroker.setJoinStyle(Qt::RoundJoin);
    for (const BushClump& c : model.clumps) {
        GpClumpPaths clump;
        clump.outline = gpClumpOutline(c);
        clump.band = bandStroker.createStroke(clump.outline);
        clump.edge = edgeStroker.createStroke(clump.outline);
        // A circle nearly as large as the clump, shifted up and to the left, then cut to the
        // outline. What it leaves free at the lower right stays in the darker tone filled first.
        clump.lit = gpCirclePath(c.x - 0.1 * c.r, c.y - 0.18 * c.r, 0.96 * c.r).intersected(clump.outline);
        QPainterPath gleam;
        gleam.addEllipse(QPointF(c.x - 0.3 * c.r, c.y - 0.48 * c.r), 0.38 * c.r, 0.2 * c.r);
        clump.gleam = gleam.intersected(clump.outline);
        QPainterPath cap;
        // The lower edge is wavy and the upper one lies far outside; both are wider than the
        // clump, and the cut to the outline gives the cap its final shape.
        cap.moveTo(c.x - 1.3 * c.r, c.y - 0.3 * c.r);
        cap.quadTo(c.x - 0.65 * c.r, c.y - 0.06 * c.r, c.x - 0.15 * c.r, c.y - 0.3 * c.r);
        cap.quadTo(c.x + 0.38 * c.r, c.y - 0.04 * c.r, c.x + 1.3 * c.r, c.y - 0.42 * c.r);
        cap.lineTo(c.x + 1.3 * c.r, c.y - 1.5 * c.r);
        cap.lineTo(c.x - 1.3 * c.r, c.y - 1.5 * c.r);
        cap.closeSubpath();
        clump.snowCap = cap.intersected(clump.outline);
        paths.clumps.append(clump);
    }
    return *cache.insert(key, paths);
}

} // namespace

void bushClumps(const BushModel& model, QPainter& painter, const GardenPalette& palette)
{
    // Leaves go first so that the clumps cover their bases. With autumn colours those with a tint
    // below 0.55 take one; the rest keep the palette's second leaf tone.
    for (const BushLeaf& item : model.leaves) {
        const GardenRGB colour
            = palette.autumn && item.tint < 0.55 ? palette.autumn->at(item.tintIndex) : palette.leaf[1];
        leaf(painter, colour, { item.x, item.y }, item.angle, item.length);
    }
    const GpBushPaths& paths = gpBushPaths(model);
    // One clump at a time: a single path of every outline costs several times more to fill and stroke.
    for (const GpClumpPaths& clump : paths.clumps) {
        // The dark contours of all clumps are laid down before any clump is coloured. Later fills
        // cover them inside the bush, so the heavy line, 3.25 beyond the outlines, remains around
        // the whole.
        painter.fillPath(clump.outline, inkColor());
        painter.fillPath(clump.band, inkColor());
    }
    const GardenRGB ink = GardenRGB::ink();
    for (qsizetype i = 0; i < model.clumps.size(); ++i) {
        const BushClump& c = model.clumps[i];
        const GpClumpPaths& clumpPaths = paths.clumps[i];
        const QPainterPath& outline = clumpPaths.outline;
        // Where the clump stands on the leaf ramp: mostly t, with the noise shifting it by a few
        // hundredths. Noise 0.75 and t 0.5 give 0.04 + 0.46 = 0.5.
        const double shade = std::clamp((c.noise - 0.5) * 0.16 + c.t * 0.92, 0.0, 1.0);
        GardenRGB base = GardenPalette::ramp(palette.leaf, shade);
        if (palette.autumn) {
            // The share of autumn colour grows as t falls. Tint 0.5 with t = 0 gives 0.85, scaled
            // to 0.61; with t = 1 the value is negative and becomes 0. The mix never exceeds 0.72.
            double h = (c.tint - 0.5) * 0.45 + (1 - c.t) * 1.15 - 0.3;
            h = h < 0 ? 0 : std::min(h, 1.0) * 0.72;
            base = base.mixed(palette.autumn->at(c.tintIndex), h);
        }
        // From dark to light: the whole clump in a shaded tone, then the lit part, the gleam and
        // any snow. The thin edge follows last so that no fill covers it.
        painter.fillPath(outline, color(base.mixed(ink, 0.2)));
        painter.fillPath(clumpPaths.lit, color(base));
        painter.fillPath(clumpPaths.gleam, color(base.mixed(palette.highlight, 0.24), 0.8));
        if (clumpHasSnowCap(c, palette))
            painter.fillPath(clumpPaths.snowCap, color(palette.snow));
        painter.fillPath(clumpPaths.edge, color(base.mixed(ink, 0.42)));
        const int marks = clumpMarkCount(c);
        if (marks > 0) {
            const QColor markColour = color(base.mixed(ink, 0.36));
            // The first two mark values place the first stroke relative to the clump's centre, in
            // parts of its radius.
            const QPointF m(c.x + (c.marks[0] - 0.2) * c.r * 0.7, c.y + c.marks[1] * c.r * 0.4);
            QPainterPath first;
            first.moveTo(m);
            first.quadTo(m + QPointF(0.12 * c.r, 0.12 * c.r), m + QPointF(0.26 * c.r, 0));
            painter.strokePath(first, gpRound(markColour, 2));
            if (marks > 1) {
                // The second stroke has a fixed place at the lower left, so it does not depend on
                // the mark values.
                const QPointF q(c.x - 0.44 * c.r, c.y + 0.16 * c.r);
                QPainterPath second;
                second.moveTo(q);
                second.quadTo(q + QPointF(0.1 * c.r, 0.1 * c.r), q + QPointF(0.2 * c.r, 0));
                painter.strokePath(second, gpRound(markColour, 1.8));
            }
        }
    }
    // A second pass over the clumps, as a flower drawn along with its clump could be covered by
    // the next one.
    if (palette.deco != GardenPalette::Deco::blossom)
        return;
    for (const BushClump& c : model.clumps) {
        if (const std::optional<GardenRGB> petal = clumpFlower(c, palette))
            gpFlower(
                painter, { c.x + 0.15 * c.r, c.y - 0.25 * c.r }, *petal, palette, 3.41, 5.5 * 0.78, 2.31);
    }
}

// `at` and `radius` are in the painter's current units; from paintBush those are the bush's own.
void ripeBerry(QPainter& painter, BerryKind kind, const QPointF& at, double radius)
{
    const double R = radius;
    const bool rare = berrykind::isRare(kind);
    if (rare) {
        // The glow lies under the berry, so it has to be painted first.
        blurredDisc(painter, at, 1.85 * R, 0.45 * R, color(berrykind::glow(kind)), 0.55);
    }
    // Drawn as animated but at time 0: an ember's three sparks show, standing still at phases 0,
    // 0.33 and 0.66.
    berry(painter, kind, true, std::nullopt, inkColor(), at.x(), at.y(), R, 0, berryLineWidth(R));
    if (!rare)
        return;
    const QColor starColour = color(sparkleColour(kind));
    // Strength sets both opacity and size of a sparkle, so the three look caught at different
    // moments.
    static constexpr std::array<double, 3> strength { 0.6, 0.9452837, 0.2513697 };
    static constexpr std::array<double, 3> arm { 0.38, 0.26, 0.22 };
    static constexpr std::array<QPointF, 3> offset { QPointF(1.25, -0.95), QPointF(-1.3, -0.2),
        QPointF(0.95, 0.95) };
    for (int k = 0; k < 3; ++k) {
        painter.save();
        painter.setOpacity(painter.opacity() * strength[k]);
        const QPointF c = at + R * offset[k];
        // The first sparkle has arms of 0.38 * 1.6 / 2 = 0.304 R.
        painter.fillPath(sparklePath(c.x(), c.y(), arm[k] * R * (1 + strength[k]) / 2), starColour);
        painter.restore();
    }
}

void paintBush(QPainter& painter, const GardenModel& garden, bool drawsBerries, const QSet<QUuid>& hidden)
{
    // From here on everything is in the bush's units, with the origin at its base. Scene lengths
    // have to be divided by s and scene points shifted by `base` first.
    const double s = garden.bushScale();
    const QPointF base = GardenModel::bushBase();
    painter.save();
    painter.translate(base);
    painter.scale(s, s);
    const BushModel& bush = garden.bush();
    const GardenPalette palette = GardenPalette::make(garden.season, garden.time);
    bushMound(painter, palette, bush.moundRadius);
    if (bush.isSmall)
        bushLeaves(bush.stage, painter, palette);
    else
        bushClumps(bush, painter, palette);
    // Divided by the scale so that a berry spot keeps a radius of 17 in the scene however large
    // the bush is.
    const double r = 17 / s;
    const double g = 0.42 * r;
    const QPen thinInk(inkColor(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    const QColor budColour = color(GardenRGB::fromHex(toneHex(gardenColours().sceneTones.bud), garden.time));
    for (const BushSpot& spot : garden.emptySpots()) {
        // Spots on the ground hold no buds.
        if (spot.ground)
            continue;
        // Lowers the small bud so that its underside, at spot.y + r, is where the underside of a
        // single ripe berry would be.
        const QPointF c(spot.x, spot.y + r - g);
        painter.strokePath(smallStemPath(c.x(), c.y(), g), thinInk);
        const QPainterPath bud = gpCirclePath(c.x(), c.y(), g);
        painter.fillPath(bud, budColour);
        painter.strokePath(bud, thinInk);
        gpFillCircle(painter, c.x() - 0.35 * g, c.y() - 0.35 * g, 0.28 * g, gardenColours().budGleam);
    }
    // A bush without spots has nowhere to hang fruit, so the ripe berries are passed over as a
    // whole.
    if (!bush.spots.isEmpty()) {
        for (const auto& [ripe, position] : garden.ripePositions()) {
            // Ripe positions come in scene units and are brought into the bush's own.
            const QPointF p = (position - base) / s;
            const double R = GardenModel::sizeFactor(ripe.count) * r;
            if (garden.hangs(ripe)) {
                // Heavier bunches hang on thicker stems; the limits at 2 and 6 are the ones
                // fxFlyingBerry uses for its sizes.
                const double width = ripe.count < 2 ? 2.2 : ripe.count < 6 ? 2.7 : 3.3;
                painter.strokePath(stemPath(p.x(), p.y(), R), gpRound(inkColor(), width));
                // The first byte of the berry's id decides whether its stem has a leaf. About a
                // third of the berries get one, and the same ones at each repaint.
                if (quint8(ripe.id.toRfc4122().at(0)) % 3 == 0) {
                    painter.save();
                    painter.translate(p.x(), p.y() - R - 8);
                    painter.rotate(-30);
                    const QPainterPath shape = leafPath(10);
                    painter.fillPath(shape, gardenColours().ripeLeaf);
                    painter.strokePath(shape, gpRoundJoin(inkColor(), 1.6));
                    painter.restore();
                }
            }
            // Just the fruit is left out when it is hidden or drawn elsewhere; its stem and leaf
            // stay on the bush.
            if (drawsBerries && !hidden.contains(ripe.id))
                ripeBerry(painter, berryKindOrBlueberry(ripe.kindRaw), p, R);
        }
    }
    painter.restore();
}

// --- sky and ground ---

SkyLight skyLight(GardenTime time)
{
    const GardenColours::Skies& skies = gardenColours().skies;
    // Turns one set of sky colours into plain hex values and adds where the sun or moon stands and
    // its radius.
    const auto light = [](const GardenColours::Sky& sky, QPointF centre, double radius) {
        return SkyLight { toneHex(sky.top), toneHex(sky.middle), toneHex(sky.bottom), toneHex(sky.body),
            toneHex(sky.glow), centre, radius };
    };
    switch (time) {
    case GardenTime::morning:
        return light(skies.morning, { 930, 268 }, 48);
    case GardenTime::day:
        return light(skies.day, { 990, 205 }, 40);
    case GardenTime::dusk:
        return light(skies.dusk, { 1060, 350 }, 56);
    case GardenTime::night:
        return light(skies.night, { 985, 200 }, 30);
    }
    // A time outside the four is treated as day; this ends after one further call, as day is
    // handled above.
    return skyLight(GardenTime::day);
}

// The fraction of the period passed places the cloud between -340 and 1540, so it enters and
// leaves out of sight. At t = 85, period 170 and offset 0.1 that is 0.6 * 1880 - 340 = 788.
double cloudX(double t, double period, double offset)
{
    // Taking the floor instead of cutting off the decimals keeps the fraction positive for
    // negative times as well.
    const double v = t / period + offset;
    return (v - std::floor(v)) * 1880 - 340;
}

// Swings between 0.25 and 1, so a star dims but does not go out. Index and phase keep the stars
// from blinking together.
double starOpacity(int index, double speed, double phase, double t)
{
    return (std::sin(index + speed * t + phase) * 0.5 + 0.5) * 0.75 + 0.25;
}

// Drawn around the origin; the caller places and scales it. The shaded underside is painted first
// and shows below the puffs.
void cloud(QPainter& painter, const QColor& light, const QColor& shade)
{
    QPainterPath under;
    under.addEllipse(QRectF(-80, -6, 160, 40));
    painter.fillPath(under, shade);
    QPainterPath puff;
    // Fills the union of the four ovals; with the odd-even rule their overlaps would be holes.
    puff.setFillRule(Qt::WindingFill);
    puff.addEllipse(QRectF(-64, -24, 52, 52));
    puff.addEllipse(QRectF(-32, -46, 68, 68));
    puff.addEllipse(QRectF(16, -24, 48, 48));
    puff.addEllipse(QRectF(-76, -9, 152, 36));
    painter.fillPath(puff, light);
}

void skyBackdrop(QPainter& painter, const GardenPalette& palette)
{
    const SkyLight light = skyLight(palette.time);
    QLinearGradient fill(0, -10, 0, 650);
    fill.setColorAt(0, gpHex(light.top));
    fill.setColorAt(0.55, gpHex(light.middle));
    fill.setColorAt(1, gpHex(light.bottom));
    // Reaches 10 beyond 0 and 1200 at the sides, to the same edges as the hills and the ground, so
    // no gap shows at the border.
    painter.fillRect(QRectF(-10, -10, 1220, 660), fill);
}

// The backdrop covers its whole area, so it has to come before the lights.
void sky(QPainter& painter, const GardenPalette& palette, double t)
{
    skyBackdrop(painter, palette);
    skyLights(painter, palette, t);
}

namespace {

struct GpStar
{
    QPointF at;
    double r, phase, speed;
};

// The night's stars, drawn in the order of their random draws.
const QList<GpStar>& gpStars()
{
    // The fixed seed gives the same sky on each run. Five numbers are drawn for each star, in this
    // order; a change in order or count rearranges all stars after it.
    static const QList<GpStar> stars = [] {
        GardenRandom random(42);
        QList<GpStar> made;
        for (int i = 0; i < 64; ++i) {
            const double x = 1200 * random.next();
            const double y = 130 + 300 * random.next();
            const double r = 0.6 + 1.5 * random.next();
            const double phase = 6 * random.next();
            const double speed = 1.4 + 1.6 * random.next();
            made.append({ { x, y }, r, phase, speed });
        }
        return made;
    }();
    return stars;
}

} // namespace

void skyStars(QPainter& painter, const GardenPalette& palette, double t)
{
    if (palette.time != GardenTime::night)
        return;
    const QList<GpStar>& stars = gpStars();
    for (int i = 0; i < stars.size(); ++i) {
        const GpStar& star = stars[i];
        painter.save();
        // The place in the list goes into the twinkle, so the order of the stars has to stay as it
        // is.
        painter.setOpacity(painter.opacity() * starOpacity(i, star.speed, star.phase, t));
        gpFillCircle(painter, star.at.x(), star.at.y(), star.r, gardenColours().white);
        painter.restore();
    }
}

// Stars change in brightness but do not move, so their bounds need no time.
QList<QRectF> skyStarBounds(const GardenPalette& palette)
{
    QList<QRectF> bounds;
    if (palette.time != GardenTime::night)
        return bounds;
    for (const GpStar& star : gpStars())
        bounds.append(gpCircle(star.at.x(), star.at.y(), star.r));
    return bounds;
}

// Paints the glow first and the sun or moon over it. The glow fades out at 3.6 times the radius,
// which skyBodyRect has to match.
void skyBody(QPainter& painter, const GardenPalette& palette)
{
    const SkyLight light = skyLight(palette.time);
    const QPointF c = light.centre;
    const double R = light.radius;
    gpFillCircle(painter, c.x(), c.y(), 3.6 * R,
        gpRadial(c, 3.6 * R, { { 0, gpHex(light.glow, 0.75) }, { 1, gpHex(light.glow, 0) } }));
    if (palette.time == GardenTime::night) {
        // A rectangle and a circle under the odd-even rule leave the rectangle without the circle.
        // With radius 30 the bite has radius 25.8 and lies 13 right and 9 up, which makes a
        // crescent. Where the circle sticks out of the rectangle there is no moon to draw.
        QPainterPath clip;
        clip.addRect(QRectF(c.x() - R - 2, c.y() - R - 2, 2 * R + 4, 2 * R + 4));
        clip.addEllipse(gpCircle(c.x() + 13, c.y() - 9, 0.86 * R));
        clip.setFillRule(Qt::OddEvenFill);
        painter.save();
        // Intersecting keeps a clip the caller has set, such as the one for a partial repaint.
        painter.setClipPath(clip, Qt::IntersectClip);
        gpFillCircle(painter, c.x(), c.y(), R, gpHex(light.body));
        painter.restore();
    } else {
        gpFillCircle(painter, c.x(), c.y(), R, gpHex(light.body));
        painter.save();
        painter.setOpacity(painter.opacity() * 0.45);
        gpFillCircle(painter, c.x() - 0.3 * R, c.y() - 0.3 * R, 0.3 * R, gardenColours().white);
        painter.restore();
    }
}

QRectF skyBodyRect(GardenTime time)
{
    const SkyLight light = skyLight(time);
    // The glow's radius with 2 to spare: a radius of 30 gives 110 on each side of the centre.
    const double reach = 3.6 * light.radius + 2;
    return { light.centre.x() - reach, light.centre.y() - reach, 2 * reach, 2 * reach };
}

QList<SkyCloud> skyClouds(double t)
{
    struct CloudTrack
    {
        double period, offset, y, scale;
    };
    // Period, offset, height and scale of each cloud. Different periods keep the three from moving
    // as one block.
    static constexpr std::array<CloudTrack, 3> tracks { { { 170, 0.1, 208, 0.9 }, { 210, 0.45, 176, 0.75 },
        { 190, 0.75, 262, 1.05 } } };
    QList<SkyCloud> clouds;
    for (const CloudTrack& track : tracks)
        clouds.append({ { cloudX(t, track.period, track.offset), track.y }, track.scale });
    return clouds;
}

// Paints at the painter's origin in the light of the time of day; the place comes from skyClouds.
void skyCloud(QPainter& painter, const GardenPalette& palette, double scale)
{
    const SkyLight light = skyLight(palette.time);
    QColor lightColour;
    QColor shadeColour;
    if (palette.time == GardenTime::night) {
        lightColour = gardenColours().nightCloudLight;
        shadeColour = gardenColours().nightCloudShade;
    } else {
        // By day both tones are mixes of white and the middle of the sky, with 6 percent of sky in
        // the light and 70 percent in the shade, so clouds follow the sky's colour without tones
        // of their own.
        const GardenRGB middle = GardenRGB::hex(light.middle);
        lightColour = color(GardenRGB::white().mixed(middle, 0.06));
        shadeColour = color(middle.mixed(GardenRGB::white(), 0.3));
    }
    painter.save();
    painter.scale(scale, scale);
    cloud(painter, lightColour, shadeColour);
    painter.restore();
}

// From far to near: stars, then sun or moon, then the clouds, which may pass in front of both.
void skyLights(QPainter& painter, const GardenPalette& palette, double t)
{
    skyStars(painter, palette, t);
    skyBody(painter, palette);
    for (const SkyCloud& cloud : skyClouds(t)) {
        painter.save();
        painter.translate(cloud.at);
        skyCloud(painter, palette, cloud.scale);
        painter.restore();
    }
}

namespace {

// The hills never change shape, so the path is made at first use and kept. It is closed along y
// 650, below what the nearer layers cover.
const QPainterPath& gpFarHills()
{
    static const QPainterPath path = [] {
        QPainterPath p;
        p.moveTo(-10, 428);
        p.cubicTo(150, 368, 300, 378, 420, 408);
        p.cubicTo(560, 444, 680, 358, 840, 372);
        p.cubicTo(980, 386, 1080, 420, 1210, 398);
        p.lineTo(1210, 650);
        p.lineTo(-10, 650);
        p.closeSubpath();
        return p;
    }();
    return path;
}

// Painted over the far hills and less faded, which gives the impression of depth.
const QPainterPath& gpNearHills()
{
    static const QPainterPath path = [] {
        QPainterPath p;
        p.moveTo(-10, 468);
        p.cubicTo(160, 428, 330, 444, 470, 460);
        p.cubicTo(640, 478, 760, 428, 930, 438);
        p.cubicTo(1060, 446, 1140, 468, 1210, 460);
        p.lineTo(1210, 650);
        p.lineTo(-10, 650);
        p.closeSubpath();
        return p;
    }();
    return path;
}

// Left open so that ground can stroke the edge alone and close a copy of it for the fill.
QPainterPath gpGroundEdge()
{
    QPainterPath p;
    p.moveTo(-10, 516);
    p.cubicTo(200, 500, 380, 508, 600, 512);
    p.cubicTo(820, 516, 1000, 502, 1210, 510);
    return p;
}

// The sky's lowest colour; things further away are mixed with more of it.
GardenRGB gpHaze(const GardenPalette& palette)
{
    return GardenRGB::hex(skyLight(palette.time).bottom);
}

} // namespace

// Empty for leaves and snow, which have no ground flowers. Code that picks a colour by remainder
// has to check for that or, as ground does, ask just for blossom and pollen.
QList<quint32> groundFlowerColours(GardenPalette::Deco deco)
{
    const GardenColours::GroundFlowers& flowers = gardenColours().groundFlowers;
    const auto tones = [](const auto& colours) {
        QList<quint32> hex;
        for (const QColor& colour : colours)
            hex.append(toneHex(colour));
        return hex;
    };
    switch (deco) {
    case GardenPalette::Deco::blossom:
        return tones(flowers.blossom);
    case GardenPalette::Deco::pollen:
        return tones(flowers.pollen);
    case GardenPalette::Deco::leaves:
    case GardenPalette::Deco::snow:
        return {};
    }
    return {};
}

void fence(QPainter& painter, const GardenPalette& palette)
{
    const GardenRGB haze = gpHaze(palette);
    const QColor post = color(palette.wood[0].mixed(haze, 0.28));
    const QColor rail = color(palette.wood[1].mixed(haze, 0.28));
    const QColor outline = color(GardenRGB::ink().mixed(haze, 0.3));
    // The two rails are painted first and the posts over them.
    for (double y : { 478.0, 497.0 }) {
        const QRectF bar(-10, y, 1220, 8);
        painter.fillRect(bar, rail);
        painter.setPen(gpPlain(outline, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar);
    }
    QPainterPath posts;
    // One post every 58 units from 24 to 1184, twenty-one in all, gathered into one path so that
    // fill and outline take one call each.
    for (double x = 24; x < 1200; x += 58) {
        posts.moveTo(x - 6, 518);
        posts.lineTo(x - 6, 470);
        posts.lineTo(x, 462);
        posts.lineTo(x + 6, 470);
        posts.lineTo(x + 6, 518);
        posts.closeSubpath();
    }
    painter.fillPath(posts, post);
    painter.strokePath(posts, gpRoundJoin(outline, 2.2));
}

// Layers go from far to near, with 50 percent haze on the far hills, 22 on the near ones and 28 on
// the fence's wood. The ground then covers the lower ends of hills and posts.
void ground(QPainter& painter, const GardenPalette& palette)
{
    const GardenRGB haze = gpHaze(palette);
    painter.fillPath(gpFarHills(), color(palette.hill[0].mixed(haze, 0.5)));
    painter.fillPath(gpNearHills(), color(palette.hill[1].mixed(haze, 0.22)));
    fence(painter, palette);
    const QPainterPath edge = gpGroundEdge();
    QPainterPath body = edge;
    body.lineTo(1210, 650);
    body.lineTo(-10, 650);
    body.closeSubpath();
    QLinearGradient fill(0, 500, 0, 650);
    // The light tone is held to the uppermost part: the step to the first ground colour is done
    // after 22 percent, at y 533.
    fill.setColorAt(0, color(palette.groundHi));
    fill.setColorAt(0.22, color(palette.ground[0]));
    fill.setColorAt(1, color(palette.ground[1]));
    painter.fillPath(body, fill);
    painter.strokePath(edge, gpPlain(inkColor(), 3));
    painter.save();
    painter.setOpacity(painter.opacity() * 0.6);
    // A soft light band below the edge, the same curve moved down by 11.
    painter.strokePath(edge.translated(0, 11), gpPlain(color(palette.groundHi), 5));
    painter.restore();

    // One generator with a fixed seed serves the whole function. The grass takes the first 72
    // numbers, so another count of tufts would also move the flowers, leaves or drifts that
    // follow.
    GardenRandom random(7);
    QPainterPath grass;
    for (int i = 0; i < 36; ++i) {
        const double x = 1200 * random.next();
        const double y = 534 + 100 * random.next();
        // Two blades for each tuft in one open path; all tufts are then stroked together.
        grass.moveTo(x - 6, y);
        grass.quadTo(x - 5, y - 7, x - 3.5, y - 10);
        grass.quadTo(x - 3, y - 4, x - 1.5, y - 2);
        grass.quadTo(x, y - 9, x + 2, y - 13);
        grass.quadTo(x + 2, y - 5, x + 3.5, y);
    }
    painter.strokePath(grass, gpOutline(color(palette.ground[1].mixed(GardenRGB::ink(), 0.22)), 2.2));

    switch (palette.deco) {
    case GardenPalette::Deco::blossom:
    case GardenPalette::Deco::pollen: {
        const QList<quint32> colours = groundFlowerColours(palette.deco);
        for (int k = 0; k < 18; ++k) {
            const double x = 1200 * random.next();
            const double y = 540 + 90 * random.next();
            // The colours repeat in turn. The list is not empty for the two cases that come here.
            gpFlower(painter, { x, y }, gpTint(colours[k % colours.size()], palette), palette, 2.604,
                4.2 * 0.78, 1.764);
        }
        break;
    }
    case GardenPalette::Deco::leaves:
        for (int k = 0; k < 24; ++k) {
            const double x = 1200 * random.next();
            const double y = 538 + 94 * random.next();
            const double angle = 360 * random.next();
            // Autumn tones are used in turn by place in the row; without them the first leaf tone
            // serves.
            const GardenRGB colour = palette.autumn ? palette.autumn->at(k % 3) : palette.leaf[0];
            leaf(painter, colour, { x, y }, angle, 11, 1.4, 0.98);
        }
        break;
    case GardenPalette::Deco::snow:
        for (int k = 0; k < 9; ++k) {
            const double x = 1200 * random.next();
            const double y = 548 + 80 * random.next();
            // Half the drift's width; the height follows as 0.44 of it, so large and small drifts
            // have the same form.
            const double w = 30 + 40 * random.next();
            QPainterPath drift;
            drift.addEllipse(QRectF(x - w, y - 0.22 * w, 2 * w, 0.44 * w));
            painter.fillPath(drift, color(gpTint(gardenColours().sceneTones.snowDrift, palette)));
            QPainterPath under;
            under.moveTo(x - 0.8 * w, y + 0.08 * w);
            under.quadTo(x, y + 0.26 * w, x + 0.8 * w, y + 0.08 * w);
            painter.strokePath(
                under, gpPlain(color(gpTint(gardenColours().sceneTones.snowDriftEdge, palette)), 2));
        }
        break;
    }
}

// --- jar ---

double jarBerryRadius(BerrySize size)
{
    // fxFlyingBerry shrinks its berries to these same three radii, so a change here has to be made
    // there as well.
    switch (size) {
    case BerrySize::small:
        return 6.6;
    case BerrySize::medium:
        return 8.2;
    case BerrySize::massive:
        return 10;
    }
    return 6.6;
}

JarDropPose jarDropPose(const gardenjar::JarDrop& drop, const QDateTime& now)
{
    // Before the start the time counts as 0, so the drop waits at the top instead of moving
    // backwards.
    const double s = std::max(drop.start.msecsTo(now) / 1000.0, 0.0);
    // An upward speed is treated as none; the path below then just falls.
    const double v = std::max(drop.velocity.y(), 0.0);
    const QPointF slot = drop.restPoint();
    const double fall = drop.fallTime();
    JarDropPose pose;
    if (s < fall) {
        // The share of the fall that has passed. The floor keeps a fall time near 0 from dividing
        // by zero.
        const double f = s / std::max(fall, 0.0001);
        // Sideways the drop leaves with its own speed and arrives exactly over its slot, as the
        // first term vanishes at both ends. Downwards it starts at -200 and follows v * s plus
        // half of an acceleration of 1500.
        pose.position
            = { fall * drop.velocity.x() * f * (1 - f) + slot.x() * f * f, -200 + v * s + 750 * s * s };
        // Stretches with speed, up to a tenth from 900 units per second on: then 1.1 high and 0.94
        // wide.
        const double k = std::min((1500 * s + v) / 9000, 0.1);
        pose.scaleX = 1 - 0.6 * k;
        pose.scaleY = 1 + k;
        pose.morph = f * f * (3 - 2 * f);
        return pose;
    }
    const double u = s - fall;
    // After landing it is pressed flat for a tenth of a second, at most to 0.78 of its height,
    // then hops 4 units up within the next 0.24 seconds.
    const double squash = u < 0.1 ? std::sin(gpPi * u / 0.1) : 0;
    const double hop = u >= 0.1 ? 4 * std::sin(gpPi * std::min((u - 0.1) / 0.24, 1.0)) : 0;
    pose.position = { slot.x(), slot.y() - hop };
    pose.scaleX = 1 + 0.2 * squash;
    pose.scaleY = 1 - 0.22 * squash;
    pose.morph = 1;
    // Drops beyond the last slot have no place in the packed jar, so they fade out over the 0.34
    // seconds after landing.
    pose.opacity = drop.index < gardenjar::slotCount ? 1 : std::max(1 - u / 0.34, 0.0);
    return pose;
}

bool jarDropFalling(const gardenjar::JarDrop& drop, const QDateTime& now)
{
    const double s = std::max(drop.start.msecsTo(now) / 1000.0, 0.0);
    // The landing's squash and hop, 0.1 + 0.24 seconds, count as falling. The value has to match
    // jarDropPose, or the berry would jump when it joins the packed ones.
    return s < drop.fallTime() + 0.34;
}

namespace {

// The jar stands on y = 0 around x = 0 and its neck opens at y -146 between -38 and 38. The clips
// in jar rely on these numbers.
const QPainterPath& gpJarBody()
{
    static const QPainterPath path = [] {
        QPainterPath p;
        p.moveTo(-50, 0);
        p.quadTo(-60, 0, -60, -10);
        p.lineTo(-60, -112);
        p.quadTo(-60, -127, -45, -132);
        p.lineTo(-38, -135);
        p.lineTo(-38, -146);
        p.lineTo(38, -146);
        p.lineTo(38, -135);
        p.lineTo(45, -132);
        p.quadTo(60, -127, 60, -112);
        p.lineTo(60, -10);
        p.quadTo(60, 0, 50, 0);
        p.closeSubpath();
        return p;
    }();
    return path;
}

// A simple berry for the small size in the jar: shaded disc, thin contour, one gleam. jar draws
// the packed ones with the same proportions.
void gpJarBerry(QPainter& p, BerryKind kind, double x, double y, double r)
{
    const QPainterPath body = gpCirclePath(x, y, r);
    p.fillPath(body, bodyShading(kind, x, y, r));
    p.strokePath(body, gpPlain(inkColor(), 1.3));
    gpFillCircle(p, x - 0.34 * r, y - 0.38 * r, 0.26 * r, gardenColours().gleam);
}

} // namespace

double jarLabelFontSize(const QString& label)
{
    // Long labels get smaller letters: six characters or fewer have the full 19, eight have 16. An
    // empty label counts as one character, which avoids a division by zero.
    return std::min(128.0 / std::max<qsizetype>(label.size(), 1), 19.0);
}

void jarDrop(const gardenjar::JarDrop& drop, QPainter& painter, const QDateTime& now)
{
    const JarDropPose pose = jarDropPose(drop, now);
    const double r = jarBerryRadius(drop.berry.size);
    painter.save();
    painter.setOpacity(painter.opacity() * pose.opacity);
    // Shifts the centre by what the height loses, so the underside stays at the same place: with
    // scaleY 0.78 and r 10 the berry moves down by 2.2.
    painter.translate(pose.position.x(), pose.position.y() + (1 - pose.scaleY) * r);
    painter.scale(pose.scaleX, pose.scaleY);
    gpJarBerry(painter, drop.berry.kind, 0, 0, r);
    // On the way down the detailed berry is laid over the simple one and fades out as morph nears
    // 1, so it lands looking like its neighbours in the jar.
    if (pose.morph < 1) {
        painter.setOpacity(painter.opacity() * (1 - pose.morph));
        berry(painter, drop.berry.kind, false, std::nullopt, inkColor(), 0, 0, r, 0, berryLineWidth(r));
    }
    painter.restore();
}

void jarLid(QPainter& painter, const GardenRGB& lid)
{
    QPainterPath cloth;
    cloth.moveTo(-50, -140);
    cloth.quadTo(-47, -150, -44, -157);
    cloth.quadTo(-30, -178, 0, -180);
    cloth.quadTo(30, -178, 44, -157);
    cloth.quadTo(47, -150, 50, -140);
    cloth.quadTo(40, -134, 30, -140);
    cloth.quadTo(20, -134, 10, -140);
    cloth.quadTo(0, -134, -10, -140);
    cloth.quadTo(-20, -134, -30, -140);
    cloth.quadTo(-40, -134, -50, -140);
    cloth.closeSubpath();
    painter.fillPath(cloth, gardenColours().jarCloth);
    painter.save();
    // The checks are drawn as plain rectangles that overshoot; the clip trims them to the cloth's
    // wavy edge.
    painter.setClipPath(cloth, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * 0.55);
    // Stripes 5 wide with gaps of 5. They are translucent, so crossings come out stronger, which
    // makes the check pattern.
    for (int x = -60; x <= 40; x += 10)
        painter.fillRect(QRectF(x, -185, 5, 50), color(lid));
    for (int y = -185; y <= -145; y += 10)
        painter.fillRect(QRectF(-60, y, 120, 5), color(lid));
    painter.restore();
    // Drawn once the clip is gone, or the outer half of the line would be cut away.
    painter.strokePath(cloth, gpRoundJoin(inkColor(), 2.6));
    QPainterPath band;
    band.addRoundedRect(QRectF(-46, -152, 92, 5), 2.5, 2.5);
    painter.fillPath(band, gardenColours().jarBand);
    painter.strokePath(band, gpPlain(inkColor(), 1.6));
    // The two loops of the bow, each turned about its own centre.
    for (const auto& [at, angle] :
        { std::pair { QPointF(36, -156), -28.0 }, std::pair { QPointF(50, -151), 22.0 } }) {
        painter.save();
        painter.translate(at);
        painter.rotate(angle);
        QPainterPath loop;
        loop.addEllipse(QRectF(-8, -4.5, 16, 9));
        painter.fillPath(loop, gardenColours().jarBand);
        painter.strokePath(loop, gpPlain(inkColor(), 1.6));
        painter.restore();
    }
}

// Paints from the back: pale glass, packed berries, falling drops, reflections, contour, rim, lid
// and label. `berries` are placed by their position in the list, which is also what a drop's index
// refers to. Lid and label are left out when not given; `compact` drops the weight line.
void jar(QPainter& painter, const QList<gardenjar::JarBerry>& berries, const std::optional<QString>& label,
    const std::optional<GardenRGB>& lid, qint64 grams, bool compact, const QList<gardenjar::JarDrop>& drops,
    const QDateTime& now)
{
    const QPainterPath& body = gpJarBody();
    painter.save();
    painter.setOpacity(painter.opacity() * 0.3);
    painter.fillPath(body, gardenColours().white);
    painter.restore();

    // Berries still on their way are left out of the packed ones, so none is seen twice. Once a
    // drop has settled, the list of berries alone shows it.
    QSet<int> falling;
    QList<const gardenjar::JarDrop*> fallingDrops;
    for (const gardenjar::JarDrop& drop : drops) {
        if (jarDropFalling(drop, now)) {
            falling.insert(drop.index);
            // Pointers into `drops`, which the caller keeps unchanged during this call.
            fallingDrops.append(&drop);
        }
    }
    const QList<QPointF>& slots = gardenjar::jarSlots();
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    // Outlines and gleams of the packed berries go in one stroke and one fill each.
    QPainterPath outlines;
    QPainterPath gleams;
    // Berries beyond the number of slots are not drawn; the jar is full.
    for (qsizetype i = 0; i < berries.size() && i < gardenjar::slotCount; ++i) {
        if (falling.contains(int(i)))
            continue;
        const double x = slots[i].x();
        const double y = slots[i].y();
        const double r = jarBerryRadius(berries[i].size);
        const QRectF box = gpCircle(x, y, r);
        QPainterPath body;
        body.addEllipse(box);
        painter.fillPath(body, bodyShading(berries[i].kind, x, y, r));
        outlines.addEllipse(box);
        gleams.addEllipse(gpCircle(x - 0.34 * r, y - 0.38 * r, 0.26 * r));
    }
    painter.strokePath(outlines, gpPlain(inkColor(), 1.3));
    // Gleams of berries that overlap must not cancel each other out.
    gleams.setFillRule(Qt::WindingFill);
    painter.fillPath(gleams, gardenColours().gleam);
    for (const gardenjar::JarDrop* drop : fallingDrops)
        jarDrop(*drop, painter, now);
    painter.restore();
    // The drops are painted a second time for the part above the neck. This clip ends at y -146,
    // where the jar's body begins, so the two passes do not overlap and translucent drops are not
    // doubled.
    if (!fallingDrops.isEmpty()) {
        painter.save();
        painter.setClipRect(QRectF(-37, -420, 74, 274), Qt::IntersectClip);
        for (const gardenjar::JarDrop* drop : fallingDrops)
            jarDrop(*drop, painter, now);
        painter.restore();
    }

    painter.save();
    QPainterPath curve;
    curve.moveTo(-49, -104);
    curve.quadTo(-52, -62, -49, -24);
    QPainterPath shortLine;
    shortLine.moveTo(-48, -117);
    shortLine.lineTo(-47, -112);
    QPainterPath rightLine;
    rightLine.moveTo(50, -92);
    rightLine.lineTo(50, -40);
    // The reflections use two strengths, both taken from the opacity found here and not from each
    // other.
    const double base = painter.opacity();
    painter.setOpacity(base * 0.75);
    painter.strokePath(curve, gpRound(gardenColours().white, 6));
    painter.strokePath(shortLine, gpRound(gardenColours().white, 5));
    painter.setOpacity(base * 0.35);
    painter.strokePath(rightLine, gpRound(gardenColours().white, 3));
    painter.restore();

    // Follows berries and reflections so that the contour stays unbroken.
    painter.strokePath(body, gpRoundJoin(inkColor(), 3.4));
    QPainterPath rim;
    rim.addRoundedRect(QRectF(-43, -156, 86, 12), 5, 5);
    painter.fillPath(rim, withOpacity(gardenColours().jarRim, 0.9));
    painter.strokePath(rim, gpPlain(inkColor(), 3));
    if (lid)
        jarLid(painter, *lid);
    // Nothing but the label comes after this point, so leaving here is enough.
    if (!label)
        return;
    painter.save();
    painter.rotate(-3);
    QPainterPath card;
    // The small card holds the name alone; the taller one has room for the weight below it.
    card.addRoundedRect(compact ? QRectF(-38, -88, 76, 34) : QRectF(-38, -86, 76, 46), 6, 6);
    painter.fillPath(card, gardenColours().jarCard);
    painter.strokePath(card, gpPlain(inkColor(), 2.4));
    painter.setPen(inkColor());
    painter.setFont(displayFont(painter, jarLabelFontSize(*label)));
    gpCentredText(painter, compact ? QPointF(0, -71) : QPointF(0, -71.5), *label);
    if (!compact) {
        painter.setFont(displayFont(painter, 12.5));
        gpCentredText(painter, { 0, -51 }, berryWeightText(grams));
    }
    painter.restore();
}

// --- stand, sign, decorations, glow ---

void jarStand(QPainter& painter, const GardenPalette& palette)
{
    painter.save();
    painter.setOpacity(painter.opacity() * 0.16);
    QPainterPath shadow;
    // Reaches down to y 14, below the stand's foot at 0, so it shows in front.
    shadow.addEllipse(QRectF(-88, -8, 176, 22));
    painter.fillPath(shadow, inkColor());
    painter.restore();
    QPainterPath top;
    // Two boards of 23 each, one on the other, from y -46 down to 0, with the origin at the middle
    // of the foot.
    top.addRoundedRect(QRectF(-74, -46, 148, 23), 3, 3);
    painter.fillPath(top, color(palette.wood[0]));
    painter.strokePath(top, gpPlain(inkColor(), 3));
    QPainterPath bottom;
    bottom.addRoundedRect(QRectF(-74, -23, 148, 23), 3, 3);
    painter.fillPath(bottom, color(palette.wood[1]));
    painter.strokePath(bottom, gpPlain(inkColor(), 3));
    QPainterPath grain;
    for (const auto& [x, y, length] : { std::tuple { -62.0, -36.0, 38.0 }, std::tuple { -8.0, -31.0, 48.0 },
             std::tuple { -58.0, -11.0, 30.0 }, std::tuple { 10.0, -14.0, 50.0 } }) {
        grain.moveTo(x, y);
        grain.lineTo(x + length, y);
    }
    painter.strokePath(grain, gpRound(color(palette.wood[1].mixed(GardenRGB::ink(), 0.25)), 2));
    QPainterPath nails;
    // The points are the upper left corners of the nail heads, not their centres.
    for (const QPointF& at :
        { QPointF(-67.4, -36.9), QPointF(62.6, -36.9), QPointF(-67.4, -13.9), QPointF(62.6, -13.9) })
        nails.addEllipse(QRectF(at, QSizeF(4.8, 4.8)));
    painter.fillPath(nails, inkColor());
}

void stageSign(QPainter& painter, const QString& name, const GardenPalette& palette)
{
    // The board's width follows the name; the other measures of the sign are fixed.
    const double w = signWidth(name);
    painter.save();
    // The foot of the post is placed first, so the slight tilt turns the sign about it.
    painter.translate(392, 592);
    painter.rotate(-4);
    QPainterPath post;
    post.addRoundedRect(QRectF(-4, -58, 8, 62), 2, 2);
    painter.fillPath(post, color(palette.wood[1]));
    painter.strokePath(post, gpPlain(inkColor(), 2.6));
    QPainterPath board;
    board.addRoundedRect(QRectF(-w / 2, -92, w, 38), 7, 7);
    painter.fillPath(board, color(palette.wood[0]));
    painter.strokePath(board, gpPlain(inkColor(), 3));
    painter.save();
    painter.setOpacity(painter.opacity() * 0.35);
    QPainterPath gleam;
    // Starts 8 from the board's left edge and runs for 35 percent of its width, so it scales with
    // the name.
    gleam.moveTo(8 - w / 2, -85);
    gleam.lineTo(8 - w / 2 + 0.35 * w, -85);
    painter.strokePath(gleam, gpRound(gardenColours().white, 3));
    painter.restore();
    painter.setPen(inkColor());
    painter.setFont(displayFont(painter, 21));
    gpCentredText(painter, { 0, -73 }, name);
    painter.restore();
}

int fireflyCount(const GardenPalette& palette)
{
    // Fireflies are out at night except in winter.
    return palette.time == GardenTime::night && palette.season != BerrySeason::winter ? 14 : 0;
}

int glowMoteCount(const GardenPalette& palette)
{
    // Motes appear at dusk and at night, in any season.
    return palette.time == GardenTime::dusk || palette.time == GardenTime::night ? 9 : 0;
}

namespace {

// A halo: the disc blurred, in the colour at the given opacity.
void gpHalo(QPainter& p, double x, double y, double r, double blur, const QColor& colour, double opacity)
{
    blurredDisc(p, QPointF(x, y), r, blur, colour, opacity);
}

} // namespace

// The whole state follows from palette and t; nothing is carried from frame to frame. Both
// generators start afresh on each call, so a light keeps its random traits and just t moves it.
MovingLights movingLights(const GardenPalette& palette, double t)
{
    MovingLights lights;
    lights.palette = palette;
    // The draws have a fixed order within each light. Fireflies go on with this generator after
    // the falling things, so their places depend on the kind of decoration too.
    GardenRandom random(314);
    switch (palette.deco) {
    case GardenPalette::Deco::blossom:
        for (int i = 0; i < 12; ++i) {
            const double x0 = 1300 * random.next() + 24 * t;
            const double y0 = 700 * random.next();
            const double fall = 18 + 18 * random.next();
            const double phase = 6 * random.next();
            // Drift and sway can take a petal past the side; it then comes in again at the other
            // one. The range reaches beyond the scene so that the jump is not seen.
            const double x = gpWrap(x0 + 30 * std::sin(1.1 * t + phase), -40, 1260);
            const double y = gpWrap(y0 + fall * t, -10, 670);
            lights.falling.append({ { x, y }, 6, 0, 40 * phase + 60 * t, 0, i % 2 });
        }
        break;
    case GardenPalette::Deco::pollen:
        // Leaves just the switch: there is no pollen at night, but fireflies and motes below are
        // still made.
        if (palette.time == GardenTime::night)
            break;
        for (int i = 0; i < 16; ++i) {
            const double x0 = 1300 * random.next() + 4 * t;
            const double y0 = 280 + 300 * random.next();
            const double rise = 5 + 8 * random.next();
            const double phase = 6 * random.next() + 0.8 * t;
            const double r = 1.3 + 1.2 * random.next();
            const double x = gpWrap(x0 + 20 * std::sin(phase), -20, 1240);
            const double y = gpWrap(y0 - rise * t, 260, 620);
            // A grain is a plain disc, so a reach of its radius plus 1 encloses it.
            lights.falling.append({ { x, y }, r + 1, r });
        }
        break;
    case GardenPalette::Deco::leaves:
        for (int i = 0; i < 9; ++i) {
            const double x0 = 1300 * random.next();
            const double y0 = 700 * random.next();
            const double drift = 15 + 18 * random.next();
            const double fall = 22 + 26 * random.next();
            const double spin = (random.next() - 0.5) * 140;
            const double phase = 6 * random.next();
            // The tilt grows with t without limit, which is fine for drawing; movingLightLook
            // reduces it to one turn.
            const QPointF at(gpWrap(x0 + drift * t + 26 * std::sin(1.2 * t + phase), -60, 1260),
                gpWrap(fall * t + y0, -20, 680));
            lights.falling.append({ at, 16, 0, 50 * phase + spin * t, 0, i % 3 });
        }
        break;
    case GardenPalette::Deco::snow:
        for (int i = 0; i < 48; ++i) {
            const double x0 = 1300 * random.next() + 7 * t;
            const double y0 = 700 * random.next();
            const double r = 1.2 + 2.6 * random.next();
            const double phase = 6 * random.next();
            const double opacity = 0.65 + 0.35 * random.next();
            const double x = gpWrap(x0 + 12 * std::sin(phase + t), -20, 1240);
            // Larger flakes fall faster: radius 2 sinks 40 units a second, radius 3 sinks 51.
            const double y = gpWrap((11 * r + 18) * t + y0, -10, 670);
            lights.falling.append({ { x, y }, r + 1, r, 0, opacity });
        }
        break;
    }
    const int fireflies = fireflyCount(palette);
    for (int i = 0; i < fireflies; ++i) {
        const double x0 = 1200 * random.next();
        const double y0 = 400 + 170 * random.next();
        const double ax = 30 + 50 * random.next();
        const double ay = 15 + 25 * random.next();
        const double sx = 0.15 + 0.2 * random.next();
        const double sy = 0.2 + 0.25 * random.next();
        const double x = x0 + ax * std::sin(sx * t + i);
        const double y = y0 + ay * std::cos(1.7 * i + sy * t);
        // Brightness pulses between 0.35 and 1. The reach of 19 below leaves 10 around the halo's
        // disc of radius 9 for the blur.
        const double b = std::abs(std::sin(i + 1.3 * t)) * 0.65 + 0.35;
        lights.fireflies.append({ { x, y }, 19, 0, 0, b });
    }
    const int motes = glowMoteCount(palette);
    // A generator of its own, so the motes hang in the same places whatever falls from the sky.
    GardenRandom moteRandom(77);
    for (int i = 0; i < motes; ++i) {
        const double x0 = 300 + 620 * moteRandom.next();
        const double y0 = 420 + 170 * moteRandom.next();
        const double phase = 6.3 * moteRandom.next();
        const double x = x0 + 34 * std::sin(0.37 * t + phase);
        const double y = y0 + 18 * std::cos(1.3 * phase + 0.51 * t);
        // Half of each swing is cut off at 0, so a mote rests between pulses. Its core still shows
        // then, as glow adds a constant part.
        const double s = std::max(std::sin(1.9 * i + 1.6 * t), 0.0);
        lights.motes.append({ { x, y }, 17, 0, 0, s });
    }
    return lights;
}

// Draws the falling things and the fireflies; the motes are left to glow. The palette has to be
// the one the lights were made with, which is why they carry it.
void decorations(QPainter& painter, const MovingLights& lights)
{
    const GardenPalette& palette = lights.palette;
    const QPen thin = gpPlain(inkColor(), 0.9);
    for (const MovingLight& light : lights.falling) {
        const double x = light.at.x();
        const double y = light.at.y();
        switch (palette.deco) {
        case GardenPalette::Deco::blossom: {
            painter.save();
            painter.translate(x, y);
            // Turns the petal about its own place, as the painter has been moved there first.
            painter.rotate(light.turn);
            QPainterPath petal;
            petal.addEllipse(QRectF(-4.4, -2.6, 8.8, 5.2));
            painter.fillPath(petal,
                color(gpTint(light.tone == 0 ? gardenColours().sceneTones.blossomPink
                                             : gardenColours().sceneTones.blossomWhite,
                    palette)));
            painter.strokePath(petal, thin);
            painter.restore();
            break;
        }
        case GardenPalette::Deco::pollen:
            gpFillCircle(painter, x, y, light.radius, withOpacity(gardenColours().pollen, 0.85));
            break;
        case GardenPalette::Deco::leaves:
            // The tone is an index into the autumn colours, from 0 to 2; a palette without them
            // uses its first leaf tone.
            leaf(painter, palette.autumn ? palette.autumn->at(light.tone) : palette.leaf[0], light.at,
                light.turn, 12, 1.6, 1.12);
            break;
        case GardenPalette::Deco::snow:
            gpFillCircle(painter, x, y, light.radius, withOpacity(gardenColours().white, light.level));
            break;
        }
    }
    for (const MovingLight& firefly : lights.fireflies) {
        const double x = firefly.at.x();
        const double y = firefly.at.y();
        // The halo pulses with the level at up to 0.3 and lies under the bright core.
        gpHalo(painter, x, y, 9, 4, gardenColours().fireflyHalo, 0.3 * firefly.level);
        gpFillCircle(painter, x, y, 2.5, withOpacity(gardenColours().firefly, firefly.level));
    }
}

void glow(QPainter& painter, const MovingLights& lights)
{
    // Dusk is lighter than night, so the motes are held to 65 percent of their strength there.
    const double k = lights.palette.time == GardenTime::dusk ? 0.65 : 1;
    for (const MovingLight& mote : lights.motes) {
        const double x = mote.at.x();
        const double y = mote.at.y();
        const double s = mote.level;
        gpHalo(painter, x, y, 7, 4, gardenColours().moteHalo, 0.55 * s * k);
        // The core never fades wholly: with the level at 0 it keeps 0.35 of its opacity, while the
        // halo is gone.
        gpFillCircle(painter, x, y, 1.8, withOpacity(gardenColours().mote, (0.65 * s + 0.35) * k));
    }
}

void decorations(QPainter& painter, const GardenPalette& palette, double t)
{
    decorations(painter, movingLights(palette, t));
}

void glow(QPainter& painter, const GardenPalette& palette, double t)
{
    glow(painter, movingLights(palette, t));
}

// With `withDecorations` false just the motes are covered, which is what glow draws; with it true
// the falling things and fireflies of decorations are added.
QList<QRectF> movingLightBounds(const MovingLights& lights, bool withDecorations)
{
    QList<QRectF> spots;
    auto add = [&spots](const QList<MovingLight>& each) {
        // `reach` is set in movingLights and has to cover the light at any turn, including halo
        // and contour.
        for (const MovingLight& light : each)
            spots.append(QRectF(
                light.at.x() - light.reach, light.at.y() - light.reach, 2 * light.reach, 2 * light.reach));
    };
    if (withDecorations) {
        add(lights.falling);
        add(lights.fireflies);
    }
    add(lights.motes);
    return spots;
}

QList<QRectF> movingLightBounds(const GardenPalette& palette, double t, bool withDecorations)
{
    return movingLightBounds(movingLights(palette, t), withDecorations);
}

// Two lists that are equal mean lights that look the same, so a caller can compare them to find
// out whether anything has moved. The numbers have no other use, but their order has to be the
// same from call to call.
QList<qint64> movingLightLook(const MovingLights& lights, bool withDecorations, double zoom)
{
    // Where each one stands to the device pixel and, for those that turn or pulse, its turn and brightness
    // in steps the eye can tell apart.
    QList<qint64> marks;
    auto place = [&](const MovingLight& light) {
        // Scaled to device pixels first: at zoom 2 a move of 0.5 units counts, at zoom 1 a quarter
        // unit may not.
        marks << qRound64(light.at.x() * zoom) << qRound64(light.at.y() * zoom);
    };
    // Thirty-two steps from dark to full: levels 0.5 and 0.51 both give 16.
    auto brightness = [&](double level) { marks << qRound64(level * 32); };
    if (withDecorations) {
        // Petals and leaves are drawn turned, so their angle matters, taken in whole degrees.
        // Pollen and snow are round, and a flake's opacity does not change with time, so place is
        // enough for them.
        const bool turns = lights.palette.deco == GardenPalette::Deco::blossom
            || lights.palette.deco == GardenPalette::Deco::leaves;
        for (const MovingLight& light : lights.falling) {
            place(light);
            if (turns)
                marks << qRound64(std::fmod(light.turn, 360.0));
        }
        for (const MovingLight& firefly : lights.fireflies) {
            place(firefly);
            brightness(firefly.level);
        }
    }
    for (const MovingLight& mote : lights.motes) {
        place(mote);
        brightness(mote.level);
    }
    return marks;
}

QList<qint64> movingLightLook(const GardenPalette& palette, double t, bool withDecorations, double zoom)
{
    return movingLightLook(movingLights(palette, t), withDecorations, zoom);
}

} // namespace tarnwick::gardenpaint
