#pragma once

#include "TarnwickApp/Garden/BerryKind.h"
#include "TarnwickApp/Garden/GardenRGB.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace tarnwick {

// The time of day the garden is lit for.
enum class GardenTime
{
    morning,
    day,
    dusk,
    night,
};

QString toString(GardenTime time);
std::optional<GardenTime> gardenTimeFromString(const QString& raw);
// By the hour in the calendar's time zone: 5–9 morning, 10–16 day, 17–19 dusk, otherwise night.
GardenTime gardenTimeForDate(const QDateTime& date, const UserCalendar& calendar);
// The colour cast toward the light of the time of day.
GardenRGB tinted(const GardenRGB& colour, GardenTime time);

// The colour of the stars that sparkle round a berry: warm for the rare golden kinds, white otherwise.
GardenRGB sparkleColour(BerryKind kind);

// The colours of one scene: a season at a time of day. Two palettes are equal when their season and
// time are.
struct GardenPalette
{
    enum class Deco
    {
        blossom,
        pollen,
        leaves,
        snow,
    };

    BerrySeason season = BerrySeason::summer;
    GardenTime time = GardenTime::day;
    Deco deco = Deco::pollen;
    QList<GardenRGB> leaf; // 3, light to dark
    std::optional<QList<GardenRGB>> autumn; // 3, autumn only
    QList<GardenRGB> ground; // 2, upper and lower
    GardenRGB groundHi;
    QList<GardenRGB> hill; // far, near
    QList<GardenRGB> soil; // light, dark
    QList<GardenRGB> wood; // light (planks), dark (posts)
    GardenRGB snow;
    GardenRGB highlight;

    static GardenPalette make(BerrySeason season, GardenTime time);
    // A three-stop ramp over the first three colours; t is not clamped.
    static GardenRGB ramp(const QList<GardenRGB>& colours, double t);

    friend bool operator==(const GardenPalette& a, const GardenPalette& b)
    {
        return a.season == b.season && a.time == b.time;
    }
};

} // namespace tarnwick
