/*
 * Holds the garden painting's fixed colours in one table, built on the first call and shared by
 * reference from then on. Two kinds of colour go in: those made by hex, rgb or QColor directly,
 * ready for a painter, and tones, whose 24 bits are kept exactly so that toneHex can hand the same
 * number to the colour arithmetic that tints them. withOpacity works on a copy, so painting code
 * can vary a colour's transparency without touching the table.
 */
#include "TarnwickApp/Screens/Garden/GardenColours.h"

#include "TarnwickApp/Garden/GardenRGB.h"

#include <algorithm>

namespace tarnwick::gardenpaint {

namespace {

// Takes 0xRRGGBB and goes through GardenRGB's channels, which fromRgbF expects between 0 and 1. No
// alpha is passed, so the colour is opaque; translucent entries in the table are written as QColor
// with a fourth value instead.
QColor hex(quint32 value)
{
    const GardenRGB rgb = GardenRGB::hex(value);
    return QColor::fromRgbF(float(rgb.r), float(rgb.g), float(rgb.b));
}

// A colour the painting tints by the time of day before it paints.
QColor tone(quint32 value)
{
    // fromRgb ignores the alpha byte of a QRgb. A value such as 0xFFB8A6, whose top byte is 0,
    // therefore comes out opaque rather than invisible, and toneHex gives back exactly 0xFFB8A6.
    return QColor::fromRgb(QRgb(value));
}

// Channels run from 0 to 255; QColor makes an invalid colour of anything outside that range.
QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

} // namespace

// Callers may keep the reference, or references to single colours in it, since the table lives
// until the program ends. It is const, so a colour that has to vary must be copied first, as
// withOpacity does.
const GardenColours& gardenColours()
{
    // The names must stay in the order in which the struct declares them, as designated
    // initializers require. A field left out still compiles but holds an invalid QColor, so a new
    // field needs its entry here too. Pick the helper by use: a colour that is tinted before
    // painting is a tone. The fourth number of a QColor is alpha out of 255, so 217 is about 85
    // percent. Each berry body's stops begin at 0, end at 1 and rise in between, the sorted order
    // that a Qt gradient needs.
    static const GardenColours colours {
        .white = QColor(Qt::white),
        .gleam = QColor(255, 255, 255, 217),
        .jarCloth = QColor(Qt::white),
        .jarBand = hex(0xF5E6C8),
        .jarRim = hex(0xEEF2FF),
        .jarCard = hex(0xFFF6E2),
        .nightCloudLight = hex(0x3A3F86),
        .nightCloudShade = hex(0x2B3070),
        .pollen = hex(0xFFF6C4),
        .fireflyHalo = hex(0xFFE37A),
        .firefly = hex(0xFFF3A8),
        .moteHalo = hex(0xE9FF8A),
        .mote = hex(0xF8FFC9),
        .gardenerFur = hex(0x878EE5),
        .gardenerEarInside = hex(0xCFD1F2),
        .gardenerBelly = hex(0xECEDFF),
        .gardenerStraw = hex(0xF2CF7A),
        .gardenerStrawShade = hex(0xD9A94E),
        .gardenerCheek = hex(0xF4A7C4),
        .gardenerHatBand = hex(0x5DB35A),
        .gardenerTin = hex(0x6FC2D9),
        .gardenerTinShade = hex(0x4E9DB8),
        .gardenerTinGlint = QColor(255, 255, 255, 190),
        .gardenerMorning = QColor::fromRgbF(1, 0.97f, 0.92f),
        .gardenerDusk = QColor::fromRgbF(0.95f, 0.82f, 0.90f),
        .gardenerNight = QColor::fromRgbF(0.55f, 0.60f, 0.82f),
        .water = hex(0x8FD3FF),
        .budGleam = QColor(255, 255, 255, 204),
        .ripeLeaf = rgb(93, 179, 90),
        .skies = {
            .morning = { tone(0xFFB8A6), tone(0xFFD6BE), tone(0xFFF0DC), tone(0xFFF1B8), tone(0xFFC98A) },
            .day = { tone(0x7F98FF), tone(0xAFC0FF), tone(0xE7EBFF), tone(0xFFF4C2), tone(0xFFFFFF) },
            .dusk = { tone(0x4B43B8), tone(0xC46FAE), tone(0xFFAE7F), tone(0xFFD27A), tone(0xFF9466) },
            .night = { tone(0x090E33), tone(0x18205E), tone(0x2E2C74), tone(0xF1EFFF), tone(0x8F97FF) },
        },
        .groundFlowers = {
            .blossom = { tone(0xFFFFFF), tone(0xFFC6DD), tone(0xFFE27A) },
            .pollen = { tone(0xFFFFFF), tone(0xFFE27A) },
        },
        .card = {
            .gold = hex(0xFFD233),
            .rareOdds = hex(0xAEB4FF),
            .everydayOdds = hex(0xC9F0CF),
            .shadow = hex(0x000000),
            .backdropNear = hex(0x141A86),
            .backdropFar = hex(0x080A28),
            .rareTop = hex(0x2B34C9),
            .rareBottom = hex(0x141A86),
            .everydayTop = hex(0x47A456),
            .everydayBottom = hex(0x1B5530),
        },
        .scenes = {
            .skyTop = hex(0xC3CEFF),
            .tileSkyBottom = hex(0xEEF1FF),
            .portraitSkyBottom = hex(0xF0F2FF),
            .meadow = hex(0x8ED16F),
            .plank = hex(0xD69A62),
            .growthEnd = hex(0x3F9A4A),
            .clusterLeafLight = tone(0x66C05C),
            .clusterLeafDark = tone(0x58A352),
        },
        .visitors = {
            .hiveGleam = QColor(255, 255, 255, 115),
            .beeWing = QColor(255, 255, 255, 178),
            .robinBeak = hex(0x3B3350),
            .ladybirdLight = hex(0xFFA08F),
            .ladybirdRed = hex(0xE8334A),
            .ladybirdDark = hex(0xA9182E),
            .ladybirdWing = QColor(255, 255, 255, 217),
            .ladybirdGleam = QColor(255, 255, 255, 191),
            .portraitPost = hex(0xBF7F4C),
            .portraitPostCap = hex(0xE3A96E),
        },
        .visitorTones = {
            .hiveDome = tone(0xEDBB62),
            .hiveBand = tone(0xC98C38),
            .beeWingFront = tone(0xFFFFFF),
            .beeWingBack = tone(0xE6F1FF),
            .beeBody = tone(0xFFD233),
            .robinTail = tone(0x7B5D42),
            .robinLeg = tone(0xB86E48),
            .robinBody = tone(0x8C6B4C),
            .robinBreast = tone(0xF27A3A),
            .robinBelly = tone(0xF7E8D2),
            .robinWing = tone(0x75583D),
            .robinWingLine = tone(0x5E4531),
            .hedgehogFoot = tone(0x6E4630),
            .hedgehogBack = tone(0x8D5D3F),
            .hedgehogSpines = tone(0xB88559),
            .hedgehogEar = tone(0xD7A877),
            .hedgehogFace = tone(0xEAC497),
            .hedgehogCheek = tone(0xF4A7A0),
            .leafPile = tone(0xA8683A),
            .foxFur = tone(0xF0883A),
            .foxWhite = tone(0xFFF6EA),
            .foxBack = tone(0xF7A962),
            .foxTail = tone(0xE2742B),
            .portraitLeaf = tone(0x66C05C),
            .leafPileLeaves = { tone(0xC9874A), tone(0xB5703A), tone(0xD9A35A), tone(0x9E5F33) },
        },
        .sceneTones = {
            .bushSeed = tone(0xB07A4C),
            .flowerWhite = tone(0xFFFFFF),
            .flowerPink = tone(0xFFC6DD),
            .flowerHeart = tone(0xFFD233),
            .bud = tone(0xD3EBA8),
            .snowDrift = tone(0xFFFFFF),
            .snowDriftEdge = tone(0xC9D5F5),
            .blossomPink = tone(0xFFC3DA),
            .blossomWhite = tone(0xFFFFFF),
            .wateringTrail = tone(0x6DB56A),
            .gardenerHatLeaf = tone(0x7BC86C),
        },
        .berryBodies = {
            .blueberry = { { 0, rgb(154, 163, 255) }, { 0.55, rgb(70, 82, 214) }, { 1, rgb(38, 46, 156) } },
            .raspberry = { { 0, rgb(255, 158, 174) }, { 0.6, rgb(238, 61, 96) }, { 1, rgb(184, 30, 68) } },
            .blackberry = { { 0, rgb(162, 133, 230) }, { 0.6, rgb(74, 42, 134) }, { 1, rgb(35, 18, 63) } },
            .redcurrant = { { 0, rgb(255, 176, 176) }, { 0.62, rgb(240, 48, 63) }, { 1, rgb(181, 22, 42) } },
            .gooseberry = { { 0, rgb(242, 255, 208) }, { 0.6, rgb(182, 226, 105) }, { 1, rgb(127, 180, 60) } },
            .golden = { { 0, rgb(255, 248, 204) }, { 0.55, rgb(255, 210, 58) }, { 1, rgb(227, 154, 14) } },
            .moon = { { 0, hex(0xFFFFFF) }, { 0.6, hex(0xF1EADF) }, { 0.82, hex(0xB07A4E) }, { 1, hex(0x7A4A2A) } },
            .star = { { 0, rgb(255, 255, 255) }, { 0.55, rgb(255, 211, 230) }, { 1, rgb(240, 70, 142) } },
            .prism = { { 0, hex(0xFF6B6B) }, { 0.62, hex(0xF0303F) }, { 0.74, hex(0xFFFFFF) }, { 0.84, hex(0x7DC24B) }, { 1, hex(0x2F8A3A) } },
            .blossom = { { 0, rgb(255, 234, 243) }, { 0.6, rgb(255, 156, 198) }, { 1, rgb(232, 102, 156) } },
            .honey = { { 0, rgb(255, 244, 200) }, { 0.6, rgb(255, 194, 79) }, { 1, rgb(224, 138, 28) } },
            .ember = { { 0, hex(0xFFE9A6) }, { 0.4, hex(0xFF8A3D) }, { 0.78, hex(0xE0402A) }, { 1, hex(0xA9201A) } },
            .frost = { { 0, rgb(255, 176, 184) }, { 0.6, rgb(240, 48, 63) }, { 1, rgb(169, 22, 42) } },
        },
        .berries = {
            .raspberryBody = rgb(168, 24, 61),
            .blackberryBody = rgb(30, 16, 53),
            .raspberryEdge = rgb(126, 15, 44),
            .blackberryEdge = rgb(18, 8, 34),
            .raspberryGleam = rgb(255, 225, 231),
            .blackberryGleam = rgb(215, 204, 255),
            .calyx = rgb(79, 180, 90),
            .redcurrantGlow = rgb(255, 179, 184),
            .redcurrantEye = rgb(110, 14, 28),
            .gooseberryTail = rgb(122, 82, 50),
            .gooseberryVein = rgb(246, 255, 224),
            .goldenLeaf = rgb(243, 223, 168),
            .goldenVein = rgb(212, 178, 106),
            .honeyDrip = rgb(242, 162, 58),
            .blossomHeart = rgb(255, 210, 51),
            .blueberryBloom = rgb(200, 204, 255),
            .blueberryBloomEdge = rgb(228, 230, 255),
            .blueberryCrown = rgb(35, 42, 142),
            .moonCrater = rgb(215, 210, 250),
            .moonCraterRim = rgb(180, 173, 235),
            .honeyGlow = rgb(255, 243, 196),
            .emberCore = rgb(255, 231, 160),
            .emberSpark = rgb(255, 179, 71),
        },
    };
    return colours;
}

// The way back from tone. rgb() returns 0xAARRGGBB with the alpha byte full, so an opaque 0xFFB8A6
// arrives as 0xFFFFB8A6 and the mask takes the top byte off again. A translucent colour loses its
// alpha here.
quint32 toneHex(const QColor& tone)
{
    return tone.rgb() & 0xFFFFFF;
}

// Replaces the alpha and does not multiply it: the table's `gleam`, at 217 of 255, would become
// fully opaque with an opacity of 1. The colour is taken by value, so the caller's own stays as it
// was.
QColor withOpacity(QColor colour, double opacity)
{
    // Computed opacities can stray a little past the ends; the clamp turns 1.02 into 1 and -0.1
    // into 0, which keeps the value in the range setAlphaF takes.
    colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

} // namespace tarnwick::gardenpaint
