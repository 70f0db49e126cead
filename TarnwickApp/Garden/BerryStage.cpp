/*
 * Turns a number of picked berries into a growth stage, and a list of berries into totals and a
 * weight text. The table built by all() is the common source: forPicks() looks a number up in it,
 * and progress() measures the way to the row after the given stage. Nothing is kept between calls.
 */
#include "TarnwickApp/Garden/BerryStage.h"

#include "TarnwickCore/Localization.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace tarnwick {

QList<BerryStage> BerryStage::all()
{
    // Each index must equal the row's position, since progress() finds the next row by it, and
    // `from` must rise strictly, or forPicks() stops too early and progress() divides by zero.
    return {
        { 0, localized("Mac", "berries.stage.seed", "Seed"), 0, 1 },
        { 1, localized("Mac", "berries.stage.sprout", "Sprout"), 1, 1 },
        { 2, localized("Mac", "berries.stage.seedling", "Seedling"), 5, 2 },
        { 3, localized("Mac", "berries.stage.shrub", "Shrub"), 15, 4 },
        { 4, localized("Mac", "berries.stage.bush", "Berry bush"), 35, 6 },
        { 5, localized("Mac", "berries.stage.bigBush", "Big bush"), 70, 8 },
        { 6, localized("Mac", "berries.stage.bramble", "Bramble"), 120, 10 },
        { 7, localized("Mac", "berries.stage.grandBramble", "Grand bramble"), 200, 12 },
    };
}

BerryStage BerryStage::forPicks(int picks)
{
    const QList<BerryStage> stages = all();
    // Searching from the highest stage down makes the first hit the right one: 40 picks fail 200,
    // 120 and 70 and stop at 35, the berry bush.
    for (auto it = stages.crbegin(); it != stages.crend(); ++it) {
        if (it->from <= picks)
            return *it;
    }
    return stages.first();
}

double BerryStage::progress(int picks, const BerryStage& stage)
{
    const QList<BerryStage> stages = all();
    if (stage.index < 0 || stage.index >= stages.size() - 1)
        return 1.0;
    const int next = stages.at(stage.index + 1).from;
    // For 25 picks at the shrub this is (25 - 15) / (35 - 15) = 0.5. The clamp covers picks that
    // lie outside the given stage.
    const double value = double(picks - stage.from) / double(next - stage.from);
    return std::clamp(value, 0.0, 1.0);
}

BerryTotals berryTotals(const QList<Berry>& berries)
{
    BerryTotals totals;
    for (const Berry& berry : berries) {
        totals.berries += berry.count;
        totals.grams += berry.weight();
        // A text that names no kind is not rare.
        const std::optional<BerryKind> kind = berryKindFromString(berry.kindRaw);
        if (kind && berrykind::isRare(*kind))
            totals.rare += berry.count;
    }
    return totals;
}

QString berryWeightText(qint64 grams)
{
    if (grams < 1000)
        return localized("Mac", "berries.weight.grams", "%1 g").arg(grams);
    // 1234 g gives 1.23 and 12345 g gives 12.3. Rounding first lets the shortest format drop
    // trailing zeros, so 1500 g reads 1.5.
    const int digits = grams < 10000 ? 2 : 1;
    const double scale = std::pow(10.0, digits);
    const double kilograms = std::round(double(grams) / 1000.0 * scale) / scale;
    const QString number = QLocale().toString(kilograms, 'f', QLocale::FloatingPointShortest);
    return localized("Mac", "berries.weight.kilograms", "%1 kg").arg(number);
}

} // namespace tarnwick
