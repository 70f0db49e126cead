/*
 * Chooses the garden's colours for a season and a time of day. The hour in the user's time zone
 * gives the time of day, the season gives a table of untinted base colours, and make() casts each
 * of those toward the light of that time. Sparkle colours stand apart: they depend on the berry
 * kind and are not tinted.
 */
#include "TarnwickApp/Garden/GardenPalette.h"

#include <array>

namespace tarnwick {

QString toString(GardenTime time)
{
    switch (time) {
    case GardenTime::morning:
        return QStringLiteral("morning");
    case GardenTime::day:
        return QStringLiteral("day");
    case GardenTime::dusk:
        return QStringLiteral("dusk");
    case GardenTime::night:
        return QStringLiteral("night");
    }
    return {};
}

// Compares against toString() for each time, so the two cannot drift apart. The match is exact,
// including case; other text gives nullopt.
std::optional<GardenTime> gardenTimeFromString(const QString& raw)
{
    for (GardenTime time : { GardenTime::morning, GardenTime::day, GardenTime::dusk, GardenTime::night }) {
        if (toString(time) == raw)
            return time;
    }
    return std::nullopt;
}

GardenTime gardenTimeForDate(const QDateTime& date, const UserCalendar& calendar)
{
    // Converted to the calendar's zone first, since the same instant can be morning in one zone
    // and night in another.
    const int hour = date.toTimeZone(calendar.timeZone).time().hour();
    if (hour >= 5 && hour <= 9)
        return GardenTime::morning;
    if (hour >= 10 && hour <= 16)
        return GardenTime::day;
    if (hour >= 17 && hour <= 19)
        return GardenTime::dusk;
    return GardenTime::night;
}

// Mixes toward one light colour per time, by a share that sets how strongly it shows. Day leaves
// the colour alone. At night white's red falls from 1 to about 0.51, because 52% of the way to
// 13/255 is taken.
GardenRGB tinted(const GardenRGB& colour, GardenTime time)
{
    switch (time) {
    case GardenTime::morning:
        return colour.mixed(GardenRGB::hex(0xFF9E6B), 0.10);
    case GardenTime::day:
        return colour;
    case GardenTime::dusk:
        return colour.mixed(GardenRGB::hex(0x9B3F8C), 0.22);
    case GardenTime::night:
        return colour.mixed(GardenRGB::hex(0x0D1250), 0.52);
    }
    return colour;
}

namespace {

// The untinted 0xRRGGBB values of one season, in the same order as the palette's lists.
struct BaseColours
{
    std::array<quint32, 3> leaf;
    std::optional<std::array<quint32, 3>> autumn;
    std::array<quint32, 2> ground;
    quint32 groundHi;
    std::array<quint32, 2> hill;
    std::array<quint32, 2> soil;
};

BaseColours baseColours(BerrySeason season)
{
    switch (season) {
    case BerrySeason::spring:
        return { { 0x8EDB72, 0x66C05C, 0x46A04E }, std::nullopt, { 0x93D873, 0x70C25B }, 0xB9EC97,
            { 0xC6E7B2, 0xA9D99A }, { 0x94603F, 0x6E4430 } };
    case BerrySeason::summer:
        return { { 0x62C65C, 0x43A851, 0x2F8747 }, std::nullopt, { 0x86CF62, 0x62B44E }, 0xADE387,
            { 0xB9DEA0, 0x97CB83 }, { 0x94603F, 0x6E4430 } };
    case BerrySeason::autumn:
        return { { 0x7CC05F, 0x58A352, 0x3F8649 }, std::array<quint32, 3> { 0xEBA94A, 0xDD7442, 0xE9C653 },
            { 0xB6C468, 0x97A853 }, 0xD3DC8A, { 0xEBCB9C, 0xD9B07F }, { 0x94603F, 0x6E4430 } };
    case BerrySeason::winter:
        return { { 0x5FA889, 0x47907A, 0x356F62 }, std::nullopt, { 0xF3F6FF, 0xD9E1F8 }, 0xFFFFFF,
            { 0xE6EBFB, 0xD3DBF5 }, { 0xF1F5FF, 0xBCC7EA } };
    }
    // Reached only for a value outside the enumeration; the call ends at once because summer has
    // its own case.
    return baseColours(BerrySeason::summer);
}

// Tints each value and keeps the order, which ramp() and the light-to-dark lists depend on.
template <std::size_t N> QList<GardenRGB> colours(const std::array<quint32, N>& values, GardenTime time)
{
    QList<GardenRGB> list;
    for (quint32 value : values)
        list.append(GardenRGB::fromHex(value, time));
    return list;
}

} // namespace

// Everything set here follows from season and time, which is why comparing those two is enough for
// palette equality. A new input would have to join that comparison.
GardenPalette GardenPalette::make(BerrySeason season, GardenTime time)
{
    const BaseColours base = baseColours(season);
    GardenPalette palette;
    palette.season = season;
    palette.time = time;
    switch (season) {
    case BerrySeason::spring:
        palette.deco = Deco::blossom;
        break;
    case BerrySeason::summer:
        palette.deco = Deco::pollen;
        break;
    case BerrySeason::autumn:
        palette.deco = Deco::leaves;
        break;
    case BerrySeason::winter:
        palette.deco = Deco::snow;
        break;
    }
    palette.leaf = colours(base.leaf, time);
    // Stays empty outside autumn, so readers must check it before use.
    if (base.autumn)
        palette.autumn = colours(*base.autumn, time);
    palette.ground = colours(base.ground, time);
    palette.groundHi = GardenRGB::fromHex(base.groundHi, time);
    palette.hill = colours(base.hill, time);
    palette.soil = colours(base.soil, time);
    // Wood, snow and highlight have the same base in every season and change only with the time of
    // day.
    palette.wood = colours(std::array<quint32, 2> { 0xE3A96E, 0xBF7F4C }, time);
    palette.snow = GardenRGB::fromHex(0xF7FAFF, time);
    palette.highlight = GardenRGB::fromHex(0xFFFFFF, time);
    return palette;
}

// Needs at least three colours. The halves meet at the second one: t = 0.25 is midway between the
// first two, t = 0.75 midway between the last two. A t outside 0 to 1 extrapolates past the end
// colours.
GardenRGB GardenPalette::ramp(const QList<GardenRGB>& colours, double t)
{
    if (t < 0.5)
        return colours.at(0).mixed(colours.at(1), 2 * t);
    return colours.at(1).mixed(colours.at(2), 2 * (t - 0.5));
}

GardenRGB sparkleColour(BerryKind kind)
{
    switch (kind) {
    case BerryKind::golden:
    case BerryKind::star:
    case BerryKind::honey:
        return GardenRGB::hex(0xFFF3B0);
    case BerryKind::ember:
        return GardenRGB::hex(0xFFD27A);
    // The plain kinds are listed rather than left to a default, so a compiler that checks switches
    // can point out a newly added kind.
    case BerryKind::blueberry:
    case BerryKind::raspberry:
    case BerryKind::blackberry:
    case BerryKind::redcurrant:
    case BerryKind::gooseberry:
    case BerryKind::moon:
    case BerryKind::prism:
    case BerryKind::blossom:
    case BerryKind::frost:
        break;
    }
    return GardenRGB::hex(0xFFFFFF);
}

} // namespace tarnwick
