/*
 * Generates the shape of the bush for a stage and a seed: clumps with curved outlines, loose
 * leaves and the spots where berries hang. The first three stages are fixed plants; later ones are
 * built in order from a grid of centres, a bottom row, outlines, sorting, leaves and spots. All
 * these steps draw from one seeded generator, so an added, removed or reordered draw changes
 * everything after it. The base lies at y = 0 and height runs to negative y. cached() builds each
 * pair of stage and seed on demand and keeps it.
 */
#include "TarnwickApp/Garden/BushModel.h"

#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Garden/GardenRandom.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace tarnwick {

namespace {

// A clump's centre before it gets an outline; `skirt` marks the bottom row.
struct Raw
{
    double x;
    double y;
    bool skirt;
};

// One round of the spot search: the least distance between spots, the clump height t that must be
// exceeded, and the limit for the squared distance from the centre, where 1 is the edge of the
// ellipse.
struct SpotPass
{
    double gap;
    double tAbove;
    double distance2;
};

// Plants without clumps or leaves. The number of spots must agree with `holds` in the stage table,
// here 1, 1 and 2.
BushModel youngPlant(int stage)
{
    BushModel model;
    model.stage = stage;
    if (stage <= 0) {
        model.spots = { { 32, -9, true } };
        model.moundRadius = 42;
    } else if (stage == 1) {
        model.spots = { { -22, -30, false } };
        model.moundRadius = 38;
    } else {
        model.spots = { { -26, -26, false }, { 30, -38, false } };
        model.moundRadius = 44;
    }
    return model;
}

} // namespace

BushModel BushModel::build(int stageArgument, int seed)
{
    const int stageCount = 8;
    // The count must match the stage table, which is read by this index further down.
    const int stage = std::clamp(stageArgument, 0, stageCount - 1);
    if (stage < 3)
        return youngPlant(stage);

    static const double sizes[5][3]
        = { { 170, 122, 30 }, { 232, 166, 34 }, { 300, 214, 38 }, { 368, 258, 42 }, { 440, 304, 46 } };
    const double W = sizes[stage - 3][0];
    const double H = sizes[stage - 3][1];
    const double R = sizes[stage - 3][2];

    // Unsigned arithmetic wraps, so negative and large seeds work too. Mixing in the stage gives
    // each stage its own sequence for the same seed.
    GardenRandom random(quint32(seed) * 1009u + quint32(stage) * 7919u);
    auto d = [&random] { return random.next(); };

    const double cy = -H / 2;
    // The ellipse for the centres is drawn in by part of a clump radius, so that the finished
    // clumps fill roughly W by H. At stage 3 rx is 85 - 21.6 = 63.4 and ry is 61 - 18 = 43.
    const double rx = W / 2 - 0.72 * R;
    const double ry = H / 2 - 0.6 * R;
    // 0.866 is about half the root of 3: with odd rows shifted by R / 2, neighbouring centres form
    // equilateral triangles. The row and column counts overshoot by one, and the ellipse test
    // trims them.
    const double step = 0.866 * R;
    const int rows = int(std::ceil(ry / step)) + 1;
    const int cols = int(std::ceil(rx / R)) + 1;

    QList<Raw> raws;
    for (int i = -rows; i <= rows; ++i) {
        const double y = i * step + cy;
        // Testing for nonzero also catches odd negative rows, where -3 % 2 is -1.
        const double shift = (i % 2 != 0) ? R / 2 : 0;
        for (int j = -cols; j <= cols; ++j) {
            const double x = j * R + shift;
            // Rejected before any draw, so skipped grid points do not advance the generator. The
            // second condition leaves the bottom to the skirt row.
            if ((x / rx) * (x / rx) + ((y - cy) / ry) * ((y - cy) / ry) > 1 || y > -0.8 * R)
                continue;
            const double jx = x + (d() - 0.5) * R * 0.34;
            const double jy = y + (d() - 0.5) * R * 0.28;
            raws.append({ jx, jy, false });
        }
    }
    // Stage 3 gives 136 / 27.6, rounded to 5 clumps, spaced 34 apart from -68 to 68. The minimum
    // of 3 keeps n - 1 above zero.
    const int n = std::max(int(std::round(W * 0.8 / (R * 0.92))), 3);
    for (int k = 0; k < n; ++k) {
        const double x = k * (0.8 * W / (n - 1)) - 0.4 * W;
        const double y = -0.78 * R;
        const double jx = x + (d() - 0.5) * 6;
        const double jy = y + (d() - 0.5) * 5;
        raws.append({ jx, jy, true });
    }

    const double top = cy - ry;
    const double span = -0.78 * R - top;
    struct Keyed
    {
        double key;
        BushClump clump;
    };
    QList<Keyed> keyed;
    for (const Raw& raw : raws) {
        BushClump clump;
        clump.x = raw.x;
        clump.y = raw.y;
        clump.skirt = raw.skirt;
        clump.r = (0.84 + 0.3 * d()) * R * (raw.skirt ? 0.92 : 1.0);
        const int m = 7 + int(3 * d());
        const double a0 = 6.283 * d();
        QList<double> angles;
        QList<double> radii;
        QList<BushPoint> points;
        for (int l = 0; l < m; ++l) {
            const double theta = (double(l) / m) * std::numbers::pi * 2 + a0;
            const double rho = clump.r * (1 + (d() - 0.5) * 0.14);
            angles.append(theta);
            radii.append(rho);
            points.append({ raw.x + rho * std::cos(theta), raw.y + 0.93 * rho * std::sin(theta) });
        }
        clump.start = points.first();
        // Closes the outline: the last round wraps to point 0. Each control point lies halfway in
        // angle between two corners, at 1.22 times their mean radius, which makes the edge bulge
        // outward.
        for (int l = 1; l <= m; ++l) {
            const int k = l % m;
            const double angle = angles.at(l - 1) + std::numbers::pi / m;
            const double c = 1.22 * (radii.at(l - 1) + radii.at(k)) / 2;
            clump.curves.append(
                { { raw.x + c * std::cos(angle), raw.y + 0.93 * c * std::sin(angle) }, points.at(k) });
        }
        // 0 at the top of the ellipse and 1 at the skirt line.
        clump.t = std::clamp((raw.y - top) / span, 0.0, 1.0);
        clump.noise = d();
        clump.tint = d();
        clump.tintIndex = int(3 * d());
        clump.marks = { d(), d(), d() };
        clump.flower = d();
        // Orders clumps from top to bottom, with noise moving each by up to 0.3 R so that rows do
        // not show. The 10000 puts the skirt after all the others.
        const double key = (clump.noise - 0.5) * R * 0.6 + raw.y + (raw.skirt ? 10000 : 0);
        keyed.append({ key, clump });
    }
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    BushModel model;
    model.stage = stage;
    model.isSmall = false;
    model.width = W;
    model.height = H;
    model.radius = R;
    for (const Keyed& k : keyed)
        model.clumps.append(k.clump);

    for (const BushClump& clump : model.clumps) {
        const double ux = clump.x / (W / 2);
        const double uy = (clump.y - cy) / (H / 2);
        // Only clumps in the outer part carry a leaf, pointing roughly away from the centre.
        if (std::hypot(ux, uy) <= 0.6)
            continue;
        if (d() >= 0.85)
            continue;
        const double a = std::atan2(clump.y - cy, clump.x) + (d() - 0.5) * 0.7;
        // With y growing downward, this drops leaves that point more than 30 degrees below the
        // horizontal.
        if (std::sin(a) > 0.5)
            continue;
        BushLeaf leaf;
        const double f = 0.62 + 0.3 * d();
        leaf.x = clump.x + std::cos(a) * clump.r * 0.62;
        leaf.y = clump.y + std::sin(a) * clump.r * 0.62;
        leaf.angle = a * 180 / std::numbers::pi;
        leaf.length = f * R;
        leaf.tint = d();
        leaf.tintIndex = int(3 * d());
        model.leaves.append(leaf);
    }

    const int holds = BerryStage::all().at(stage).holds;
    const double ax = W / 2 - 8;
    const double ay = H / 2;
    const SpotPass passes[] = { { 44, 0.28, 0.76 }, { 38, 0.2, 0.8 }, { 32, 0.1, 0.86 } };
    QList<BushSpot> spots;
    // Spots found in one pass are kept, and the next fills the rest under looser limits: a smaller
    // gap, higher clumps and a wider ellipse.
    for (const SpotPass& pass : passes) {
        if (spots.size() >= holds)
            break;
        QList<const BushClump*> candidates;
        for (const BushClump& clump : model.clumps) {
            if (clump.t > pass.tAbove)
                candidates.append(&clump);
        }
        if (candidates.isEmpty())
            continue;
        // The limit ends a pass that finds no more room, so a bush may end up with fewer spots
        // than `holds`.
        for (int attempt = 0; attempt < 1500 && spots.size() < holds; ++attempt) {
            const int count = int(candidates.size());
            const BushClump& c = *candidates.at(std::min(count - 1, int(count * d())));
            const double x = c.x + (d() - 0.5) * c.r * 0.9;
            const double y = c.y + d() * c.r * 0.35;
            if (y > -16)
                continue;
            if ((x / ax) * (x / ax) + ((y - cy) / ay) * ((y - cy) / ay) > pass.distance2)
                continue;
            const bool tooNear = std::any_of(spots.cbegin(), spots.cend(),
                [&](const BushSpot& s) { return std::hypot(s.x - x, s.y - y) < pass.gap; });
            if (tooNear)
                continue;
            spots.append({ x, y, false });
        }
    }
    const double heartY = cy + 0.16 * H;
    // Nearest first, measured from a point a little below the centre: at stage 3 that is -61 +
    // 19.52 = -41.48.
    std::stable_sort(spots.begin(), spots.end(), [heartY](const BushSpot& a, const BushSpot& b) {
        return std::hypot(a.x, a.y - heartY) < std::hypot(b.x, b.y - heartY);
    });
    model.spots = spots;
    model.moundRadius = 0.42 * W;
    return model;
}

const BushModel& BushModel::cached(int stage, int seed)
{
    static QMutex lock;
    static QHash<QString, std::shared_ptr<const BushModel>> cache;
    // The colon keeps pairs such as 1 and 23 apart from 12 and 3. The stage is taken as given, so
    // 7 and 9 have separate entries with equal models.
    const QString key = QString::number(stage) + QLatin1Char(':') + QString::number(seed);
    {
        QMutexLocker locker(&lock);
        if (const auto it = cache.constFind(key); it != cache.cend())
            return *it.value();
    }
    // Built outside the lock; equal builds make a race harmless. Entries live for the process, so the
    // reference handed out stays valid.
    auto model = std::make_shared<const BushModel>(build(stage, seed));
    QMutexLocker locker(&lock);
    auto it = cache.constFind(key);
    // Another thread may have stored its build meanwhile. Its entry must stay, since replacing it
    // would free a model that callers already refer to.
    if (it != cache.cend())
        return *it.value();
    cache.insert(key, model);
    return *model;
}

} // namespace tarnwick
