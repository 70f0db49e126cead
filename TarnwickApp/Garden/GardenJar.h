#pragma once

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickApp/Garden/GardenRGB.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QUuid>

namespace tarnwick::gardenjar {

// How many berries a jar has places for.
constexpr int slotCount = 86;

// A berry as the jar draws it.
struct JarBerry
{
    BerryKind kind = BerryKind::blueberry;
    BerrySize size = BerrySize::small;
    bool operator==(const JarBerry&) const = default;
};

// A picked berry falling into the jar.
struct JarDrop
{
    QUuid id;
    JarBerry berry;
    int index = 0; // its place among this month's berries
    QDateTime start;
    QPointF velocity; // scene units per second at release; dy downward

    bool operator==(const JarDrop&) const = default;

    // Its slot: the index's place, or one of the six top places for a full jar.
    QPointF restPoint() const;
    // Seconds from release to its resting place, falling from 200 above the jar's base at 1500/s².
    double fallTime() const;
};

// The places of berry i of a month, in jar coordinates (origin at the middle of the base, up negative),
// bottom row first. Built once per process.
const QList<QPointF>& jarSlots();
// The first 86 berries, each as its kind (blueberry for unknown texts) and size class.
QList<JarBerry> jarBerries(const QList<Berry>& berries);
// The lid colour of a month's jar.
GardenRGB lidColor(const QString& monthKey);

} // namespace tarnwick::gardenjar
