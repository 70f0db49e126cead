/*
 * Holds the fixed facts about each berry kind and the rules for seasons and chance. Texts, weights
 * in grams and glow colours come from one table indexed by the enum, while the odds are worked out
 * from the everyday weights and a few fixed rare shares. A draw walks the kinds in a set order,
 * adding up those odds until the roll is covered. The table, the everyday list, the season
 * mappings and the odds therefore have to change together when a kind is added.
 */
#include "TarnwickApp/Garden/BerryKind.h"

#include "TarnwickCore/Localization.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

// One kind's fixed data. The raw text identifies the kind and differs from the shown name in
// places: "raspberry" is shown as "Strawberry". Changing a raw text would make already stored
// berries unreadable as that kind.
struct KindRow
{
    BerryKind kind;
    const char* raw;
    const char* nameKey;
    const char* english;
    const char* lineKey;
    const char* line;
    int grams;
    quint32 glow;
};

// Everyday weights (sum 100) share what the rare rows (sum 8.3 %) leave.
constexpr double everydayShare = 0.917;
// One share for whichever seasonal kind is in season. With golden 0.03, moon 0.017, star 0.008 and
// prism 0.003 it makes 0.083, which together with the everyday 0.917 gives 1.
constexpr double seasonalSlot = 0.025;

// The rows must stand in the enum's order, because a kind's number is used as its index here. A
// row out of place would give two kinds each other's names, grams and glow.
const KindRow kindRows[] = {
    { BerryKind::blueberry, "blueberry", "berries.kind.blueberry", "Blueberry", "berries.kind.blueberry.line",
        "The everyday one. Small, round and quietly good.", 2, 0xFFFFFF },
    { BerryKind::raspberry, "raspberry", "berries.kind.raspberry", "Strawberry",
        "berries.kind.raspberry.line", "Soft and bright. Best picked the moment it ripens.", 3, 0xFFFFFF },
    { BerryKind::blackberry, "blackberry", "berries.kind.blackberry", "Grapes",
        "berries.kind.blackberry.line", "A heavy little bunch. Stains everything it touches.", 4, 0xFFFFFF },
    { BerryKind::redcurrant, "redcurrant", "berries.kind.redcurrant", "Cherries",
        "berries.kind.redcurrant.line", "Always comes in a pair. Sweet, in a good way.", 5, 0xFFFFFF },
    { BerryKind::gooseberry, "gooseberry", "berries.kind.gooseberry", "Green grapes",
        "berries.kind.gooseberry.line", "Pale and crisp. Sour if you rush it.", 6, 0xFFFFFF },
    { BerryKind::golden, "golden", "berries.kind.golden", "Golden kiwi", "berries.kind.golden.line",
        "Gold all the way through. Catches the light.", 12, 0xFFD34D },
    { BerryKind::moon, "moon", "berries.kind.moon", "Coconut", "berries.kind.moon.line",
        "Round and white as a full moon. Glows a little at night.", 30, 0xC9C3FF },
    { BerryKind::star, "star", "berries.kind.star", "Dragonfruit", "berries.kind.star.line",
        "Cut it open and it's full of stars.", 60, 0xFFB3D1 },
    { BerryKind::prism, "prism", "berries.kind.prism", "Watermelon", "berries.kind.prism.line",
        "Green, white and red. Takes both hands.", 120, 0xFFFFFF },
    { BerryKind::blossom, "blossom", "berries.kind.blossom", "Peach", "berries.kind.blossom.line",
        "Soft and blushing, like the first warm day.", 15, 0xFFB6D3 },
    { BerryKind::honey, "honey", "berries.kind.honey", "Mango", "berries.kind.honey.line",
        "Warm, sticky and golden. Drips a little.", 15, 0xFFC75A },
    { BerryKind::ember, "ember", "berries.kind.ember", "Persimmon", "berries.kind.ember.line",
        "Warm to hold, like it remembers the summer.", 15, 0xFF7A3D },
    { BerryKind::frost, "frost", "berries.kind.frost", "Pomegranate", "berries.kind.frost.line",
        "Full of tiny red jewels. Best on a cold day.", 15, 0xFF8FA0 },
};

// The index is not checked, so the kind must be a real enumerator; text from storage goes through
// berryKindFromString first.
const KindRow& row(BerryKind kind)
{
    return kindRows[int(kind)];
}

// Relative weights that add up to 100, which is why odds() divides by 100. Changing one means
// adjusting another, or the draw no longer covers exactly 0 to 1.
double everydayWeight(BerryKind kind)
{
    switch (kind) {
    case BerryKind::blueberry:
        return 30;
    case BerryKind::raspberry:
        return 22;
    case BerryKind::blackberry:
        return 18;
    case BerryKind::redcurrant:
        return 16;
    case BerryKind::gooseberry:
        return 14;
    case BerryKind::golden:
    case BerryKind::moon:
    case BerryKind::star:
    case BerryKind::prism:
    case BerryKind::blossom:
    case BerryKind::honey:
    case BerryKind::ember:
    case BerryKind::frost:
        return 0;
    }
    return 0;
}

} // namespace

QString toString(BerrySeason season)
{
    switch (season) {
    case BerrySeason::spring:
        return QStringLiteral("spring");
    case BerrySeason::summer:
        return QStringLiteral("summer");
    case BerrySeason::autumn:
        return QStringLiteral("autumn");
    case BerrySeason::winter:
        return QStringLiteral("winter");
    }
    return {};
}

// Matches the exact, case-sensitive text that toString gives, so the two cannot drift apart;
// anything else gives nullopt.
std::optional<BerrySeason> berrySeasonFromString(const QString& raw)
{
    for (BerrySeason season : allBerrySeasons()) {
        if (toString(season) == raw)
            return season;
    }
    return std::nullopt;
}

const QList<BerrySeason>& allBerrySeasons()
{
    static const QList<BerrySeason> seasons { BerrySeason::spring, BerrySeason::summer, BerrySeason::autumn,
        BerrySeason::winter };
    return seasons;
}

BerrySeason berrySeasonForDate(const QDateTime& date, const UserCalendar& calendar)
{
    // The month is read in the user's zone: 28 February 23:30 UTC is already 1 March, and so
    // spring, at UTC+1. December to February wraps round the year's end and is left to the final
    // return.
    const int month = date.toTimeZone(calendar.timeZone).date().month();
    if (month >= 3 && month <= 5)
        return BerrySeason::spring;
    if (month >= 6 && month <= 8)
        return BerrySeason::summer;
    if (month >= 9 && month <= 11)
        return BerrySeason::autumn;
    return BerrySeason::winter;
}

QString berrySeasonName(BerrySeason season)
{
    switch (season) {
    case BerrySeason::spring:
        return localized("Mac", "berries.season.spring", "Spring");
    case BerrySeason::summer:
        return localized("Mac", "berries.season.summer", "Summer");
    case BerrySeason::autumn:
        return localized("Mac", "berries.season.autumn", "Autumn");
    case BerrySeason::winter:
        return localized("Mac", "berries.season.winter", "Winter");
    }
    return {};
}

QString toString(BerryKind kind)
{
    return QString::fromLatin1(row(kind).raw);
}

// The comparison is exact and case-sensitive, so "Golden" finds nothing while "golden" does.
std::optional<BerryKind> berryKindFromString(const QString& raw)
{
    for (const KindRow& r : kindRows) {
        if (QLatin1String(r.raw) == raw)
            return r.kind;
    }
    return std::nullopt;
}

BerryKind berryKindOrBlueberry(const QString& raw)
{
    return berryKindFromString(raw).value_or(BerryKind::blueberry);
}

const QList<BerryKind>& allBerryKinds()
{
    // Built once from the table, so its order is the table's and a new row appears here by itself.
    static const QList<BerryKind> kinds = [] {
        QList<BerryKind> list;
        for (const KindRow& r : kindRows)
            list.append(r.kind);
        return list;
    }();
    return kinds;
}

// This list also decides rarity: isRare() is true for every kind missing from it, so a new
// everyday kind must be added here as well as given a weight.
const QList<BerryKind>& everydayBerryKinds()
{
    static const QList<BerryKind> kinds { BerryKind::blueberry, BerryKind::raspberry, BerryKind::blackberry,
        BerryKind::redcurrant, BerryKind::gooseberry };
    return kinds;
}

namespace berrykind {

QString name(BerryKind kind)
{
    return localized("Mac", row(kind).nameKey, row(kind).english);
}

QString line(BerryKind kind)
{
    return localized("Mac", row(kind).lineKey, row(kind).line);
}

int grams(BerryKind kind)
{
    return row(kind).grams;
}

bool isRare(BerryKind kind)
{
    return !everydayBerryKinds().contains(kind);
}

// The inverse of seasonalKind(). The two must agree, since odds() gives the seasonal slot only to
// kinds that have a season here; a mismatch would leave a gap in the draw.
std::optional<BerrySeason> season(BerryKind kind)
{
    switch (kind) {
    case BerryKind::blossom:
        return BerrySeason::spring;
    case BerryKind::honey:
        return BerrySeason::summer;
    case BerryKind::ember:
        return BerrySeason::autumn;
    case BerryKind::frost:
        return BerrySeason::winter;
    case BerryKind::blueberry:
    case BerryKind::raspberry:
    case BerryKind::blackberry:
    case BerryKind::redcurrant:
    case BerryKind::gooseberry:
    case BerryKind::golden:
    case BerryKind::moon:
    case BerryKind::star:
    case BerryKind::prism:
        return std::nullopt;
    }
    return std::nullopt;
}

BerryKind seasonalKind(BerrySeason season)
{
    switch (season) {
    case BerrySeason::spring:
        return BerryKind::blossom;
    case BerrySeason::summer:
        return BerryKind::honey;
    case BerrySeason::autumn:
        return BerryKind::ember;
    case BerrySeason::winter:
        return BerryKind::frost;
    }
    return BerryKind::honey;
}

// Blueberry, for example, gets 30 * 0.917 / 100 = 0.2751. Each seasonal kind reports the full slot
// whatever the date, so the odds of all thirteen add up to 1.075; only the ten kinds drawable in
// one season add up to 1.
double odds(BerryKind kind)
{
    if (!isRare(kind))
        return everydayWeight(kind) * everydayShare / 100.0;
    if (season(kind))
        return seasonalSlot;
    // Only the four rare kinds without a season get this far, as the two checks above have already
    // returned for the rest.
    switch (kind) {
    case BerryKind::golden:
        return 3.0 / 100.0;
    case BerryKind::moon:
        return 1.7 / 100.0;
    case BerryKind::star:
        return 0.8 / 100.0;
    case BerryKind::prism:
        return 0.3 / 100.0;
    case BerryKind::blueberry:
    case BerryKind::raspberry:
    case BerryKind::blackberry:
    case BerryKind::redcurrant:
    case BerryKind::gooseberry:
    case BerryKind::blossom:
    case BerryKind::honey:
    case BerryKind::ember:
    case BerryKind::frost:
        return 0;
    }
    return 0;
}

QString oddsText(double chance)
{
    // The floor of 0.0001 avoids dividing by zero, so a chance of 0 reads "1 in 10000". The
    // seasonal 0.025 gives 40, and moon's 0.017 gives 58.8, shown as 59.
    const double n = std::round(1.0 / std::max(chance, 0.0001)); // halves away from zero
    return localized("Mac", "berries.odds.oneIn", "1 in %1").arg(qint64(n));
}

GardenRGB glow(BerryKind kind)
{
    return GardenRGB::hex(row(kind).glow);
}

BerryKind draw(double roll, BerrySeason season)
{
    // The book's rows in order: the everyday kinds, then golden, the seasonal slot, moon, star, prism.
    const QList<BerryKind> rows { BerryKind::blueberry, BerryKind::raspberry, BerryKind::blackberry,
        BerryKind::redcurrant, BerryKind::gooseberry, BerryKind::golden, seasonalKind(season),
        BerryKind::moon, BerryKind::star, BerryKind::prism };
    double sum = 0;
    for (BerryKind kind : rows) {
        sum += odds(kind);
        // The comparison is strict, so a roll equal to a row's upper end belongs to the next row,
        // and a roll of 0 gives a blueberry.
        if (roll < sum)
            return kind;
    }
    // Only rounding can leave a roll just below 1 past the last row.
    return rows.last();
}

} // namespace berrykind

} // namespace tarnwick
