/*
 * Checks the garden's painting code in two ways. Counts, poses, widths and colours come from small
 * functions and are compared with exact numbers, often just before and at a threshold, so a moved
 * limit shows up. The pictures are drawn with QPainter on transparent QImages, and the tests then
 * read pixels back: alpha tells where ink fell, colour tells what was painted. Times are handed in
 * as seconds or as dates counted from a fixed start, so a pose can be asked for at a chosen
 * instant. Where drawing code may reuse a ready picture, the tests draw repeatedly and compare the
 * results or the memory used.
 */
#include "TarnwickApp/Screens/Garden/GardenPaint.h"

#include "../Garden/GardenTestSupport.h"
#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Screens/Garden/GardenBlur.h"
#include "TarnwickApp/Screens/Garden/GardenEffectsPaint.h"
#include "TarnwickApp/Screens/Garden/GardenGardenerPaint.h"
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace test;

// The channels of a GardenRGB run from 0 to 1, so they are scaled to 0 to 255 before comparing.
// The expected values may be fractions: blended colours are not rounded to whole steps.
void expectColour(const GardenRGB& actual, double r, double g, double b)
{
    EXPECT_NEAR(actual.r * 255, r, 1e-9);
    EXPECT_NEAR(actual.g * 255, g, 1e-9);
    EXPECT_NEAR(actual.b * 255, b, 1e-9);
}

TEST(GardenColours, TimeOfDayAndPaletteTables)
{
    // Both ends of each span are listed, since an off-by-one would show there: 5 to 9 is morning,
    // 10 to 16 day, 17 to 19 dusk, and 20 up to 4 night, which wraps past midnight.
    const std::pair<int, GardenTime> hours[] = { { 4, GardenTime::night }, { 5, GardenTime::morning },
        { 9, GardenTime::morning }, { 10, GardenTime::day }, { 16, GardenTime::day },
        { 17, GardenTime::dusk }, { 19, GardenTime::dusk }, { 20, GardenTime::night } };
    for (const auto& [hour, time] : hours)
        EXPECT_EQ(gardenTimeForDate(utc(2027, 1, 15, hour), gardenUtc()), time) << hour;
    EXPECT_FALSE(gardenTimeFromString(QStringLiteral("noon")).has_value());

    // White by day passes through unchanged, while black at night gains colour, mostly blue. The
    // night light therefore mixes something in; a plain multiplication would leave black at zero.
    expectColour(GardenRGB::fromHex(0xFFFFFF, GardenTime::day), 255, 255, 255);
    expectColour(GardenRGB::fromHex(0x000000, GardenTime::night), 6.76, 9.36, 41.6);
    // Only the low 24 bits carry the colour. Whatever sits in the top byte, here 0xAB, must not
    // leak into red.
    EXPECT_EQ(
        GardenRGB::fromHex(0xAB123456, GardenTime::dusk), GardenRGB::fromHex(0x123456, GardenTime::dusk));

    for (BerrySeason season : allBerrySeasons()) {
        for (GardenTime time :
            { GardenTime::morning, GardenTime::day, GardenTime::dusk, GardenTime::night }) {
            const GardenPalette palette = GardenPalette::make(season, time);
            // The autumn list is optional and is present just in autumn, at each time of day. Code
            // that reads it must check the season or the optional first.
            EXPECT_EQ(palette.autumn.has_value(), season == BerrySeason::autumn);
            if (palette.autumn) {
                EXPECT_EQ(palette.autumn->size(), 3);
            }
        }
    }
    EXPECT_EQ(GardenPalette::make(BerrySeason::spring, GardenTime::day).leaf[0], GardenRGB::hex(0x8EDB72));
    expectColour(GardenPalette::make(BerrySeason::summer, GardenTime::night).wood[0], 115.72, 90.48, 94.4);
    // The three stops are evenly spaced, so 0, 0.5 and 1 hit them exactly. A position of 0.25 lies
    // half way along the first of two segments: 0.25 * 2 = 0.5, hence the mix of the first two
    // stops by 0.5.
    const QList<GardenRGB> ramp { GardenRGB::hex(0x000000), GardenRGB::hex(0x808080),
        GardenRGB::hex(0xFFFFFF) };
    EXPECT_EQ(GardenPalette::ramp(ramp, 0), ramp[0]);
    EXPECT_EQ(GardenPalette::ramp(ramp, 0.5), ramp[1]);
    EXPECT_EQ(GardenPalette::ramp(ramp, 1), ramp[2]);
    EXPECT_EQ(GardenPalette::ramp(ramp, 0.25), ramp[0].mixed(ramp[1], 0.5));
}

// One clump is reused and changed a field at a time, so each expectation depends on the
// assignments above it. Keep that order when adding a case.
TEST(GardenBushPainting, MarksSnowCapsAndFlowersFollowTheirThresholds)
{
    const GardenPalette spring = GardenPalette::make(BerrySeason::spring, GardenTime::day);
    const GardenPalette winter = GardenPalette::make(BerrySeason::winter, GardenTime::day);
    BushClump clump;
    // The size limit is exclusive: a clump of exactly 24 gets no marks whatever its values say,
    // and 24.5 does. Lowering just the third value from 0.9 to 0.5 then takes one mark away.
    clump.r = 24;
    clump.marks = { 0.3, 0.3, 0.9 };
    EXPECT_EQ(gardenpaint::clumpMarkCount(clump), 0);
    clump.r = 24.5;
    EXPECT_EQ(gardenpaint::clumpMarkCount(clump), 2);
    clump.marks[2] = 0.5;
    EXPECT_EQ(gardenpaint::clumpMarkCount(clump), 1);

    // Snow needs three things together: a winter palette, a clump that is not part of the skirt,
    // and t below 0.75. Each is broken in turn while the other two hold, so a failure names the
    // condition that was lost.
    clump.t = 0.74;
    EXPECT_TRUE(gardenpaint::clumpHasSnowCap(clump, winter));
    EXPECT_FALSE(gardenpaint::clumpHasSnowCap(clump, spring));
    clump.skirt = true;
    EXPECT_FALSE(gardenpaint::clumpHasSnowCap(clump, winter));
    clump.skirt = false;
    clump.t = 0.75;
    EXPECT_FALSE(gardenpaint::clumpHasSnowCap(clump, winter));

    // A single number picks both whether there is a flower and which colour it has. In spring 0.1
    // gives white, 0.16 gives pink and 0.32 gives none; in winter even 0.1 gives none.
    clump.flower = 0.1;
    EXPECT_EQ(gardenpaint::clumpFlower(clump, spring), GardenRGB::hex(0xFFFFFF));
    clump.flower = 0.16;
    EXPECT_EQ(gardenpaint::clumpFlower(clump, spring), GardenRGB::hex(0xFFC6DD));
    clump.flower = 0.32;
    EXPECT_FALSE(gardenpaint::clumpFlower(clump, spring).has_value());
    clump.flower = 0.1;
    EXPECT_FALSE(gardenpaint::clumpFlower(clump, winter).has_value());
}

// Every visible pixel of a silhouette is the silhouette's own colour: no shine, crown, drupelets,
// veins, craters or sparks of another colour.
TEST(GardenBerryPainting, ASilhouetteDrawsNoDetailsWhileTheColouredBerryDoes)
{
    const QColor flat(40, 90, 160);
    for (BerryKind kind : allBerryKinds()) {
        QImage image(96, 96, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The flat colour is passed both as the silhouette and as the ink. With the usual ink the
        // outline would count as a second colour and fail the comparison below.
        gardenpaint::berry(painter, kind, true, flat, flat, 48, 52, 20, 1.0, gardenpaint::berryLineWidth(20));
        painter.end();
        int visible = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Faint edge pixels are skipped because their colour is imprecise. Blending works
                // on colour multiplied by alpha, and dividing it out again magnifies rounding: at
                // alpha 40 one lost step becomes 255 / 40, about 6.
                if (pixel.alpha() < 40)
                    continue;
                ++visible;
                // An ASSERT ends the test at the first stray pixel, so a berry with a wrong detail
                // gives one message with its kind and position, not thousands.
                ASSERT_LE(std::abs(pixel.red() - flat.red()) + std::abs(pixel.green() - flat.green())
                        + std::abs(pixel.blue() - flat.blue()),
                    9)
                    << toString(kind).toStdString() << " at " << x << "," << y;
            }
        }
        // Without this count a berry that drew nothing would pass the colour check. A full disc of
        // radius 20 covers about 1257 pixels, so 900 leaves room for kinds that are not round.
        EXPECT_GT(visible, 900) << toString(kind).toStdString();
    }

    // In colour a blueberry has its white shine up and to the left of its centre.
    QImage coloured(96, 96, QImage::Format_ARGB32);
    coloured.fill(Qt::transparent);
    QPainter painter(&coloured);
    painter.setRenderHint(QPainter::Antialiasing);
    gardenpaint::berry(painter, BerryKind::blueberry, true, std::nullopt, gardenpaint::inkColor(), 48, 52, 20,
        0, gardenpaint::berryLineWidth(20));
    painter.end();
    // The sample at 41, 44 lies about 10.6 from the centre, well within the radius of 20, so it
    // reads the shine on the berry's face and not its outline or the clear background.
    EXPECT_GT(coloured.pixelColor(48 - 7, 52 - 8).lightness(), 220);
}

TEST(GardenBerryPainting, LineWidthAndEmberSparkPhases)
{
    // Width does not shrink in step with the berry: halving the radius from 10 to 5 takes only 0.1
    // off the line, which keeps small berries outlined.
    EXPECT_DOUBLE_EQ(gardenpaint::berryLineWidth(10), 1.5);
    EXPECT_DOUBLE_EQ(gardenpaint::berryLineWidth(5), 1.4);
    // The three sparks start a third of a cycle apart, so they do not rise together. After 2.4
    // seconds each is back at its starting phase, which makes the animation loop without a jump.
    const QList<double> start = gardenpaint::emberSparkPhases(0);
    EXPECT_NEAR(start[0], 0, 1e-12);
    EXPECT_NEAR(start[1], 0.33, 1e-12);
    EXPECT_NEAR(start[2], 0.66, 1e-12);
    const QList<double> later = gardenpaint::emberSparkPhases(2.4);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(later[j], start[j], 1e-9);
}

// Follows a berry dropped into the jar from its release to its rest, with times measured from
// drop.start. The landing time from fallTime() is the base for the later samples.
TEST(GardenJarPainting, SlotsFallTimeLandingAndFullJar)
{
    const QList<QPointF>& slots = gardenjar::jarSlots();
    ASSERT_EQ(slots.size(), 86);
    // Comparing addresses shows that the slots are one shared list, not a copy made for each call.
    // The reference held here relies on that.
    EXPECT_EQ(&gardenjar::jarSlots(), &slots);

    gardenjar::JarDrop drop;
    drop.start = utc(2027, 1, 15, 12);
    drop.index = 0;
    const double ys = slots[0].y();
    // This is free fall from y = -200 with an acceleration of 1500: t = sqrt(2h / g), written as
    // sqrt(2gh) / g. A slot 192 below the start is reached after sqrt(576000) / 1500, about 0.506
    // seconds.
    const double fall = std::sqrt(3000 * (ys + 200)) / 1500;
    EXPECT_NEAR(drop.fallTime(), fall, 1e-12);
    EXPECT_NEAR(std::sqrt(3000 * 192.0) / 1500, 0.506, 0.001);

    // QDateTime counts whole milliseconds, so a time in seconds is rounded and may be off by half
    // a millisecond. Samples are best kept further than that from a threshold.
    auto at = [&](double seconds) { return drop.start.addMSecs(qint64(std::round(seconds * 1000))); };
    const gardenpaint::JarDropPose falling = gardenpaint::jarDropPose(drop, at(fall / 2));
    EXPECT_LT(falling.morph, 1);
    EXPECT_GT(falling.scaleY, 1); // stretched by its speed
    // A second after landing the bounce must have died out completely: the position is compared
    // with the slot exactly, with no tolerance.
    const gardenpaint::JarDropPose resting = gardenpaint::jarDropPose(drop, at(fall + 1));
    EXPECT_EQ(resting.position, slots[0]);
    EXPECT_DOUBLE_EQ(resting.opacity, 1);
    // A drop still counts as falling for a short while after it touches its slot. The change comes
    // between 0.33 and 0.35 seconds after landing, so whoever stops animating on this answer does
    // not cut the landing short.
    EXPECT_TRUE(gardenpaint::jarDropFalling(drop, at(fall + 0.33)));
    EXPECT_FALSE(gardenpaint::jarDropFalling(drop, at(fall + 0.35)));

    // Past the 86 slots, the index cycles through the last six. For 90 the remainder is 0, which
    // gives slots[85], the last one; 91 would give slots[84].
    drop.index = 90; // a full jar: one of the six top slots, fading out
    EXPECT_EQ(drop.restPoint(), slots[86 - (90 % 6) - 1]);
    EXPECT_DOUBLE_EQ(gardenpaint::jarDropPose(drop, at(drop.fallTime() + 0.35)).opacity, 0);

    // The size comes from sharing 128 among the characters, held at 19 for short labels. Six
    // characters would get 128 / 6 = 21.3 and are held at 19; seven get 18.3.
    EXPECT_DOUBLE_EQ(gardenpaint::jarLabelFontSize(QStringLiteral("Jan 27")), 19);
    EXPECT_DOUBLE_EQ(gardenpaint::jarLabelFontSize(QStringLiteral("January")), 128.0 / 7);
    EXPECT_EQ(gardenjar::lidColor(QStringLiteral("2027-07")), GardenRGB::hex(0x4F7BFF));
    // A month that cannot be read as a number gets January's lid, so a malformed key still yields
    // a colour.
    EXPECT_EQ(gardenjar::lidColor(QStringLiteral("2027-xx")), gardenjar::lidColor(QStringLiteral("2027-01")));
}

// The board holds the name as the sign's font draws it, whatever its letters, and the robin's perch
// follows the board's right end.
TEST(GardenScenePainting, TheSignsBoardHoldsItsNameAndTheRobinPerchesOnIt)
{
    // A one-pixel image stands in as the paint device, so the font and its metrics are both taken
    // at an image's resolution and not at that of the screen.
    const QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(gardenpaint::displayFont(&picture, 21), &picture);
    QStringList names;
    for (const BerryStage& stage : BerryStage::all())
        names << stage.name;
    // These names stretch the range of letter widths. Ten W's would overflow a board sized by
    // counting characters, and four i's would leave it mostly empty, so both limits below are put
    // to use.
    names << QStringLiteral("Arbusto de bayas") << QStringLiteral("Gran zarzal")
          << QStringLiteral("WWWWWWWWWW") << QStringLiteral("iiii");
    for (const QString& name : names) {
        const double w = gardenpaint::signWidth(name);
        // The tight rectangle measures the drawn letters themselves, without the side spacing that
        // belongs to a font's advance width.
        const double ink = metrics.tightBoundingRect(name).width();
        EXPECT_GE(w, ink + 2 * 12) << qPrintable(name); // at least 12 of board beyond the letters each side
        EXPECT_LE(w, ink + 2 * 20) << qPrintable(name); // and no empty board
    }
    // The sign leans by 4 degrees around 392, 592. In its own frame the perch is 24 in from the
    // right end and 92 up, and the formulas turn that point. For a board 120 wide the offset is
    // 36, -92, and the perch lands at about 421.5, 497.7.
    const double angle = qDegreesToRadians(4.0);
    for (int stage = 0; stage < 8; ++stage) {
        const double w = gardenpaint::signWidth(BerryStage::all()[stage].name);
        const QPointF perch = gardenpaint::signTop(stage);
        EXPECT_NEAR(perch.x(), 392 + (w / 2 - 24) * std::cos(angle) - 92 * std::sin(angle), 1e-9) << stage;
        EXPECT_NEAR(perch.y(), 592 - (w / 2 - 24) * std::sin(angle) - 92 * std::cos(angle), 1e-9) << stage;
    }
}

TEST(GardenScenePainting, SkyFirefliesAndGlow)
{
    for (BerrySeason season : allBerrySeasons()) {
        for (GardenTime time :
            { GardenTime::morning, GardenTime::day, GardenTime::dusk, GardenTime::night }) {
            const GardenPalette palette = GardenPalette::make(season, time);
            // Fireflies need both night and a season other than winter, while the glow motes below
            // depend on the time alone and also appear on winter evenings.
            const bool fireflies = time == GardenTime::night && season != BerrySeason::winter;
            EXPECT_EQ(gardenpaint::fireflyCount(palette), fireflies ? 14 : 0);
            const bool glows = time == GardenTime::dusk || time == GardenTime::night;
            EXPECT_EQ(gardenpaint::glowMoteCount(palette), glows ? 9 : 0);
        }
    }
    // One crossing takes a cloud from -340 to 1540, which is 1880 units in 170 seconds. The end is
    // sampled a millisecond early, where the cloud is only about 0.01 short of it.
    EXPECT_DOUBLE_EQ(gardenpaint::cloudX(0, 170, 0), -340);
    EXPECT_NEAR(gardenpaint::cloudX(169.999, 170, 0), 1540, 0.1);
    // The twinkle must stay within 0.25 and 1: a star dims but does not vanish, and its opacity
    // remains valid for the painter.
    for (double t = 0; t < 20; t += 0.37) {
        const double opacity = gardenpaint::starOpacity(3, 2.1, 1.2, t);
        EXPECT_GE(opacity, 0.25);
        EXPECT_LE(opacity, 1);
    }
    EXPECT_EQ(gardenpaint::groundFlowerColours(GardenPalette::Deco::blossom),
        (QList<quint32> { 0xFFFFFF, 0xFFC6DD, 0xFFE27A }));
    EXPECT_TRUE(gardenpaint::groundFlowerColours(GardenPalette::Deco::snow).isEmpty());
}

TEST(GardenVisitorPainting, PopInAndTheFoxsSleep)
{
    EXPECT_NEAR(gardenpaint::popInScale(0), 0, 1e-12);
    EXPECT_NEAR(gardenpaint::popInScale(1), 1, 0.01);
    EXPECT_GT(gardenpaint::popInScale(0.3), 1); // it overshoots before settling
    VisitorMoment moment;
    // The moment's time and the pokes share one scale in seconds. A poke at 999 is one second old
    // at 1000, recent enough to keep the fox awake in broad daylight.
    moment.time = 1000;
    moment.palette = GardenPalette::make(BerrySeason::summer, GardenTime::day);
    EXPECT_TRUE(gardenpaint::foxSleeps(moment));
    moment.pokes.insert(BerryVisitor::fox, 999);
    EXPECT_FALSE(gardenpaint::foxSleeps(moment));
    // With the poke gone, only the light differs from the first check, so the fox being awake here
    // is due to dusk alone.
    moment.pokes.clear();
    moment.palette = GardenPalette::make(BerrySeason::summer, GardenTime::dusk);
    EXPECT_FALSE(gardenpaint::foxSleeps(moment));
}

// The canvas copies a visitor's ready picture to every frame with the same look: two moments whose parts
// share a look must draw them alike, and each part must stay inside its bounds. Walked through summer
// and winter by day and night, with pokes and a landing.
// A portrait is always in daylight, when the fox sleeps: moving, it breathes out its letters above its
// head; still (time 0), it shows none.
TEST(GardenVisitorPainting, TheSleepingFoxsPortraitShowsItsLettersOnlyWhileItMoves)
{
    // Draws the portrait at twice its size, centred in the image, and counts the pixels with ink
    // in the area of the letters. A count, not a yes or no, lets the caller ask for more than a
    // stray edge pixel.
    auto lettersInk = [](double time) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(200, 150);
        painter.scale(2, 2);
        gardenpaint::visitorPortrait(painter, BerryVisitor::fox, time);
        painter.end();
        // Above the fox's head and right of its ears, where only the letters reach.
        const QRect above = QRectF(200 - 2 * 12, 150 - 2 * 45, 2 * 18, 2 * 19).toRect();
        int ink = 0;
        for (int y = above.top(); y <= above.bottom(); ++y)
            for (int x = above.left(); x <= above.right(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0;
        return ink;
    };
    EXPECT_EQ(lettersInk(0), 0);
    // Half way through the first letter's rise; the second has just faded out.
    EXPECT_GT(lettersInk(3.4 * 300 + 1.7), 20);
}

TEST(GardenVisitorPainting, PartsWithOneLookDrawOnePictureInsideTheirBounds)
{
    GardenModel garden;
    garden.stage = 6;
    garden.progress = 0.5;
    garden.visitors = { BerryVisitor::bees, BerryVisitor::ladybird, BerryVisitor::robin,
        BerryVisitor::hedgehog, BerryVisitor::fox };
    // Draws one piece at twice its size with a margin around its bounds, so that ink beyond the
    // bounds lands in the margin where it can be seen; without it the image edge would clip the
    // evidence away.
    auto drawn = [](const gardenpaint::VisitorPiece& piece, double margin) {
        const QRectF area = piece.bounds.adjusted(-margin, -margin, margin, margin);
        QImage image((area.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        // Pieces draw in scene coordinates. Shifting by the area's corner brings the piece into
        // the small image, and because the scale was set first, the shift is in scene units.
        painter.translate(-area.topLeft());
        piece.draw(painter);
        return image;
    };
    // Looks for ink in the border strip. The margin here is in pixels, so the 8 units given to
    // drawn() at double scale become 16.
    auto inkOutside = [](const QImage& image, int margin) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((x < margin || y < margin || x >= image.width() - margin || y >= image.height() - margin)
                    && qAlpha(image.pixel(x, y)) != 0)
                    return true;
        return false;
    };
    for (const BerrySeason season : { BerrySeason::summer, BerrySeason::winter }) {
        for (const GardenTime time : { GardenTime::day, GardenTime::night }) {
            // Starts empty for each season and time, so pictures are compared only under the same
            // palette.
            QHash<QByteArray, QImage> seen;
            VisitorMoment moment;
            moment.palette = GardenPalette::make(season, time);
            // A start this large checks that poses survive big time values. A double near 800
            // million still resolves about a ten-millionth of a second, but a float would lose
            // whole seconds.
            const double start = 800'000'000;
            // The pokes and the landing fall inside the 20 seconds walked below, so frames come
            // before, during and after each reaction. At first they still lie in the future.
            moment.pokes = { { BerryVisitor::fox, start + 3 }, { BerryVisitor::robin, start + 5 },
                { BerryVisitor::hedgehog, start + 7 } };
            moment.landedAt = start + 9;
            for (double t = start; t < start + 20; t += 1.0 / 15) {
                moment.time = t;
                const QList<gardenpaint::VisitorPiece> pieces
                    = gardenpaint::visitorPieces(garden.visitors, garden, moment);
                for (const gardenpaint::VisitorPiece& piece : pieces) {
                    // A piece with no look has nothing to be matched by, so it is left out of both
                    // the bounds check and the comparison.
                    if (piece.look.isEmpty())
                        continue;
                    const QImage image = drawn(piece, 8);
                    EXPECT_FALSE(inkOutside(image, 16)) << piece.look.constData();
                    const auto known = seen.constFind(piece.look);
                    // The first picture with a look becomes the reference, and later ones must
                    // equal it pixel for pixel. A look that leaves out something visible, such as
                    // a blink, fails here.
                    if (known == seen.constEnd())
                        seen.insert(piece.look, image);
                    else
                        EXPECT_TRUE(*known == image) << piece.look.constData() << " at " << t - start;
                }
            }
            // The lower limit guards the other way: if nearly all pieces came without a look, the
            // loop would compare almost nothing and still pass.
            EXPECT_GT(seen.size(), 10);
            EXPECT_LT(seen.size(), 300); // poses repeat: few pictures for 300 frames
        }
    }
}

TEST(GardenEffectsPainting, BurstWateringAndFloatingTextTiming)
{
    BerryBurst burst;
    burst.id = QUuid::createUuid();
    burst.at = { 500, 400 };
    burst.colors = { GardenRGB::hex(0x66C05C) };
    // A burst lives from 0 up to but not including 0.9 seconds. Outside that span the list is
    // empty, also for negative times, so a burst that has yet to start draws nothing.
    EXPECT_EQ(gardenpaint::burstParticles(burst, 0).size(), 8);
    EXPECT_EQ(gardenpaint::burstParticles(burst, 0.899).size(), 8);
    EXPECT_TRUE(gardenpaint::burstParticles(burst, 0.9).isEmpty());
    EXPECT_TRUE(gardenpaint::burstParticles(burst, -0.01).isEmpty());
    burst.sparkle = true;
    EXPECT_EQ(gardenpaint::burstParticles(burst, 0.2).size(), 10);
    // The twin differs from the burst only in its id, and there only after the first two bytes. An
    // equal first particle shows that its scatter is drawn from those bytes, so one burst looks
    // the same in each frame.
    BerryBurst twin = burst;
    QByteArray bytes = QUuid::createUuid().toRfc4122();
    bytes[0] = burst.id.toRfc4122()[0];
    bytes[1] = burst.id.toRfc4122()[1];
    twin.id = QUuid::fromRfc4122(bytes);
    EXPECT_EQ(gardenpaint::burstParticles(twin, 0.3).first().at,
        gardenpaint::burstParticles(burst, 0.3).first().at);
    // With no colours to choose from there are no particles, even in the middle of the burst's
    // life.
    burst.colors.clear();
    EXPECT_TRUE(gardenpaint::burstParticles(burst, 0.2).isEmpty());

    EXPECT_TRUE(gardenpaint::wateringDrops(0.25).isEmpty());
    EXPECT_EQ(gardenpaint::wateringDrops(0.26).size(), 1);
    EXPECT_TRUE(gardenpaint::wateringDrops(30).isEmpty()); // all fallen to the ground

    GardenEffect weight;
    weight.kind = GardenEffect::Kind::weight;
    // The label swells to 1.25 times its size, is back to normal by 0.3 seconds and is still
    // opaque at 0.7. Outside its life there is no pose at all, so callers must test the optional
    // before using it.
    EXPECT_NEAR(gardenpaint::effectPose(weight, 0.138)->scale, 1.25, 1e-9);
    EXPECT_NEAR(gardenpaint::effectPose(weight, 0.299)->scale, 1, 1e-9);
    EXPECT_DOUBLE_EQ(gardenpaint::effectPose(weight, 0.7)->opacity, 1);
    EXPECT_FALSE(gardenpaint::effectPose(weight, 1.15).has_value());
    EXPECT_FALSE(gardenpaint::effectPose(weight, -0.1).has_value());
    EXPECT_DOUBLE_EQ(gardenpaint::basketWidth(QStringLiteral("ab")), 51.4);
}

// Every half step of zoom makes a new picture of a flying berry: a window dragged through many sizes
// must not grow them without end, and a berry whose picture is not kept is still drawn.
TEST(GardenEffectsPainting, FlyingBerryPicturesStayBoundedAcrossZoomsAndStillDraw)
{
    BerryFlight flight;
    flight.berry = makeBerry(QStringLiteral("blackberry"), 6, 0, utc(2027, 1, 10));
    flight.from = { 560, 400 };
    // The image is centred on where the berry is at 0.2 seconds. A scene point p lands at 32 +
    // zoom * (p - at), so the berry stays in the middle at each zoom.
    const QPointF at = flight.position(0.2);
    for (double zoom = 1; zoom <= 10; zoom += 0.5) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(32, 32);
        painter.scale(zoom, zoom);
        painter.translate(-at);
        gardenpaint::drawFlyingBerry(painter, flight, 0.2, 1);
        painter.end();
        EXPECT_GT(qAlpha(image.pixel(32, 32)), 200) << zoom;
        // The limit is checked after each draw, not just at the end, so the store may not
        // overshoot and shrink later. The opacity check above it covers berries drawn when the
        // store has no room.
        EXPECT_LE(gardenpaint::flyingBerrySpriteKilobytes(), gardenpaint::flyingBerrySpriteLimitKilobytes)
            << zoom;
    }
}

// Each effect's bounds hold every pixel it paints, whatever the zoom, so repainting only its bounds
// leaves no trace of it behind.
TEST(GardenEffectsPainting, BoundsHoldEveryPixelAnEffectPaints)
{
    const QDateTime start = utc(2027, 1, 10);
    BerryBurst leaves { QUuid::createUuid(), { 500, 400 }, start, { GardenRGB::hex(0x66C05C) }, false };
    BerryBurst sparkles = leaves;
    sparkles.sparkle = true;
    sparkles.colors = { GardenRGB::white(), GardenRGB::hex(0xFFE27A) };
    BerryFlight big { QUuid::createUuid(), makeBerry(QStringLiteral("blackberry"), 6, 0, start), { 700, 380 },
        start };
    BerryFlight rare = big;
    rare.berry = makeBerry(QStringLiteral("golden"), 1, 0, start);
    auto effect = [&](GardenEffect::Kind kind, const QString& text) {
        return GardenEffect { QUuid::createUuid(), kind, text, GardenRGB::hex(0xC0392B), { 226, 306 },
            start };
    };
    const GardenEffect weight = effect(GardenEffect::Kind::weight, QStringLiteral("+120 g"));
    const GardenEffect basket = effect(GardenEffect::Kind::basket, QStringLiteral("12 berries · 140 g"));
    const GardenEffect note = effect(GardenEffect::Kind::note, {});

    // Pairs a painting call with the bounds call that must cover it. Hiding both behind functions
    // of the same date lets one loop handle bursts, flights, labels and watering alike.
    struct Case
    {
        const char* name;
        double seconds;
        std::function<void(QPainter&, const QDateTime&)> draw;
        std::function<QList<QRectF>(const QDateTime&)> bounds;
    };
    auto burstCase = [](const char* name, const BerryBurst& burst, double seconds) {
        return Case { name, seconds,
            [burst](QPainter& p, const QDateTime& at) { gardenpaint::drawBurst(p, burst, at); },
            [burst](const QDateTime& at) { return gardenpaint::burstBounds(burst, at); } };
    };
    auto flightCase = [](const char* name, const BerryFlight& flight, double seconds) {
        return Case { name, seconds,
            [flight](QPainter& p, const QDateTime& at) { gardenpaint::drawFlight(p, flight, at); },
            [flight](const QDateTime& at) { return gardenpaint::flightBounds(flight, at); } };
    };
    // A label has a single rectangle where the other effects return several, so it is wrapped in a
    // list to fit the loop.
    auto effectCase = [](const char* name, const GardenEffect& e, double seconds) {
        return Case { name, seconds,
            [e](QPainter& p, const QDateTime& at) { gardenpaint::drawEffect(p, e, at); },
            [e](const QDateTime& at) { return QList<QRectF> { gardenpaint::effectBounds(e, at) }; } };
    };
    // Watering is timed in seconds since it began, not by date, so the date is turned back into
    // seconds for both calls.
    auto waterCase = [&](const char* name, double seconds) {
        return Case { name, seconds,
            [start](QPainter& p, const QDateTime& at) {
                gardenpaint::drawWatering(p, start.msecsTo(at) / 1000.0);
            },
            [start](
                const QDateTime& at) { return gardenpaint::wateringBounds(start.msecsTo(at) / 1000.0); } };
    };
    // The moments are chosen where the shape is at an extreme: the swollen label near 0.14, a
    // flight trailing its ghosts, and one 0.02 seconds before it arrives.
    const Case cases[] = {
        burstCase("leaves, early", leaves, 0.05),
        burstCase("leaves, late", leaves, 0.8),
        burstCase("sparkles", sparkles, 0.3),
        waterCase("watering, first drops", 0.4),
        waterCase("watering, falling", 1.1),
        flightCase("flight, lifting", big, 0.05),
        flightCase("flight, with ghosts", big, 0.3),
        flightCase("flight, arriving", big, big.duration() - 0.02),
        flightCase("rare flight", rare, 0.3),
        effectCase("weight, growing", weight, 0.14),
        effectCase("weight, risen", weight, 0.8),
        effectCase("basket", basket, 0.1),
        effectCase("note", note, 0.3),
    };
    for (const Case& c : cases) {
        // At 1.7 the edges of the bounds fall between pixels, which tests the rounding that a
        // whole zoom would hide.
        for (const double zoom : { 1.0, 1.7 }) {
            const QDateTime at = start.addMSecs(qRound64(c.seconds * 1000));
            const QList<QRectF> bounds = c.bounds(at);
            // Empty bounds must stop the test here, since the area and the image built from them
            // below would mean nothing.
            ASSERT_FALSE(bounds.isEmpty()) << c.name;
            QRectF all;
            for (const QRectF& b : bounds)
                all |= b;
            // Room around the bounds to catch what falls outside them.
            const QRectF area = all.adjusted(-40, -40, 40, 40);
            QImage image((area.size() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(zoom, zoom);
            painter.translate(-area.topLeft());
            c.draw(painter, at);
            painter.end();
            // Maps the bounds into the image as the painter does, rounds them outward and adds one
            // pixel for soft edges. A region keeps the rectangles separate, so ink in a gap
            // between two of them counts as outside; their common box would hide it.
            QRegion allowed;
            for (const QRectF& b : bounds)
                allowed |= QRectF((b.topLeft() - area.topLeft()) * zoom, b.size() * zoom)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
            int drawn = 0;
            int outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) {
                        ++drawn;
                        outside += allowed.contains(QPoint(x, y)) ? 0 : 1;
                    }
            // An effect that painted nothing would have no pixels outside its bounds either, so
            // some ink is required first.
            EXPECT_GT(drawn, 0) << c.name << " at " << zoom;
            EXPECT_EQ(outside, 0) << c.name << " at " << zoom;
        }
    }
    // Nothing is bounded once an effect is over.
    EXPECT_TRUE(gardenpaint::burstBounds(leaves, start.addSecs(1)).isEmpty());
    EXPECT_TRUE(gardenpaint::flightBounds(big, start.addSecs(10)).isEmpty());
    EXPECT_TRUE(gardenpaint::effectBounds(weight, start.addSecs(2)).isEmpty());
    EXPECT_TRUE(gardenpaint::wateringBounds(30).isEmpty());
}

} // namespace
} // namespace tarnwick

namespace tarnwick {
namespace {

// A blurred disc is a real blur: full in the middle, fading past its edge, symmetric, and drawn at the
// opacity asked for, whether or not its picture was made before.
TEST(GardenBlur, ABlurredDiscFadesPastItsEdgeAndTakesItsOpacity)
{
    // Reads the alpha from the disc's centre to the right edge of the image. Entry i belongs to a
    // pixel whose centre is i + 0.5 across from the middle, so entry 12 lies 2.5 past the edge of
    // the disc.
    auto alphaAlongRow = [](double opacity) {
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        gardenpaint::blurredDisc(painter, { 40, 40 }, 10, 4, QColor(255, 227, 122), opacity);
        painter.end();
        QList<int> alpha;
        for (int x = 40; x < 80; ++x)
            alpha.append(qAlpha(image.pixel(x, 40)));
        EXPECT_EQ(qAlpha(image.pixel(29, 40)), qAlpha(image.pixel(50, 40))); // pixel centres 10.5 away
        return alpha;
    };
    const QList<int> full = alphaAlongRow(1);
    EXPECT_GE(full[0], 250);
    EXPECT_GT(full[12], 10); // past the disc's edge at 10, the blur still shows
    EXPECT_LT(full[8], 250); // and inside it the edge is soft
    EXPECT_EQ(full[30], 0);
    // Going outward the alpha may stay level but not rise, which rules out rings or a hard step in
    // the blur.
    for (int i = 1; i < full.size(); ++i)
        EXPECT_LE(full[i], full[i - 1]) << i;
    // The same disc is asked for again at another opacity. If the first opacity were baked into a
    // kept picture, this row would come out as strong as the first.
    const QList<int> faint = alphaAlongRow(0.3);
    EXPECT_NEAR(faint[0], 0.3 * full[0], 2);
}

TEST(GardenBlur, BlurringSpreadsAPointEvenlyAndKeepsItsWeight)
{
    QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(20, 20, qRgba(255, 255, 255, 255));
    // The block fills 16 to 23 both ways, leaving at least 16 clear pixels on each side. A blur of
    // 3 fades out before the image edge, so the edge does not swallow any weight.
    for (int i = 0; i < 8; ++i) // a bright block, so rounding does not eat it
        for (int j = 0; j < 8; ++j)
            image.setPixel(16 + i, 16 + j, qRgba(255, 255, 255, 255));
    gardenpaint::blurImage(image, 3);
    long total = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            total += qAlpha(image.pixel(x, y));
    // The 64 opaque pixels hold 64 * 255 = 16320 of alpha in total. Blurring only spreads it, so
    // the sum must stay the same apart from rounding, for which a tenth is allowed.
    EXPECT_NEAR(total, 64 * 255, 64 * 255 * 0.1);
    EXPECT_GT(qAlpha(image.pixel(10, 19)), 0);
    // The block is symmetric about the diagonal, so mirrored pixels must match exactly. A blur
    // that treated rows and columns differently would fail here.
    EXPECT_EQ(qAlpha(image.pixel(12, 19)), qAlpha(image.pixel(19, 12)));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

// The tint is a factor for each channel, applied to a finished picture; day is 1, 1, 1 and changes
// nothing.
TEST(GardenGardener, TheLightTintsItsColoursButNotItsShape)
{
    struct Case
    {
        GardenTime time;
        double r, g, b;
    };
    const Case cases[] = { { GardenTime::morning, 1, 0.97, 0.92 }, { GardenTime::day, 1, 1, 1 },
        { GardenTime::dusk, 0.95, 0.82, 0.90 }, { GardenTime::night, 0.55, 0.60, 0.82 } };
    for (const Case& c : cases) {
        const QColor tint = gardenpaint::gardenerTint(c.time);
        EXPECT_NEAR(tint.redF(), c.r, 0.003);
        EXPECT_NEAR(tint.greenF(), c.g, 0.003);
        EXPECT_NEAR(tint.blueF(), c.b, 0.003);

        QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
        image.setPixel(0, 0, qRgba(200, 200, 200, 255));
        // In this format the colour channels are stored already multiplied by alpha and may not
        // exceed it: 100 fits under 128. Scaling them by factors of at most 1 keeps that true, so
        // alpha can be left alone.
        image.setPixel(1, 0, qRgba(100, 100, 100, 128)); // half-transparent, premultiplied
        gardenpaint::multiplyImage(image, tint);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
        // At night the opaque pixel's red goes from 200 to 200 * 0.55 = 110 and its blue to 164.
        // The margin of 1.5 covers rounding to whole steps.
        EXPECT_NEAR(qRed(image.pixel(0, 0)), 200 * c.r, 1.5);
        EXPECT_NEAR(qBlue(image.pixel(0, 0)), 200 * c.b, 1.5);
        EXPECT_EQ(qAlpha(image.pixel(1, 0)), 128);
    }
}

TEST(GardenGardener, TheGardenerAndItsCanFillTheirFrameAndLeaveTheRestClear)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both are drawn with no transform, so their frame starts at the image's corner and the sample
    // points below are frame coordinates. Moving the figure's shapes means moving these points as
    // well.
    gardenpaint::gardener(painter);
    gardenpaint::gardenerCan(painter);
    painter.end();
    EXPECT_EQ(qAlpha(image.pixel(104, 130)), 255); // the belly
    EXPECT_EQ(qAlpha(image.pixel(56, 130)), 255); // the can
    EXPECT_EQ(qAlpha(image.pixel(190, 190)), 0); // outside the frame
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0); // the frame's empty corner
}

} // namespace
} // namespace tarnwick
