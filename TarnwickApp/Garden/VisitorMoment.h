#pragma once

#include "TarnwickApp/Garden/BerryVisitor.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Garden/GardenPalette.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace tarnwick {

// Where a bee is and which way it faces.
struct BeePosition
{
    double x = 0;
    double y = 0;
    int facing = 1;
    bool operator==(const BeePosition&) const = default;
};

struct HedgehogPosition
{
    double x = 0;
    int facing = 1;
    bool walking = false;
    bool operator==(const HedgehogPosition&) const = default;
};

// Everything the visitors' positions depend on in one frame. Times are seconds on the scene clock
// (since 1 January 2001 UTC).
struct VisitorMoment
{
    struct Entering
    {
        BerryVisitor visitor = BerryVisitor::bees;
        double at = 0;
    };

    GardenPalette palette;
    double time = 0;
    bool still = false;
    QHash<BerryVisitor, double> pokes;
    std::optional<double> landedAt;
    std::optional<Entering> entering;

    // Seconds since the visitor's last poke while under `window`; nothing otherwise.
    std::optional<double> sincePoke(BerryVisitor visitor, double window) const;

    QList<BeePosition> beePositions(const GardenModel& garden) const;
    static QPointF ladybirdPosition(const GardenModel& garden);
    HedgehogPosition hedgehogX() const;
    static HedgehogPosition hedgehogWander(double time);
    static double wanderStop(qint64 n);
    static QPointF beeTarget(qint64 slot, int bee, const GardenModel& garden);
    static QRectF beeArea(const GardenModel& garden);
    static QList<QPointF> beeFlowers(const GardenModel& garden);

    static constexpr QPointF foxPosition() { return { 198, 616 }; }
};

// The visitor under a scene point, among those the garden shows; checked bees, ladybird, robin,
// hedgehog, fox.
std::optional<BerryVisitor> visitorAt(
    const GardenModel& garden, const VisitorMoment& moment, const QPointF& point);

} // namespace tarnwick
