#pragma once

#include "TarnwickApp/Garden/GardenRGB.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace tarnwick {

// The four seasons, by Gregorian month.
enum class BerrySeason
{
    spring,
    summer,
    autumn,
    winter,
};

// The thirteen kinds of berry: five everyday, four rare, four seasonal (rare too). Stored everywhere
// as the raw text of the case name.
enum class BerryKind
{
    blueberry,
    raspberry,
    blackberry,
    redcurrant,
    gooseberry,
    golden,
    moon,
    star,
    prism,
    blossom,
    honey,
    ember,
    frost,
};

QString toString(BerrySeason season);
std::optional<BerrySeason> berrySeasonFromString(const QString& raw);
const QList<BerrySeason>& allBerrySeasons();
// March–May spring, June–August summer, September–November autumn, otherwise winter, by the month of
// the date in the calendar's time zone.
BerrySeason berrySeasonForDate(const QDateTime& date, const UserCalendar& calendar);
QString berrySeasonName(BerrySeason season);

QString toString(BerryKind kind);
std::optional<BerryKind> berryKindFromString(const QString& raw);
// What a stored kind text counts as wherever a berry must have a kind: unknown texts are blueberries.
BerryKind berryKindOrBlueberry(const QString& raw);
const QList<BerryKind>& allBerryKinds();
const QList<BerryKind>& everydayBerryKinds();

namespace berrykind {

QString name(BerryKind kind);
QString line(BerryKind kind);
int grams(BerryKind kind);
bool isRare(BerryKind kind);
std::optional<BerrySeason> season(BerryKind kind);
// The seasonal kind that belongs to a season.
BerryKind seasonalKind(BerrySeason season);
// The chance per ripening, the same in every season.
double odds(BerryKind kind);
// "1 in n" for a chance.
QString oddsText(double chance);
// The halo and burst colour; white for the everyday kinds.
GardenRGB glow(BerryKind kind);
// The kind a ripening gives for a roll from 0 up to 1: everyday kinds by their weights within 91.7 %,
// the rare rows by their percentages, the seasonal slot giving the season's own kind.
BerryKind draw(double roll, BerrySeason season);

} // namespace berrykind

} // namespace tarnwick
