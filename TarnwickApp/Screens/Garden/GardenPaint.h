#pragma once

#include "TarnwickApp/Garden/BerryKind.h"
#include "TarnwickApp/Garden/BushModel.h"
#include "TarnwickApp/Garden/GardenJar.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Garden/GardenPalette.h"
#include "TarnwickApp/Garden/GardenSign.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>
#include <QSet>
#include <QString>
#include <optional>

class QPainter;
class QPaintDevice;

// The garden's painters: pure functions of a model, a palette and a time onto a QPainter already set
// to scene units (x right, y down). They keep no state beyond a few fixed paths built once.
namespace tarnwick::gardenpaint {

QColor color(const GardenRGB& colour, double opacity = 1);
// The bold display face at `size` scene units, whatever the painter's device resolution.
QFont displayFont(const QPainter& painter, double size);
QColor inkColor();

// Path helpers shared by every painter.
void addStar(QPainterPath& path, int points, double outer, double inner, double cx, double cy);
QPainterPath leafPath(double length);
QPainterPath veinPath(double length);
QPainterPath veinPath(double from, double to);
QPainterPath sparklePath(double cx, double cy, double size);
QPainterPath stemPath(double x, double y, double r);
QPainterPath smallStemPath(double x, double y, double r);

// A leaf of `colour` at its base, pointing at `degrees`.
void leaf(QPainter& painter, const GardenRGB& colour, const QPointF& base, double degrees, double length,
    double outline = 2.6, double vein = 1.82);

// Berries.
double berryLineWidth(double r);
QRadialGradient bodyShading(BerryKind kind, double x, double y, double r);
void shine(QPainter& painter, double x, double y, double r);
// One berry. With a silhouette colour every part is filled flat and no detail is drawn.
void berry(QPainter& painter, BerryKind kind, bool animate, const std::optional<QColor>& silhouette,
    const QColor& outline, double x, double y, double r, double time, double lineWidth);
// The phases (0 to 1) of an ember's three sparks at `time`.
QList<double> emberSparkPhases(double time);

// The bush, drawn at rest with its foot at the origin.
void bushMound(QPainter& painter, const GardenPalette& palette, double radius);
void bushLeaves(int stage, QPainter& painter, const GardenPalette& palette);
void bushClumps(const BushModel& model, QPainter& painter, const GardenPalette& palette);
// The marks a clump gets: 0, 1 or 2.
int clumpMarkCount(const BushClump& clump);
bool clumpHasSnowCap(const BushClump& clump, const GardenPalette& palette);
// The petal colour of a clump's flower, or nothing for a clump without one.
std::optional<GardenRGB> clumpFlower(const BushClump& clump, const GardenPalette& palette);

// The garden's bush in scene units: mound, body, buds, stems and (when asked) the ripe berries not in
// `hidden`.
void paintBush(QPainter& painter, const GardenModel& garden, bool drawsBerries, const QSet<QUuid>& hidden);
// A ripe berry at a point in the current units, with its rare glow and stars.
void ripeBerry(QPainter& painter, BerryKind kind, const QPointF& at, double radius);

// Sky and ground. `t` is seconds since 1 January 2001 UTC.
struct SkyLight
{
    quint32 top, middle, bottom, body, glow;
    QPointF centre;
    double radius;
};
SkyLight skyLight(GardenTime time);
void sky(QPainter& painter, const GardenPalette& palette, double t);
// The sky in two parts: the still gradient, then what moves over it (stars, sun or moon, clouds).
void skyBackdrop(QPainter& painter, const GardenPalette& palette);
void skyLights(QPainter& painter, const GardenPalette& palette, double t);
// skyLights in its three parts, in its order: the twinkling stars (night only), the sun or moon with
// its glow, which stand still inside skyBodyRect, and the drifting clouds, each drawn around its own
// origin (the cloud's shape lies within ±82 × −48…36 before its scale).
void skyStars(QPainter& painter, const GardenPalette& palette, double t);
// Where each star twinkles (none but at night), in scene units.
QList<QRectF> skyStarBounds(const GardenPalette& palette);
void skyBody(QPainter& painter, const GardenPalette& palette);
QRectF skyBodyRect(GardenTime time);
struct SkyCloud
{
    QPointF at;
    double scale = 1;
};
QList<SkyCloud> skyClouds(double t);
void skyCloud(QPainter& painter, const GardenPalette& palette, double scale);
// Where a cloud with period `period` and offset `offset` stands at `t`.
double cloudX(double t, double period, double offset);
// A star's opacity at `t`, from its index, speed and phase.
double starOpacity(int index, double speed, double phase, double t);
void cloud(QPainter& painter, const QColor& light, const QColor& shade);
void ground(QPainter& painter, const GardenPalette& palette);
void fence(QPainter& painter, const GardenPalette& palette);
// The colours of the ground flowers of the palette's decoration (empty for leaves and snow).
QList<quint32> groundFlowerColours(GardenPalette::Deco deco);

// Jar, drops and lid; the jar's origin is the middle of its base.
double jarBerryRadius(BerrySize size);
struct JarDropPose
{
    QPointF position;
    double scaleX = 1;
    double scaleY = 1;
    double morph = 0;
    double opacity = 1;
};
JarDropPose jarDropPose(const gardenjar::JarDrop& drop, const QDateTime& now);
// A drop counts as falling, for the jar, until 0.34 s after it lands.
bool jarDropFalling(const gardenjar::JarDrop& drop, const QDateTime& now);
void jar(QPainter& painter, const QList<gardenjar::JarBerry>& berries, const std::optional<QString>& label,
    const std::optional<GardenRGB>& lid, qint64 grams, bool compact, const QList<gardenjar::JarDrop>& drops,
    const QDateTime& now);
void jarDrop(const gardenjar::JarDrop& drop, QPainter& painter, const QDateTime& now);
void jarLid(QPainter& painter, const GardenRGB& lid);
double jarLabelFontSize(const QString& label);

// Stand, sign, decorations and glow.
void jarStand(QPainter& painter, const GardenPalette& palette);
void stageSign(QPainter& painter, const QString& name, const GardenPalette& palette);
// How many fireflies the decorations draw for a palette.
int fireflyCount(const GardenPalette& palette);
// How many glow motes the glow draws for a palette.
int glowMoteCount(const GardenPalette& palette);
// One of the moving lights: a falling petal, grain of pollen, leaf or snowflake, a firefly or a glow mote.
struct MovingLight
{
    QPointF at;
    double reach = 0; // half the side of its bounds
    double radius = 0;
    double turn = 0; // degrees, of a petal or a leaf
    double level = 0; // a snowflake's opacity, a firefly's or a mote's brightness
    int tone = 0; // which of the season's colours
};
// Where the decorations and the glow stand at one moment, worked out once for a frame that paints them,
// bounds them and compares them with the last.
struct MovingLights
{
    GardenPalette palette;
    QList<MovingLight> falling;
    QList<MovingLight> fireflies;
    QList<MovingLight> motes;
};
MovingLights movingLights(const GardenPalette& palette, double t);
void decorations(QPainter& painter, const MovingLights& lights);
void glow(QPainter& painter, const MovingLights& lights);
void decorations(QPainter& painter, const GardenPalette& palette, double t);
void glow(QPainter& painter, const GardenPalette& palette, double t);
// Where the decorations (when asked for) and the glow draw, one rectangle in scene units each.
QList<QRectF> movingLightBounds(const MovingLights& lights, bool withDecorations);
QList<QRectF> movingLightBounds(const GardenPalette& palette, double t, bool withDecorations);
// What the same lights show on a device of `zoom` pixels per scene unit: equal lists paint equal pixels,
// so a frame that changes none of it can be left out.
QList<qint64> movingLightLook(const MovingLights& lights, bool withDecorations, double zoom);
QList<qint64> movingLightLook(const GardenPalette& palette, double t, bool withDecorations, double zoom);

} // namespace tarnwick::gardenpaint
