#pragma once

#include "TarnwickApp/Garden/BerryVisitor.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Garden/VisitorMoment.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSet>
#include <functional>

class QPainter;

// The garden's visitors, each drawn from the frame's moment alone.
namespace tarnwick::gardenpaint {

void visitors(QPainter& painter, const QSet<BerryVisitor>& present, const GardenModel& garden,
    const VisitorMoment& moment);

// One part of the visitors in a frame: where it stands and what it draws around that point. Equal
// `look`s draw equal pictures (moving values come in small steps), so one drawn into a picture inside
// `bounds` can be copied to every frame with that look; a part without a look changes every frame.
struct VisitorPiece
{
    QPointF at;
    QByteArray look;
    QRectF bounds;
    std::function<void(QPainter&)> draw;
};
// The parts `visitors` draws, in its order; the look leaves out the palette, which is the moment's.
QList<VisitorPiece> visitorPieces(
    const QSet<BerryVisitor>& present, const GardenModel& garden, const VisitorMoment& moment);
// One visitor alone around the origin, in summer daylight; time 0 draws it still.
void visitorPortrait(QPainter& painter, BerryVisitor visitor, double time);
// The damped bounce a hive or fox pops in with, 0 to 1 over the entrance.
double popInScale(double progress);
// Whether the fox sleeps in this moment.
bool foxSleeps(const VisitorMoment& moment);

} // namespace tarnwick::gardenpaint
