/*
 * Paints the short-lived things that move over the garden: berry bursts, watering drops, berries
 * in flight and floating texts. Positions, turns and fades are worked out from an item and a
 * moment in time, so the same moment gives the same picture. The drawing functions and the
 * functions that report bounds share this arithmetic (burstParticles, fxWaterDrops, fxFlight,
 * effectPose), which is what lets a partial repaint cover what is drawn; a change to one side has
 * to reach the other. Turned leaves and flying berries go through fxDrawTurned, whose sprite cache
 * is the state kept between frames, next to one fixed drop outline.
 */
#include "TarnwickApp/Screens/Garden/GardenEffectsPaint.h"

#include "TarnwickApp/Garden/GardenRandom.h"
#include "TarnwickApp/Screens/Garden/GardenColours.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickCore/PictureCacheDrop.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <functional>

namespace tarnwick::gardenpaint {

namespace {

constexpr double fxPi = 3.14159265358979323846;

// Negative when `to` lies before `from`; callers rely on that to recognise an item that has not
// started yet.
double fxSeconds(const QDateTime& from, const QDateTime& to)
{
    return from.msecsTo(to) / 1000.0;
}

// Centres on the painter's current origin, so callers translate to the text's place first; the box
// is merely large enough for these short texts.
void fxCentredText(QPainter& p, const QString& text)
{
    p.drawText(QRectF(-400, -60, 800, 120), Qt::AlignCenter, text);
}

// Flying berries and leaves turn and shrink every frame and the berries' ghosts repeat them, so each
// is drawn once into a picture at the resolution the painter needs, already turned to the nearest
// step, and then copied with a scale alone (turned copies are the painter's slow path). Main thread
// only; bounded, as every half step of zoom the window is dragged through makes new ones.
constexpr double fxTurnStep = 10;

// Costs are counted in kilobytes, the unit of the limit. The callback handed to PictureCacheDrop
// empties the cache, after which fxDrawTurned makes its pictures again on demand.
QCache<QString, QImage>& fxSpriteCache()
{
    static QCache<QString, QImage> sprites(flyingBerrySpriteLimitKilobytes);
    static const PictureCacheDrop drop([] { sprites.clear(); });
    return sprites;
}

// Draws `draw` (around the origin, inside a circle of `reach`) turned by `degrees` to the nearest
// step, from a picture kept under `key`.
void fxDrawTurned(QPainter& painter, const QString& key, double reach, double degrees,
    const std::function<void(QPainter&)>& draw)
{
    const QTransform& device = painter.deviceTransform();
    // The root of the determinant is the painter's scale. It is rounded up to the next half, kept
    // at 1 or more and given a quarter extra: a determinant of 3.24 gives 1.8, then 2, then 2.5.
    // Small changes of scale therefore share one picture.
    const double zoom = std::max(1.0, std::ceil(std::sqrt(std::abs(device.determinant())) * 2) / 2) * 1.25;
    // 360 degrees is step 36, which wraps to 0. The remainder keeps its sign, so -7 degrees
    // becomes step -1 and is drawn at -10.
    const int step = int(std::lround(degrees / fxTurnStep)) % int(360 / fxTurnStep);
    const QString fullKey = key + QStringLiteral(":%1:%2").arg(zoom).arg(step);
    QImage image;
    // The cache owns the object it returns and may delete it on a later insert, so the image
    // itself is copied out; QImage shares its pixels, so this is cheap.
    if (const QImage* found = fxSpriteCache().object(fullKey)) {
        image = *found;
    } else {
        // Whole pixels, rounded up: a reach of 39.1 at zoom 1.25 needs 97.75 and gets 98. The
        // scale below uses the rounded side, so the circle still fills the picture exactly.
        const int side = int(std::ceil(2 * reach * zoom));
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / (2 * reach), side / (2 * reach));
        // Moves the origin to the picture's centre, so that `draw` works around (0, 0) and the
        // turn pivots there.
        p.translate(reach, reach);
        p.rotate(step * fxTurnStep);
        draw(p);
        // Ends painting before the image is shared with the cache, so both refer to finished
        // pixels.
        p.end();
        // A picture larger than the whole cache is not kept but still drawn.
        fxSpriteCache().insert(
            fullKey, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture carries the turn already, so the painter's own transform has to bring just place
    // and scale.
    painter.drawImage(QRectF(-reach, -reach, 2 * reach, 2 * reach), image);
    painter.restore();
}

// The leaf's base sits at the origin and its tip at (length, 0); the vein is the leaf's colour
// with 35 percent ink, drawn last to lie on top.
void fxLeaf(QPainter& p, const GardenRGB& colour, double length, double outline, double vein)
{
    const QPainterPath shape = leafPath(length);
    p.fillPath(shape, color(colour));
    p.strokePath(shape, QPen(inkColor(), outline, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.strokePath(veinPath(length),
        QPen(color(colour.mixed(GardenRGB::ink(), 0.35)), vein, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
}

// How far a turned leaf's picture reaches from the leaf's base, in every direction.
double fxLeafReach(double length, double outline)
{
    // The tip is `length` away from the base; the extra tenth and the full outline width leave a
    // margin. Length 10 with outline 1.4 gives 12.4.
    return 1.1 * length + outline;
}

// A square of half side `reach` around `at`.
QRectF fxAround(const QPointF& at, double reach)
{
    return { at.x() - reach, at.y() - reach, 2 * reach, 2 * reach };
}

void fxTurnedLeaf(
    QPainter& p, const GardenRGB& colour, double length, double outline, double vein, double degrees)
{
    // The key names everything that changes the picture apart from turn and zoom, which
    // fxDrawTurned adds. A new drawing parameter has to go in here too, or different leaves would
    // share one picture.
    const QString key
        = QStringLiteral("leaf:%1:%2:%3:%4").arg(color(colour).rgba()).arg(length).arg(outline).arg(vein);
    fxDrawTurned(p, key, fxLeafReach(length, outline), degrees,
        [&](QPainter& q) { fxLeaf(q, colour, length, outline, vein); });
}

} // namespace

// The random numbers are seeded from the burst's id and not from the clock, so repeated calls for
// one age return the same particles in the same order.
QList<BurstParticle> burstParticles(const BerryBurst& burst, double age)
{
    // The empty colour list has to stop here, as drawBurst takes a remainder by the list's size.
    if (age < 0 || age >= 0.9 || burst.colors.isEmpty())
        return {};
    // Speeds below are per sixtieth of a second: age 0.5 is d = 30, and the fall is then 0.09 *
    // 900 = 81.
    const double d = 60 * age;
    const double fall = 0.09 * d * d;
    // Runs from 1 to 0 at 0.85 seconds. Opacity is 1.6 times this, capped, so a particle stays
    // solid until about 0.32 seconds; its size stops shrinking at 0.2.
    const double h = std::max(0.0, 1 - age / 0.85);
    const QByteArray bytes = burst.id.toRfc4122();
    // The first two bytes of the id form the seed: bytes 1 and 2 give 258.
    GardenRandom random(quint32(quint8(bytes.at(0))) * 256 + quint8(bytes.at(1)));
    const int count = burst.sparkle ? 10 : 8;
    QList<BurstParticle> particles;
    particles.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Three draws for each particle, in this order; adding or swapping one changes the look of
        // the whole burst. Draws of 0.5 give speed 3.2 and no spin.
        const double angle = random.next() * 2 * fxPi;
        const double speed = 1.6 + 3.2 * random.next();
        const double spin = (random.next() - 0.5) * 14;
        // The 2.2 is an upward push that the fall overtakes at d of about 24.4, some 0.41 seconds
        // in.
        particles.append({ { burst.at.x() + std::cos(angle) * speed * d,
                               burst.at.y() + (speed * std::sin(angle) - 2.2) * d + fall },
            spin * d, std::max(0.2, h), std::min(1.0, 1.6 * h) });
    }
    return particles;
}

namespace {

constexpr double fxBurstLeafLength = 10;
constexpr double fxBurstLeafOutline = 1.4;
constexpr double fxSparkleSize = 6;

} // namespace

// Particles that have already faded to nothing between 0.85 and 0.9 seconds still get a square.
QList<QRectF> burstBounds(const BerryBurst& burst, const QDateTime& now)
{
    // A sparkle turns inside its circle; a leaf's picture is copied upright, so its square holds it.
    const double reach = burst.sparkle ? fxSparkleSize : fxLeafReach(fxBurstLeafLength, fxBurstLeafOutline);
    QList<QRectF> bounds;
    for (const BurstParticle& particle : burstParticles(burst, fxSeconds(burst.start, now)))
        bounds.append(fxAround(particle.at, reach * particle.size));
    return bounds;
}

void drawBurst(QPainter& painter, const BerryBurst& burst, const QDateTime& now)
{
    const QList<BurstParticle> particles = burstParticles(burst, fxSeconds(burst.start, now));
    for (qsizetype i = 0; i < particles.size(); ++i) {
        const BurstParticle& particle = particles[i];
        // Colours repeat in turn: with three colours, the fourth particle takes the first one
        // again. Without colours there are no particles, so the remainder is never taken by zero.
        const GardenRGB& colour = burst.colors[i % burst.colors.size()];
        painter.save();
        // Multiplied into the painter's own opacity, so a fade set by the caller is kept.
        painter.setOpacity(painter.opacity() * particle.opacity);
        painter.translate(particle.at);
        if (burst.sparkle) {
            painter.rotate(particle.degrees);
            painter.scale(particle.size, particle.size);
            painter.fillPath(sparklePath(0, 0, fxSparkleSize), color(colour));
        } else {
            painter.scale(particle.size, particle.size);
            // The turn is passed on and not set on the painter, as the cached picture holds it.
            fxTurnedLeaf(painter, colour, fxBurstLeafLength, fxBurstLeafOutline, 0.98, particle.degrees);
        }
        painter.restore();
    }
}

namespace {

struct FxWaterDrop
{
    QPointF at;
    double degrees = 0;
};

// Drop i leaves at 0.25 + 0.026 * i seconds, the last one at 1.264. Nothing random is involved, so
// drawing and bounds agree.
QList<FxWaterDrop> fxWaterDrops(double seconds)
{
    QList<FxWaterDrop> drops;
    for (int i = 0; i < 40; ++i) {
        // Time since this drop left, in sixtieths of a second: drop 0 at half a second has e = 15.
        const double e = (seconds - (0.25 + 0.026 * i)) * 60;
        if (e <= 0)
            continue;
        // Remainders spread the drops without a generator: f, the upward speed, runs from 0.8 to
        // 2.1 and k, the speed to the left, from 3.8 to 5.5. Drop 1 gets 1.9 and 3.9.
        const double f = ((53 * i) % 14) / 10.0 + 0.8;
        const double k = ((37 * i) % 18) / 10.0 + 3.8;
        // For drop 0 at e = 15 this is about (760.1, 553.8): 57 to the left, 12 up and 22.5 down
        // again.
        const QPointF at(817.1293787184156 - k * e, 543.3001705374193 - f * e + 0.1 * e * e);
        // A drop is gone once it reaches y 572. The angle is that of its velocity (-k, 0.2e - f)
        // plus a quarter turn, which points the drop's (0, -4) end along its way.
        if (at.y() < 572)
            drops.append({ at, (std::atan2(0.2 * e - f, -k) + fxPi / 2) * 180 / fxPi });
    }
    return drops;
}

} // namespace

QList<QPointF> wateringDrops(double seconds)
{
    QList<QPointF> drops;
    for (const FxWaterDrop& drop : fxWaterDrops(seconds))
        drops.append(drop.at);
    return drops;
}

QList<QRectF> wateringBounds(double seconds)
{
    // A drop lies within 4 of its point, however it turns, and its edge adds half a line.
    QList<QRectF> bounds;
    for (const FxWaterDrop& drop : fxWaterDrops(seconds))
        bounds.append(fxAround(drop.at, 4.5));
    return bounds;
}

void drawWatering(QPainter& painter, double seconds)
{
    QPainterPath drop;
    drop.moveTo(0, -4);
    drop.quadTo(3, 0, 0, 3);
    drop.quadTo(-3, 0, 0, -4);
    const QColor& water = gardenColours().water;
    // The thin edge is filled as an outline: a stroke this thin takes another path in the painter under
    // a clip of many rectangles than under none, and a partial repaint must give the same pixels.
    static const QPainterPath edge = [&drop] {
        // The shape is the same on each call, so its outline is made once. The lambda runs at once
        // and keeps no hold on the local `drop`.
        QPainterPathStroker stroker;
        // Half of this lies outside the shape, so a drop reaches 4.45 from its point, within the
        // 4.5 that wateringBounds allows.
        stroker.setWidth(0.9);
        return stroker.createStroke(drop);
    }();
    const QColor ink = inkColor();
    for (const FxWaterDrop& falling : fxWaterDrops(seconds)) {
        painter.save();
        painter.translate(falling.at);
        painter.rotate(falling.degrees);
        painter.fillPath(drop, water);
        painter.fillPath(edge, ink);
        painter.restore();
    }
}

namespace {

// Draws a flying berry on `painter` when given and notes its bounds in `spots` when given.
void fxFlyingBerry(
    QPainter* painter, QList<QRectF>* spots, const BerryFlight& flight, double seconds, double opacity)
{
    const QPointF p = flight.position(seconds);
    const double u = flight.progress(seconds);
    // One swell during the first tenth of a second: 0 at the start, 1 at 0.05 and back to 0 at
    // 0.1, where the cap holds it.
    const double lift = std::sin(std::min(seconds / 0.1, 1.0) * fxPi);
    // Eases the shrinking in and out: progress 0.25 gives about 0.16 and 0.5 gives 0.5.
    const double smooth = (3 - 2 * u) * u * u;
    // Radius in the air and in the jar by count: one berry, two to five, six or more. The jar
    // sizes equal those of jarBerryRadius, so a berry arrives as large as it will lie.
    double radius = 17;
    double jarSize = 6.6;
    if (flight.berry.count >= 6) {
        radius = 31.45;
        jarSize = 10;
    } else if (flight.berry.count >= 2) {
        radius = 23.8;
        jarSize = 8.2;
    }
    // At the end of the flight a single berry is scaled by 6.6 / 17, which draws it with radius
    // 6.6.
    const double scale = (1 + 0.16 * lift) * (1 + (jarSize / radius - 1) * smooth);
    // Reaching past the berry's square, so that no corner is cut when it turns.
    const double reach = 2.3 * radius;
    const QPointF at(p.x(), p.y() + 3 * lift);
    // Noted before the painter is looked at, so bounds come from the same numbers whether or not
    // anything is drawn.
    if (spots)
        spots->append(fxAround(at, reach * std::abs(scale)));
    if (!painter)
        return;
    const BerryKind kind = berryKindOrBlueberry(flight.berry.kindRaw);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity);
    painter->translate(at);
    painter->scale(scale, scale);
    // Line width and reach follow from the radius, so kind and radius are key enough. The turn
    // slows towards the end: half way along, the berry has done 270 of its 360 degrees.
    fxDrawTurned(*painter, QStringLiteral("berry:%1:%2").arg(int(kind)).arg(radius), reach,
        (1 - (1 - u) * (1 - u)) * 360, [&](QPainter& q) {
            berry(q, kind, false, std::nullopt, inkColor(), 0, 0, radius, 0, std::max(1.4, 0.15 * radius));
        });
    painter->restore();
}

// Draws a flight with its trail of leaves and ghosts on `painter` when given and notes where each part
// lands in `spots` when given.
void fxFlight(QPainter* painter, QList<QRectF>* spots, const BerryFlight& flight, const QDateTime& now)
{
    const double s = fxSeconds(flight.start, now);
    if (s < 0 || s >= flight.duration())
        return;
    const BerryKind kind = berryKindOrBlueberry(flight.berry.kindRaw);
    const GardenRGB trail = GardenRGB::hex(toneHex(gardenColours().sceneTones.wateringTrail));
    // Oldest leaf first, so that newer ones lie over it. They follow 0.22, 0.165 and 0.11 seconds
    // behind the berry.
    for (int a = 4; a >= 2; --a) {
        const double tau = s - 0.055 * a;
        // No leaf is shown for the first tenth of the path: at 0.3 seconds the leaf for a = 4
        // would stand at 0.08 and is skipped, while a = 3 at 0.135 is drawn.
        if (tau <= 0.1)
            continue;
        // Lengths 7.2, 9 and 10.8 from the oldest leaf to the newest; their opacity grows alike,
        // from 0.85 / 3 to 0.85.
        const double length = (7 - (a - 1)) * 1.8;
        const QPointF at = flight.position(tau);
        if (spots)
            spots->append(fxAround(at, fxLeafReach(length, 1.2)));
        if (!painter)
            continue;
        painter->save();
        painter->setOpacity(painter->opacity() * 0.85 / (a - 1));
        painter->translate(at);
        fxTurnedLeaf(*painter, trail, length, 1.2, 0.84, (a - 1) * 40 + 220 * s);
        painter->restore();
    }
    // Ghosts 0.09, 0.06 and 0.03 seconds behind, again oldest first. Rare kinds leave sparkles of
    // size 4, 5 and 6; the others repeat the berry at up to a fifth of its opacity.
    for (int b = 3; b >= 1; --b) {
        const double tau = s - 0.03 * b;
        if (tau <= 0.1)
            continue;
        if (berrykind::isRare(kind)) {
            const QPointF at = flight.position(tau);
            if (spots)
                spots->append(fxAround(at, 7 - b));
            if (painter)
                painter->fillPath(sparklePath(at.x(), at.y(), 7 - b), color(berrykind::glow(kind), 0.75 / b));
        } else {
            fxFlyingBerry(painter, spots, flight, tau, 0.2 / b);
        }
    }
    // Last, so the berry covers its own trail.
    fxFlyingBerry(painter, spots, flight, s, 1);
}

} // namespace

// Does not look at the flight's time window, unlike drawFlight; that is left to the caller.
void drawFlyingBerry(QPainter& painter, const BerryFlight& flight, double seconds, double opacity)
{
    fxFlyingBerry(&painter, nullptr, flight, seconds, opacity);
}

void drawFlight(QPainter& painter, const BerryFlight& flight, const QDateTime& now)
{
    fxFlight(&painter, nullptr, flight, now);
}

// Runs the drawing code without a painter, so the same conditions decide which parts exist.
QList<QRectF> flightBounds(const BerryFlight& flight, const QDateTime& now)
{
    QList<QRectF> bounds;
    fxFlight(nullptr, &bounds, flight, now);
    return bounds;
}

std::optional<EffectPose> effectPose(const GardenEffect& effect, double age)
{
    const double lifetime = GardenEffect::lifetime(effect.kind);
    if (age < 0 || age >= lifetime)
        return std::nullopt;
    const double e = age / lifetime;
    EffectPose pose;
    switch (effect.kind) {
    case GardenEffect::Kind::weight:
        // Solid for the first 62 percent of the lifetime, then a straight fade: e = 0.81 gives
        // 0.5.
        pose.opacity = e < 0.62 ? 1 : 1 - (e - 0.62) / 0.38;
        // Fast at first and slowing towards 48: half way through it has already risen 36.
        pose.rise = (1 - (1 - e) * (1 - e)) * 48;
        // Pops from 0.5 up to 1.25 at e = 0.12 and settles to 1 at 0.26. The pieces meet at their
        // ends, so a changed limit needs its neighbours changed too.
        pose.scale = e < 0.12 ? 0.5 + 0.75 * e / 0.12 : e < 0.26 ? 1.25 - 0.25 * (e - 0.12) / 0.14 : 1;
        break;
    case GardenEffect::Kind::basket:
        pose.opacity = e < 0.78 ? 1 : 1 - (e - 0.78) / 0.22;
        pose.rise = 14 * e;
        pose.scale = e < 0.1 ? 0.4 + 0.75 * e / 0.1 : e < 0.2 ? 1.15 - 0.15 * (e - 0.1) / 0.1 : 1;
        break;
    case GardenEffect::Kind::note:
        // A note keeps the default scale of 1; neither drawEffect nor effectBounds applies a scale
        // to it.
        pose.opacity = e < 0.7 ? 1 : 1 - (e - 0.7) / 0.3;
        pose.rise = 34 * e;
        break;
    }
    return pose;
}

qsizetype flyingBerrySpriteKilobytes()
{
    return fxSpriteCache().totalCost();
}

double basketWidth(const QString& text)
{
    // An estimate from the number of characters and not a measurement: three characters give 60.1.
    // effectBounds unites the pill with the measured text for that reason.
    return 8.7 * text.size() + 34;
}

namespace {

// Where fxCentredText draws `text` in the display face of `size`, with room for hinting.
QRectF fxCentredTextBounds(const QString& text, double size)
{
    // Font metrics need a device, and no painter is at hand when bounds are asked for; a single
    // pixel is enough.
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(displayFont(&probe, size), &probe);
    // Letters may overhang their advance and the advance may include blank space, so the larger of
    // the two counts.
    const double width = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
    const double height = std::max(metrics.height(), metrics.boundingRect(text).height());
    const double slack = 2 + 0.1 * size;
    return QRectF(-width / 2, -height / 2, width, height).adjusted(-slack, -slack, slack, slack);
}

// Shared by drawing and measuring, so the bounds follow when a text size changes.
constexpr double fxWeightSize = 22;
constexpr double fxBasketSize = 15;
// The note's head, stem and flag around its point, with half a line.
constexpr QRectF fxNoteBounds { -5, -16, 16.5, 21 };

} // namespace

QRectF effectBounds(const GardenEffect& effect, const QDateTime& now)
{
    const double age = fxSeconds(effect.start, now);
    const std::optional<EffectPose> pose = effectPose(effect, age);
    if (!pose)
        return {};
    // Has to match drawEffect's translate and scale: local coordinates are scaled first and then
    // moved, with the rise subtracted because y grows downwards.
    auto placed = [&](const QRectF& local) {
        const QTransform place = QTransform::fromTranslate(effect.at.x(), effect.at.y() - pose->rise)
                                     .scale(pose->scale, pose->scale);
        return place.mapRect(local);
    };
    switch (effect.kind) {
    case GardenEffect::Kind::weight:
        // The white halo reaches 1.6 past the letters.
        return placed(fxCentredTextBounds(effect.text, fxWeightSize).adjusted(-1.6, -1.6, 1.6, 1.6));
    case GardenEffect::Kind::basket: {
        const double w = basketWidth(effect.text);
        // The pill is 36 high with an outline of 2.6, so half the line, 1.3, is added on each
        // side.
        return placed(QRectF(-w / 2 - 1.3, -19.3, w + 2.6, 38.6)
                          .united(fxCentredTextBounds(effect.text, fxBasketSize)));
    }
    case GardenEffect::Kind::note: {
        // The sway of 7 * sin(7e) is repeated in drawEffect; the two have to stay equal.
        const double e = age / GardenEffect::lifetime(effect.kind);
        return fxNoteBounds.translated(effect.at.x() + 7 * std::sin(7 * e), effect.at.y() - pose->rise);
    }
    }
    return {};
}

void drawEffect(QPainter& painter, const GardenEffect& effect, const QDateTime& now)
{
    const double age = fxSeconds(effect.start, now);
    const std::optional<EffectPose> pose = effectPose(effect, age);
    if (!pose)
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * pose->opacity);
    switch (effect.kind) {
    case GardenEffect::Kind::weight: {
        painter.translate(effect.at.x(), effect.at.y() - pose->rise);
        painter.scale(pose->scale, pose->scale);
        painter.setFont(displayFont(painter, fxWeightSize));
        painter.setPen(gardenColours().white);
        static constexpr QPointF halo[] = { { -1.6, 0 }, { 1.6, 0 }, { 0, -1.6 }, { 0, 1.6 }, { -1.2, -1.2 },
            { 1.2, 1.2 }, { -1.2, 1.2 }, { 1.2, -1.2 } };
        // Eight shifted white copies form a rim around the letters; the coloured text goes over
        // them afterwards.
        for (const QPointF& offset : halo) {
            painter.save();
            painter.translate(offset);
            fxCentredText(painter, effect.text);
            painter.restore();
        }
        painter.setPen(color(effect.color));
        fxCentredText(painter, effect.text);
        break;
    }
    case GardenEffect::Kind::basket: {
        painter.translate(effect.at.x(), effect.at.y() - pose->rise);
        painter.scale(pose->scale, pose->scale);
        const double w = basketWidth(effect.text);
        QPainterPath pill;
        // A corner radius of 18 is half the height, which makes the ends full half circles.
        pill.addRoundedRect(QRectF(-w / 2, -18, w, 36), 18, 18);
        painter.fillPath(pill, gardenColours().white);
        painter.strokePath(pill, QPen(inkColor(), 2.6));
        painter.setFont(displayFont(painter, fxBasketSize));
        painter.setPen(inkColor());
        fxCentredText(painter, effect.text);
        break;
    }
    case GardenEffect::Kind::note: {
        const double e = age / GardenEffect::lifetime(effect.kind);
        noteGlyph(painter, effect.at.x() + 7 * std::sin(7 * e), effect.at.y() - pose->rise);
        break;
    }
    }
    painter.restore();
}

// (x, y) is the centre of the note's head, with the stem rising from its right side.
void noteGlyph(QPainter& painter, double x, double y)
{
    painter.save();
    painter.translate(x, y);
    // A second save, so that the tilt applies to the head and the stem stays upright.
    painter.save();
    painter.rotate(-20);
    QPainterPath head;
    head.addEllipse(QRectF(-3.8, -2.8, 7.6, 5.6));
    painter.fillPath(head, inkColor());
    painter.restore();
    // With half its line the stem ends at 10.35 to the right and 14.95 up, inside fxNoteBounds; a
    // longer stem needs larger bounds.
    QPainterPath stem;
    stem.moveTo(3.3, -1);
    stem.lineTo(3.3, -14);
    stem.quadTo(8.5, -12, 9.4, -6.6);
    painter.strokePath(stem, QPen(inkColor(), 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

} // namespace tarnwick::gardenpaint
