#pragma once

#include "TarnwickApp/Garden/BerryBushState.h"
#include "TarnwickApp/Garden/BushModel.h"
#include "TarnwickApp/Garden/GardenJar.h"
#include "TarnwickApp/Garden/GardenPalette.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>

namespace tarnwick {

// The snapshot of the bush that the garden paints and hit-tests from, in scene units (x right, y down).
struct GardenModel
{
    static constexpr QPointF bushBase() { return { 560, 566 }; }
    static constexpr QPointF jarMouth() { return { 190, 320 }; }
    // The bush's drawing scale for a stage (clamped to 0…7).
    static double stageScale(int stage);
    // A berry's size factor by count: 1, 1.4 or 1.85.
    static double sizeFactor(int count);

    int stage = 0;
    double progress = 0;
    int seed = 1;
    QList<Berry> ripe;
    QList<gardenjar::JarBerry> jarBerries;
    QString jarLabel;
    qint64 jarGrams = 0;
    QSet<BerryVisitor> visitors;
    BerrySeason season = BerrySeason::summer;
    GardenTime time = GardenTime::day;

    bool operator==(const GardenModel&) const = default;

    static GardenModel make(const BerryBushState& state, const QDateTime& now, bool showsAllVisitors,
        const UserCalendar& calendar = UserCalendar::current());

    double bushScale() const { return (1 + 0.07 * progress) * stageScale(stage); }
    const BushModel& bush() const { return BushModel::cached(stage, seed); }
    QPointF spotPosition(const Berry& berry) const;
    QList<std::pair<Berry, QPointF>> ripePositions() const;
    // The spots that show an unripe bud, in bush units.
    QList<BushSpot> emptySpots() const;
    bool hangs(const Berry& berry) const;
    std::optional<Berry> berryAt(const QPointF& point, const QSet<QUuid>& ignoring = {}) const;
};

} // namespace tarnwick
