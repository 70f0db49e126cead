#pragma once

#include "TarnwickApp/Garden/GardenScene.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

// The short-lived things over the garden: bursts, watering drops, flights and floating texts. Each is
// drawn from the item and the frame's time alone and draws nothing outside its own time window.
namespace tarnwick::gardenpaint {

struct BurstParticle
{
    QPointF at;
    double degrees = 0;
    double size = 1;
    double opacity = 1;
};
// The particles of a burst at `age` seconds; empty outside its window or without colours.
QList<BurstParticle> burstParticles(const BerryBurst& burst, double age);
void drawBurst(QPainter& painter, const BerryBurst& burst, const QDateTime& now);
// Where each piece of these draws at that moment, in scene units (none outside their time windows).
QList<QRectF> burstBounds(const BerryBurst& burst, const QDateTime& now);

// The watering drops in the air `seconds` after the watering began.
QList<QPointF> wateringDrops(double seconds);
void drawWatering(QPainter& painter, double seconds);
QList<QRectF> wateringBounds(double seconds);

void drawFlight(QPainter& painter, const BerryFlight& flight, const QDateTime& now);
QList<QRectF> flightBounds(const BerryFlight& flight, const QDateTime& now);
void drawFlyingBerry(QPainter& painter, const BerryFlight& flight, double seconds, double opacity);
// What the ready pictures of flying berries hold, in kilobytes, and their bound.
inline constexpr qsizetype flyingBerrySpriteLimitKilobytes = 6 * 1024;
qsizetype flyingBerrySpriteKilobytes();

// The scale and rise of a floating text `age` seconds old.
struct EffectPose
{
    double opacity = 0;
    double scale = 1;
    double rise = 0;
};
std::optional<EffectPose> effectPose(const GardenEffect& effect, double age);
double basketWidth(const QString& text);
void drawEffect(QPainter& painter, const GardenEffect& effect, const QDateTime& now);
// Empty while the effect draws nothing.
QRectF effectBounds(const GardenEffect& effect, const QDateTime& now);
void noteGlyph(QPainter& painter, double x, double y);

} // namespace tarnwick::gardenpaint
