#pragma once

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickApp/Garden/BerryVisitor.h"
#include "TarnwickApp/Garden/GardenRGB.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QUuid>

namespace tarnwick {

// A picked berry in the air, arcing from its spot into the jar's mouth.
struct BerryFlight
{
    QUuid id;
    Berry berry;
    QPointF from;
    QDateTime start;

    bool operator==(const BerryFlight&) const = default;

    static double duration(const QPointF& from);
    double duration() const { return duration(from); }
    // 0 to 1 along the curve at `seconds` after the start.
    double progress(double seconds) const;
    QPointF position(double seconds) const;
    QPointF control() const;
    // The curve's velocity at its end, scene units per second; dy always downward.
    QPointF arrivalVelocity() const;
};

// Leaves or sparkles bursting out where something happened; shown for 1.0 s.
struct BerryBurst
{
    QUuid id;
    QPointF at;
    QDateTime start;
    QList<GardenRGB> colors;
    bool sparkle = false;

    bool operator==(const BerryBurst&) const = default;
};

// A floating weight text, run summary or music note.
struct GardenEffect
{
    enum class Kind
    {
        weight, // text and colour: a berry hit the jar (1.15 s)
        basket, // text: a settled run's summary (2.3 s)
        note, // a music note (1.3 s)
    };

    QUuid id;
    Kind kind = Kind::note;
    QString text;
    GardenRGB color;
    QPointF at;
    QDateTime start;

    bool operator==(const GardenEffect&) const = default;

    static double lifetime(Kind kind);
};

// The card that interrupts the scene: a rare find or a visitor moving in.
struct GardenCard
{
    enum class Kind
    {
        rare,
        visitor,
    };

    Kind kind = Kind::rare;
    Berry berry; // rare
    bool first = false; // rare: the first of its kind
    BerryVisitor visitor = BerryVisitor::bees;

    bool operator==(const GardenCard&) const = default;

    static GardenCard rare(const Berry& berry, bool first)
    {
        return { Kind::rare, berry, first, BerryVisitor::bees };
    }
    static GardenCard welcome(BerryVisitor visitor) { return { Kind::visitor, {}, false, visitor }; }
};

// The visitor moving in and when its entrance began.
struct GardenEntering
{
    BerryVisitor visitor = BerryVisitor::bees;
    QDateTime at;

    bool operator==(const GardenEntering&) const = default;
};

} // namespace tarnwick
