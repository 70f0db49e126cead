#pragma once

#include <QBrush>
#include <QColor>
#include <array>

// The painting's own fixed colours, named in one place. The scene's colours by season and time of day
// are the model's GardenPalette; these do not change with the app's theme, since the garden is a
// picture that looks the same in light and dark.
namespace tarnwick::gardenpaint {

struct GardenColours
{
    QColor white;
    QColor gleam; // white highlights on glass and fur

    // The jar.
    QColor jarCloth;
    QColor jarBand;
    QColor jarRim;
    QColor jarCard;

    // Clouds at night, when they take no colour from the sky.
    QColor nightCloudLight;
    QColor nightCloudShade;

    // Moving lights: pollen, fireflies and glow motes.
    QColor pollen;
    QColor fireflyHalo;
    QColor firefly;
    QColor moteHalo;
    QColor mote;

    // The gardener.
    QColor gardenerFur;
    QColor gardenerEarInside;
    QColor gardenerBelly;
    QColor gardenerStraw;
    QColor gardenerStrawShade;
    QColor gardenerCheek;
    QColor gardenerHatBand;
    QColor gardenerTin;
    QColor gardenerTinShade;
    QColor gardenerTinGlint;
    // The gardener's picture is multiplied by these away from the day's light.
    QColor gardenerMorning;
    QColor gardenerDusk;
    QColor gardenerNight;

    // Effects.
    QColor water;

    // The bush's buds and the leaf on a ripe berry's stem.
    QColor budGleam;
    QColor ripeLeaf;

    // The sky's light at each time of day: its gradient's top, middle and bottom, and the sun's or moon's
    // body and glow, as tones.
    struct Sky
    {
        QColor top, middle, bottom, body, glow;
    };
    struct Skies
    {
        Sky morning, day, dusk, night;
    } skies;

    // The flowers in the grass in spring (blossom) and summer (pollen), as tones.
    struct GroundFlowers
    {
        std::array<QColor, 3> blossom;
        std::array<QColor, 2> pollen;
    } groundFlowers;

    // The card of a find or of a visitor, and the dimmed garden behind it.
    struct Card
    {
        QColor gold, rareOdds, everydayOdds, shadow, backdropNear, backdropFar, rareTop, rareBottom,
            everydayTop, everydayBottom;
    } card;

    // The little scenes of the sections (tiles and portraits), the berry cluster and the growth bar.
    struct Scenes
    {
        QColor skyTop, tileSkyBottom, portraitSkyBottom, meadow, plank, growthEnd;
        QColor clusterLeafLight, clusterLeafDark; // tones, as the leaves are painted
    } scenes;

    // The visitors' colours that the time of day does not tint.
    struct Visitors
    {
        QColor hiveGleam, beeWing, robinBeak, ladybirdLight, ladybirdRed, ladybirdDark, ladybirdWing,
            ladybirdGleam, portraitPost, portraitPostCap;
    } visitors;

    // The visitors' colours that are cast toward the light of the time of day as they are painted.
    struct VisitorTones
    {
        QColor hiveDome, hiveBand, beeWingFront, beeWingBack, beeBody, robinTail, robinLeg, robinBody,
            robinBreast, robinBelly, robinWing, robinWingLine, hedgehogFoot, hedgehogBack, hedgehogSpines,
            hedgehogEar, hedgehogFace, hedgehogCheek, leafPile, foxFur, foxWhite, foxBack, foxTail,
            portraitLeaf;
        std::array<QColor, 4> leafPileLeaves;
    } visitorTones;

    // The scene's colours that are cast toward the light of the time of day, or drawn as leaves.
    struct SceneTones
    {
        QColor bushSeed, flowerWhite, flowerPink, flowerHeart, bud, snowDrift, snowDriftEdge, blossomPink,
            blossomWhite, wateringTrail, gardenerHatLeaf;
    } sceneTones;

    // Each berry kind's body, lit from the upper left: the stops of its radial gradient.
    struct BerryBodies
    {
        QGradientStops blueberry, raspberry, blackberry, redcurrant, gooseberry, golden, moon, star, prism,
            blossom, honey, ember, frost;
    } berryBodies;

    // The berries' details: seams, gleams, stalks, veins, craters and glows.
    struct BerryDetails
    {
        QColor raspberryBody, blackberryBody, raspberryEdge, blackberryEdge, raspberryGleam, blackberryGleam,
            calyx, redcurrantGlow, redcurrantEye, gooseberryTail, gooseberryVein, goldenLeaf, goldenVein,
            honeyDrip, blossomHeart, blueberryBloom, blueberryBloomEdge, blueberryCrown, moonCrater,
            moonCraterRim, honeyGlow, emberCore, emberSpark;
    } berries;
};

const GardenColours& gardenColours();
// `colour` at `opacity` (0 to 1).
QColor withOpacity(QColor colour, double opacity);
// A tone as 0xRRGGBB, for the model's colour arithmetic.
quint32 toneHex(const QColor& tone);

} // namespace tarnwick::gardenpaint
