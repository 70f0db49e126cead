#pragma once

#include "TarnwickApp/Garden/Berry.h"

#include <QList>
#include <QString>

namespace tarnwick {

// One of the eight stages the bush grows through as berries are picked.
struct BerryStage
{
    int index = 0;
    QString name; // localised when the table is built
    int from = 0; // picked berries from which the bush is at this stage
    int holds = 1; // ripe berries it holds at once

    bool operator==(const BerryStage&) const = default;

    // The eight stages, names localised afresh on every call.
    static QList<BerryStage> all();
    // The last stage whose `from` is at most `picks`; the first for a negative number.
    static BerryStage forPicks(int picks);
    // How far `picks` have gone from the stage toward the next one, 0 to 1; 1 at the last stage.
    static double progress(int picks, const BerryStage& stage);
};

// The result of picking one berry.
struct BerryPick
{
    Berry berry; // with pickedAt set
    bool firstOfKind = false;
    int stageBefore = 0;
    int stageAfter = 0;

    bool operator==(const BerryPick&) const = default;
};

// The totals of a list of berries: how many, their weight, how many are rare.
struct BerryTotals
{
    // Wide enough that no stored list of berries can overflow them.
    qint64 berries = 0;
    qint64 grams = 0;
    qint64 rare = 0;

    bool operator==(const BerryTotals&) const = default;
};

BerryTotals berryTotals(const QList<Berry>& berries);
// "999 g", "1.23 kg", "12.3 kg" in the current locale.
QString berryWeightText(qint64 grams);

} // namespace tarnwick
