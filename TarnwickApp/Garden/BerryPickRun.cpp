/*
 * Sorts each first-touched berry of a run into flying or waiting by its rarity, and adds its
 * weight and one pick to the run's totals when it lands, which is what the summary is built from.
 */
#include "TarnwickApp/Garden/BerryPickRun.h"

#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickCore/Localization.h"

#include <algorithm>

namespace tarnwick {

BerryPickRun::Outcome BerryPickRun::touch(const Berry& berry)
{
    if (touched.contains(berry.id))
        return Outcome::ignored;
    touched.insert(berry.id);
    if (berrykind::isRare(berry.kind())) {
        waiting.append(berry.id);
        return Outcome::waits;
    }
    ++inFlight;
    return Outcome::flies;
}

void BerryPickRun::unwait(const QUuid& id)
{
    waiting.removeAll(id);
}

void BerryPickRun::land(const Berry& berry)
{
    // unwait() does not raise inFlight, so a landing with none counted stops at 0 rather than -1.
    inFlight = std::max(inFlight - 1, 0);
    ++picks; // one record is one pick, whatever its count
    grams += berry.weight();
}

std::optional<QString> BerryPickRun::summaryText(int picks, qint64 grams)
{
    if (picks < 2)
        return std::nullopt;
    return localized("Mac", "berries.run.summary", "%1 berries · %2")
        .arg(QString::number(picks), berryWeightText(grams));
}

} // namespace tarnwick
