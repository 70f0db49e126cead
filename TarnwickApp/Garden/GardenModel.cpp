/*
 * Turns the saved bush state and a moment in time into the snapshot the garden is painted and
 * hit-tested from. make() copies or derives the fields once; positions are worked out on demand
 * from the cached bush geometry, which stage and seed select. Painting and hit-testing agree
 * because both can go through spotPosition(), which scales bush units and moves them to the bush's
 * foot.
 */
#include "TarnwickApp/Garden/GardenModel.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

// Needs a bush with at least one spot: with none the upper bound would be -1, below the lower one,
// which std::clamp does not allow. Both callers check for that first.
int clampedSpot(const Berry& berry, const BushModel& bush)
{
    return std::clamp(berry.spot, 0, int(bush.spots.size()) - 1);
}

} // namespace

double GardenModel::stageScale(int stage)
{
    static const double scales[8] = { 1.55, 1.55, 1.4, 1.12, 1.02, 1.0, 1.0, 1.0 };
    return scales[std::clamp(stage, 0, 7)];
}

double GardenModel::sizeFactor(int count)
{
    switch (berrySizeForCount(count)) {
    case BerrySize::small:
        return 1.0;
    case BerrySize::medium:
        return 1.4;
    case BerrySize::massive:
        return 1.85;
    }
    return 1.0;
}

GardenModel GardenModel::make(
    const BerryBushState& state, const QDateTime& now, bool showsAllVisitors, const UserCalendar& calendar)
{
    GardenModel model;
    const int picks = int(state.picked.size());
    const BerryStage stage = BerryStage::forPicks(picks);
    model.stage = stage.index;
    model.progress = BerryStage::progress(picks, stage);
    // Seeds below 1 become 1, so such states share one bush shape.
    model.seed = std::max(state.seed, 1);
    model.ripe = state.ripe;
    const QList<Berry> month = state.pickedInMonth(now, calendar);
    model.jarBerries = gardenjar::jarBerries(month);
    model.jarLabel = BerryJar::label(BerryJar::monthKey(now, calendar));
    // Adds up the whole month, while jarBerries stops at the jar's 86 places; the weight keeps
    // growing after the jar is full.
    for (const Berry& berry : month)
        model.jarGrams += berry.weight();
    const QList<BerryVisitor> shown = showsAllVisitors ? allBerryVisitors() : state.residentVisitors();
    model.visitors = QSet<BerryVisitor>(shown.cbegin(), shown.cend());
    model.season = berrySeasonForDate(now, calendar);
    model.time = gardenTimeForDate(now, calendar);
    return model;
}

QPointF GardenModel::spotPosition(const Berry& berry) const
{
    const BushModel& b = bush();
    if (b.spots.isEmpty())
        return bushBase();
    const BushSpot& spot = b.spots.at(clampedSpot(berry, b));
    // The scale includes progress, so berries move outward with the growing bush: at stage 2 and
    // progress 0.5 it is 1.035 × 1.4 = 1.449.
    return bushBase() + bushScale() * QPointF(spot.x, spot.y);
}

QList<std::pair<Berry, QPointF>> GardenModel::ripePositions() const
{
    QList<std::pair<Berry, QPointF>> positions;
    for (const Berry& berry : ripe)
        positions.append({ berry, spotPosition(berry) });
    return positions;
}

QList<BushSpot> GardenModel::emptySpots() const
{
    QSet<int> used;
    for (const Berry& berry : ripe)
        used.insert(berry.spot);
    const BushModel& b = bush();
    // The stage may hold fewer berries than the geometry has spots. Spots run from the heart
    // outward, so the first n are the innermost.
    const int n = std::min<int>(int(b.spots.size()), BerryStage::all().at(std::clamp(stage, 0, 7)).holds);
    QList<BushSpot> empty;
    for (int index = 0; index < n; ++index) {
        if (!used.contains(index))
            empty.append(b.spots.at(index));
    }
    return empty;
}

bool GardenModel::hangs(const Berry& berry) const
{
    const BushModel& b = bush();
    if (b.spots.isEmpty())
        return false;
    return !b.spots.at(clampedSpot(berry, b)).ground;
}

std::optional<Berry> GardenModel::berryAt(const QPointF& point, const QSet<QUuid>& ignoring) const
{
    std::optional<Berry> answer;
    double best = 0;
    for (const auto& [berry, position] : ripePositions()) {
        if (ignoring.contains(berry.id))
            continue;
        // The reach grows with the berry, plus 10 units of slack: 27 for small, 33.8 for medium
        // and 41.45 for massive.
        const double radius = 17 * sizeFactor(berry.count) + 10;
        const double distance = std::hypot(point.x() - position.x(), point.y() - position.y());
        // Reaches of neighbouring berries can overlap, so the nearest centre wins; at equal
        // distance the earlier berry in ripe stays.
        if (distance <= radius && (!answer || distance < best)) {
            answer = berry;
            best = distance;
        }
    }
    return answer;
}

} // namespace tarnwick
