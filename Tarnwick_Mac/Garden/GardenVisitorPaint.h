#pragma once

#include "Tarnwick_Mac/Garden/BerryVisitor.h"
#include "Tarnwick_Mac/Garden/GardenModel.h"
#include "Tarnwick_Mac/Garden/VisitorMoment.h"

#include <QSet>

class QPainter;

// The garden's visitors, each drawn from the frame's moment alone.
namespace tarnwick::gardenpaint {

void visitors(QPainter& painter, const QSet<BerryVisitor>& present, const GardenModel& garden,
    const VisitorMoment& moment);
// One visitor alone around the origin, in summer daylight; time 0 draws it still.
void visitorPortrait(QPainter& painter, BerryVisitor visitor, double time);
// The damped bounce a hive or fox pops in with, 0 to 1 over the entrance.
double popInScale(double progress);
// Whether the fox sleeps in this moment.
bool foxSleeps(const VisitorMoment& moment);

} // namespace tarnwick::gardenpaint
