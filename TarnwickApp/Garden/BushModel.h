#pragma once

#include <QList>
#include <array>

namespace tarnwick {

struct BushPoint
{
    double x = 0;
    double y = 0;
    bool operator==(const BushPoint&) const = default;
};

// One quadratic segment of a clump's outline.
struct BushCurve
{
    BushPoint control;
    BushPoint to;
    bool operator==(const BushCurve&) const = default;
};

// One round tuft of foliage.
struct BushClump
{
    double x = 0;
    double y = 0;
    double r = 0;
    double t = 0; // 0 at the top of the crown, 1 at the skirt row
    double noise = 0;
    double tint = 0;
    int tintIndex = 0;
    std::array<double, 3> marks {};
    double flower = 0;
    bool skirt = false;
    BushPoint start;
    QList<BushCurve> curves;
    bool operator==(const BushClump&) const = default;
};

struct BushLeaf
{
    double x = 0;
    double y = 0;
    double angle = 0; // degrees
    double length = 0;
    double tint = 0;
    int tintIndex = 0;
    bool operator==(const BushLeaf&) const = default;
};

// A place where a ripe berry hangs (or lies, on the ground).
struct BushSpot
{
    double x = 0;
    double y = 0;
    bool ground = false;
    bool operator==(const BushSpot&) const = default;
};

// The bush's geometry, grown from its stage and seed, in units around the bush's foot (y down, the
// crown at negative y).
struct BushModel
{
    int stage = 0;
    bool isSmall = true;
    double width = 100;
    double height = 100;
    double radius = 0;
    QList<BushClump> clumps; // painting order, back to front
    QList<BushLeaf> leaves;
    QList<BushSpot> spots; // nearest the heart first
    double moundRadius = 42;

    bool operator==(const BushModel&) const = default;

    // The same arguments always give an equal model.
    static BushModel build(int stage, int seed);
    // The process-wide cache, keyed by the stage as passed and the seed.
    static const BushModel& cached(int stage, int seed);
};

} // namespace tarnwick
