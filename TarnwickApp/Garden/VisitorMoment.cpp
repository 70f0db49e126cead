/*
 * Works out where the garden's visitors are at a given moment and which one a point touches.
 * Positions are computed from the time, the garden and seeded random numbers rather than stored
 * from frame to frame, so the same inputs give the same picture. Entrances and pokes are laid over
 * the bees' usual motion, and an entrance replaces the hedgehog's wandering. visitorAt() asks the
 * same position functions, so hits follow the visitors as they move.
 */
#include "TarnwickApp/Garden/VisitorMoment.h"

#include "TarnwickApp/Garden/GardenRandom.h"
#include "TarnwickApp/Garden/GardenSign.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

// Eases from 0 to 1 with no speed at either end; callers keep u within 0 to 1.
double smoothstep(double u)
{
    return u * u * (3 - 2 * u);
}

QPointF toScene(const GardenModel& garden, double x, double y)
{
    return GardenModel::bushBase() + garden.bushScale() * QPointF(x, y);
}

// True only while this visitor's own entrance is under way, from its start up to but not including
// length. progress is written only then, so callers must check the result first.
bool entranceRuns(const VisitorMoment& moment, BerryVisitor visitor, double length, double* progress)
{
    if (!moment.entering || moment.entering->visitor != visitor)
        return false;
    const double elapsed = moment.time - moment.entering->at;
    if (elapsed < 0 || elapsed >= length)
        return false;
    *progress = elapsed / length;
    return true;
}

} // namespace

std::optional<double> VisitorMoment::sincePoke(BerryVisitor visitor, double window) const
{
    const auto it = pokes.constFind(visitor);
    if (it == pokes.cend())
        return std::nullopt;
    const double p = it.value();
    // A poke later than the current time is ignored, as is one exactly window seconds old.
    if (p <= time && time - p < window)
        return time - p;
    return std::nullopt;
}

QList<QPointF> VisitorMoment::beeFlowers(const GardenModel& garden)
{
    const BushModel& bush = garden.bush();
    // The same limit as in GardenModel::emptySpots(), so bees visit only spots the stage can use,
    // whether or not a berry is there.
    const int n
        = std::min<int>(int(bush.spots.size()), BerryStage::all().at(std::clamp(garden.stage, 0, 7)).holds);
    QList<QPointF> flowers;
    for (int i = 0; i < n; ++i)
        flowers.append(toScene(garden, bush.spots.at(i).x, bush.spots.at(i).y));
    return flowers;
}

QRectF VisitorMoment::beeArea(const GardenModel& garden)
{
    const BushModel& bush = garden.bush();
    if (bush.isSmall)
        return QRectF(480, 446, 160, 80);
    const double W = bush.width * garden.bushScale();
    const double H = bush.height * garden.bushScale();
    // The extra 40 of width keeps the area centred on the bush's foot: 540 - W/2 + (W + 40)/2 =
    // 560. It ends a fifth of the height above 536.
    return QRectF(540 - W / 2, 536 - H, W + 40, 0.8 * H);
}

// Seeded by bee and slot alone, so asking again for a slot gives the same target in the same
// garden. That joins the legs: where one ends, the next begins. About 8% of targets are the fixed
// point, 52% a flower if there are any, and the rest a place in the bee area.
QPointF VisitorMoment::beeTarget(qint64 slot, int bee, const GardenModel& garden)
{
    GardenRandom random(quint32(977 * qint64(bee) + 13 * slot + 5));
    const double r1 = random.next();
    const double r2 = random.next();
    const double r3 = random.next();
    const double r4 = random.next();
    if (r1 < 0.08)
        return { 1066, 520 };
    const QList<QPointF> flowers = beeFlowers(garden);
    if (r1 < 0.6 && !flowers.isEmpty()) {
        const qsizetype count = flowers.size();
        // The remainder guards the index should rounding ever bring the product up to count.
        const QPointF flower = flowers.at(qsizetype(std::trunc(double(count) * r2)) % count);
        return { flower.x() + 24 * (r3 - 0.5), flower.y() - 16 - 10 * r4 };
    }
    const QRectF area = beeArea(garden);
    return { area.x() + area.width() * r2, area.y() + area.height() * r3 };
}

QList<BeePosition> VisitorMoment::beePositions(const GardenModel& garden) const
{
    if (palette.season == BerrySeason::winter || palette.time == GardenTime::night)
        return {};
    if (still)
        return { { 1032, 482, 1 }, { 1102, 498, -1 } };
    QList<BeePosition> bees;
    double entrance = 0;
    const bool entering = entranceRuns(*this, BerryVisitor::bees, 2.4, &entrance);
    const std::optional<double> poke = sincePoke(BerryVisitor::bees, 1.4);
    for (int i = 0; i < 3; ++i) {
        // Each bee runs 0.9 s ahead of the one before, so they don't all set off together.
        const double g = time + 0.9 * i;
        const qint64 l = qint64(std::floor(g / 2.6));
        const QPointF a = beeTarget(l, i, garden);
        const QPointF b = beeTarget(l + 1, i, garden);
        // A leg lasts 2.6 s: 1.82 s of flight, then 0.78 s at the target with u held at 1. At time
        // 3 the second bee has g = 3.9, is 1.3 s into leg 1, and u is about 0.71.
        const double u = std::min((g - 2.6 * double(l)) / 1.82, 1.0);
        QPointF position = a + smoothstep(u) * (b - a)
            + QPointF(4 * std::cos(3.1 * time + i), 3 * std::sin(2 * i + 7.3 * time));
        int facing = a.x() > b.x() ? -1 : 1;
        if (entering) {
            // Fast at first, then slowing: halfway through the entrance k is already 0.875. At k =
            // 1 the bee is on its usual path, so the handover has no jump.
            const double k = 1 - std::pow(1 - entrance, 3);
            const QPointF e(1260 + 40 * i, 300 + 34 * i);
            position = e + k * (position - e);
            facing = -1;
        }
        if (poke) {
            // Swings out and back within the 1.4 s poke window, reaching 70 units at 0.7 s. Each
            // bee gets its own direction, and the absolute value below keeps it upward.
            const double amount = 70 * std::sin(std::min(*poke / 1.4, 1.0) * std::numbers::pi);
            position.rx() += amount * std::cos(2.1 * i + 0.6);
            position.ry() -= amount * std::abs(std::sin(2.1 * i + 0.6));
        }
        bees.append({ position.x(), position.y(), facing });
    }
    return bees;
}

// Sits at fixed places on a small bush. On a larger one it picks the clump outside the skirt whose
// upper part lies nearest a point left of the middle and high in the crown, and falls back to the
// bush's top when there is no such clump.
QPointF VisitorMoment::ladybirdPosition(const GardenModel& garden)
{
    const BushModel& bush = garden.bush();
    if (bush.isSmall) {
        if (garden.stage <= 0)
            return toScene(garden, -34, -2);
        if (garden.stage == 1)
            return toScene(garden, -13, -53);
        return toScene(garden, 37, -61);
    }
    const QPointF target(-0.2 * bush.width, -0.86 * bush.height);
    const BushClump* best = nullptr;
    double bestDistance = 0;
    for (const BushClump& clump : bush.clumps) {
        if (clump.skirt)
            continue;
        const double distance = std::hypot(clump.x - target.x(), clump.y - 0.8 * clump.r - target.y());
        if (!best || distance < bestDistance) {
            best = &clump;
            bestDistance = distance;
        }
    }
    if (!best)
        return toScene(garden, 0, -bush.height);
    return toScene(garden, best->x, best->y - 0.84 * best->r);
}

// Stop n depends on n alone and lies from 290 up to 720, so neighbouring periods agree on the stop
// they share.
double VisitorMoment::wanderStop(qint64 n)
{
    GardenRandom random(quint32(31 * n + 7));
    return 290 + 430 * random.next();
}

HedgehogPosition VisitorMoment::hedgehogWander(double time)
{
    const qint64 b = qint64(std::floor(time / 9));
    const double c = wanderStop(b);
    const double d = wanderStop(b + 1);
    // Walks at about 33 units a second, but for at most 6 s, so long walks go faster. From 300 to
    // 465 takes 5 s and leaves 4 s of rest in the 9 s period. The lower bound avoids dividing by
    // zero when both stops coincide.
    const double e = std::clamp(std::abs(d - c) / 33, 0.01, 6.0);
    const double u = (time - 9 * double(b)) / e;
    HedgehogPosition position;
    // Shifts of 2 units or less don't count as walking, though x still moves.
    position.walking = u < 1 && std::abs(d - c) > 2;
    position.x = c + (d - c) * smoothstep(std::min(u, 1.0));
    position.facing = c > d ? -1 : 1;
    return position;
}

HedgehogPosition VisitorMoment::hedgehogX() const
{
    if (still || palette.season == BerrySeason::winter)
        return { 330, 1, false };
    double entrance = 0;
    // Enters from x = 1260 and heads left toward 620 over 4.5 s.
    if (entranceRuns(*this, BerryVisitor::hedgehog, 4.5, &entrance))
        return { 1260 - 640 * (time - entering->at) / 4.5, -1, true };
    return hedgehogWander(time);
}

// Tests the visitors in a fixed order and returns the first hit, so where areas overlap bees come
// before the ladybird, robin, hedgehog and fox. Only visitors present in the garden can be hit.
std::optional<BerryVisitor> visitorAt(
    const GardenModel& garden, const VisitorMoment& moment, const QPointF& point)
{
    auto within = [&point](const QPointF& centre, double radius) {
        return std::hypot(point.x() - centre.x(), point.y() - centre.y()) <= radius;
    };
    if (garden.visitors.contains(BerryVisitor::bees)) {
        for (const BeePosition& bee : moment.beePositions(garden)) {
            if (within(QPointF(bee.x, bee.y), 16))
                return BerryVisitor::bees;
        }
        // This fixed area answers for the bees even in winter or at night, when beePositions() is
        // empty.
        if (QRectF(1024, 456, 84, 116).contains(point))
            return BerryVisitor::bees;
    }
    if (garden.visitors.contains(BerryVisitor::ladybird) && moment.palette.season != BerrySeason::winter
        && within(VisitorMoment::ladybirdPosition(garden), 16))
        return BerryVisitor::ladybird;
    if (garden.visitors.contains(BerryVisitor::robin)) {
        const QPointF top = gardenpaint::signTop(garden.stage);
        if (within(QPointF(top.x(), top.y() - 18), 22))
            return BerryVisitor::robin;
    }
    // The box is centred on the hedgehog's current x, so it moves along with it.
    if (garden.visitors.contains(BerryVisitor::hedgehog)
        && QRectF(moment.hedgehogX().x - 40, 586, 80, 46).contains(point))
        return BerryVisitor::hedgehog;
    if (garden.visitors.contains(BerryVisitor::fox) && QRectF(136, 558, 124, 62).contains(point))
        return BerryVisitor::fox;
    return std::nullopt;
}

} // namespace tarnwick
