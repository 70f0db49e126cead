#pragma once

#include "TarnwickDesign/ThemeShadows.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

class QPainter;
class QPainterPath;

namespace tarnwick {

// The published SplitMix64 generator: every effect seeds a fresh one per frame, so a seed and a time
// always draw the same picture.
class SplitMix64
{
public:
    explicit SplitMix64(quint64 seed)
        : m_state(seed)
    { }
    quint64 next();
    // In [0, 1): the top 53 bits.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }

private:
    quint64 m_state;
};

namespace motion {

double clamp01(double x);
// Linear progress of t from a to b, clamped.
double progress(double t, double a, double b);
// Ease-out with overshoot: 0 at u = 0, 1 at u = 1.
double overshoot(double u, double k);
// The opacity of a live dot: 1 → 0.3 → 1 over 1.8 s, still with reduced motion.
double livePulseOpacity(double seconds, bool reduceMotion);

// --- effects: each a pure function of its inputs; outside its window it draws nothing ---

struct SparkLine
{
    QPointF from;
    QPointF to;
    int colourIndex = 0;
};
struct SparkFrame
{
    double lineWidth = 0;
    double opacity = 0;
    QList<SparkLine> lines; // empty outside 0 < progress < 1
};
SparkFrame sparkBurst(double progress, int count, quint64 seed, double reach, double thickness, QSizeF size);
void paintSparkBurst(QPainter& painter, const QRectF& frame, double progress, int count, quint64 seed,
    double reach, const QList<QColor>& colours, double thickness);

struct Ripple
{
    QPointF centre;
    double age = 0;
};
double hexIntensity(QPointF cellCentre, double base, const QList<Ripple>& ripples, double speed, double band);
void paintHexField(QPainter& painter, QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band);
// Only the cells the ripples lift, over a field painted at rest (no ripples) with the same values: the
// two together look as paintHexField does.
void paintHexRipples(QPainter& painter, QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band);
// One cell of a hexagon field: its outline and its fill are the field's colour at these opacities (a fill
// of 0: none).
struct HexCell
{
    QPointF centre;
    double outline = 0;
    double fill = 0;
};
inline constexpr double hexCellLineWidth = 1.1;
// A cell's corners around its centre.
QPolygonF hexCellShape(double cell);
// The cells paintHexRipples draws, for drawing them another way.
QList<HexCell> hexRippleCells(QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band);

struct StampState
{
    double scale = 1.8;
    double opacity = 0;
    double blur = 6;
};
StampState stampState(double age);
// Draws the stamped text centred at `centre`.
void paintStampText(QPainter& painter, QPointF centre, const QString& text, double age, QFont font,
    const QColor& colour, double tracking);

struct ConfettiPiece
{
    QPointF position;
    double rotation = 0; // radians
    double flip = 1; // horizontal scale
    QSizeF size;
    bool ellipse = false;
    int colourIndex = 0;
};
struct ConfettiFrame
{
    double opacity = 0;
    QList<ConfettiPiece> pieces; // empty outside 0 < age < lifetime
};
ConfettiFrame confettiBurst(
    double age, int count, quint64 seed, QPointF unitOrigin, double power, double lifetime, QSizeF size);
QList<QColor> defaultConfettiColours();
void paintConfettiBurst(QPainter& painter, QSizeF size, double age, int count, quint64 seed,
    QPointF unitOrigin, double power, const QList<QColor>& colours, double lifetime);

double impactFlashAlpha(double age);
void paintImpactFlash(QPainter& painter, QPointF centre, double age, double radius, const QColor& colour);

struct ShockwaveState
{
    double radius = 0;
    double opacity = 0;
    double lineWidth = 0.5;
};
ShockwaveState shockwave(double progress, double maxRadius, double width);
void paintShockwaveRing(
    QPainter& painter, QPointF centre, double progress, double maxRadius, const QColor& colour, double width);

void paintLightRays(QPainter& painter, const QRectF& frame, double time, int count, const QColor& colour,
    double opacity, double speed);

// The theme's shadow `token` under `path` (the panels' tokens are the same in light and dark).
void paintPanelShadow(QPainter& painter, const QPainterPath& path, ShadowToken token);
// A glow of `colour` around `path`, blurred by `radius`, over the shape filled in that colour.
void paintGlow(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius);
// The glow's blurred halo alone, without the shape itself.
void paintGlowHalo(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius);

// The design font at a pixel size and weight, as the panels name it.
QFont panelFont(double pixelSize, QFont::Weight weight, double tracking = 0);

} // namespace motion
} // namespace tarnwick
