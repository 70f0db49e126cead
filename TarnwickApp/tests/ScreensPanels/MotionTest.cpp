/*
 * Checks the motion functions and scene painters in two ways: their numbers at chosen times
 * against closed formulas, and their pictures against a reference picture of the same size. Time
 * is passed in as a plain number, so a test picks its moment directly and waits for nothing. The
 * numeric tests pin the start, the end and a midpoint of each curve, because the painters build on
 * these values. The picture tests let a few levels of a channel differ for rounding and
 * antialiasing, and several add a check that something was really drawn or moved, so that two
 * blank pictures cannot pass. In the knock scene, t counts from the latest hit and s from when the
 * panel appeared.
 */
#include "TarnwickApp/Screens/Panels/Motion.h"

#include "TarnwickApp/Screens/Panels/KnockScene.h"
#include "TarnwickApp/Screens/Panels/LockOnScene.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickApp/Screens/Panels/UnlockScene.h"
#include "TarnwickDesign/Components/PobbiRig.h"
#include "TestSupport/ImageDifference.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace tarnwick::test {
namespace {

constexpr double pi = std::numbers::pi;

TEST(Motion, SplitMix64GivesThePublishedSequence)
{
    // The generator is checked by exact integers, because sparks and confetti take their layout
    // from a seed: one changed bit here would move the pieces.
    SplitMix64 random(1234567);
    for (quint64 expected : { 6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
             4593380528125082431ULL, 16408922859458223821ULL })
        EXPECT_EQ(random.next(), expected);
    // Seed zero must still give a useful number: the state is stepped before it is mixed, so the
    // first output is not zero.
    SplitMix64 zero(0);
    EXPECT_EQ(zero.next(), 16294208416658607535ULL);
}

TEST(Motion, SparksDrawOnlyInsideTheirWindowAndFollowTheSeed)
{
    // Both ends of the window are shut: progress 0 and 1 give no lines, just like values outside
    // the range, so a caller may pass a progress it has not clamped.
    for (double p : { 0.0, 1.0, -0.2, 1.5 })
        EXPECT_TRUE(motion::sparkBurst(p, 26, 31, 100, 3, { 200, 200 }).lines.isEmpty()) << p;
    // Zero sparks in the middle of the window must give an empty list too.
    EXPECT_TRUE(motion::sparkBurst(0.5, 0, 31, 100, 3, { 200, 200 }).lines.isEmpty());

    // Halfway through, the opacity is 0.5 and the width 0.7 of the 3 asked for, so 2.1.
    const motion::SparkFrame frame = motion::sparkBurst(0.5, 26, 31, 100, 3, { 200, 200 });
    ASSERT_EQ(frame.lines.size(), 26);
    EXPECT_DOUBLE_EQ(frame.opacity, 0.5);
    EXPECT_DOUBLE_EQ(frame.lineWidth, 0.7 * 3);
    // The first spark from the first three unit draws after the discarded one.
    const double u1 = 0.7376230445840947, u2 = 0.5048502777109178, u3 = 0.5405687108651737;
    // Spark 0 points near angle 0, with a jitter of up to 0.18 radians either way. Here 0.36 *
    // 0.7376 - 0.18 is about 0.0855.
    const double angle = 0.36 * u1 - 0.18;
    // 0.875 is 1 - 0.5³, a cubic ease-out at the halfway point. The outer end reaches (0.55 + 0.45
    // * 0.5049) * 0.875, about 0.680 of the radius.
    const double outer = (0.55 + 0.45 * u2) * 0.875;
    // The tail trails the tip by (0.12 + 0.1 * 0.5406) * 0.5, about 0.087, so the inner end lies
    // at about 0.593 of the radius.
    const double inner = outer - (0.12 + 0.1 * u3) * 0.5;
    const QPointF direction(std::cos(angle), std::sin(angle));
    // The burst starts from the middle of the 200 by 200 area.
    const QPointF centre(100, 100);
    // The start comes out at x = 100 + 59.3 * cos(0.0855), about 159.08.
    EXPECT_NEAR(frame.lines[0].from.x(), (centre + 100 * inner * direction).x(), 1e-9);
    // The extra 7.5 is a downward shift, as y grows downward in Qt. The tip ends at about 100 +
    // 5.81 + 7.5 = 113.31.
    EXPECT_NEAR(frame.lines[0].to.y(), (centre + 100 * outer * direction).y() + 7.5, 1e-9);

    // The same seed must repeat the burst exactly, since each frame computes it afresh and the
    // sparks would otherwise jump about. The next seed must move each spark's tip.
    const motion::SparkFrame again = motion::sparkBurst(0.5, 26, 31, 100, 3, { 200, 200 });
    const motion::SparkFrame other = motion::sparkBurst(0.5, 26, 32, 100, 3, { 200, 200 });
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(again.lines[i].to, frame.lines[i].to);
        EXPECT_NE(other.lines[i].to, frame.lines[i].to);
    }
}

TEST(Motion, ShockwaveRingEasesOutAndThins)
{
    // At the very start radius and opacity are both zero, so the ring grows out of nothing.
    const motion::ShockwaveState start = motion::shockwave(0, 200, 12);
    EXPECT_EQ(start.radius, 0);
    EXPECT_EQ(start.opacity, 0);
    const motion::ShockwaveState half = motion::shockwave(0.5, 200, 12);
    // An exponential ease-out: 1 - 2^(-10 * 0.5) = 0.96875, so the ring has covered 193.75 of its
    // 200 points at half time.
    EXPECT_NEAR(half.radius / 200, 1 - std::pow(2.0, -5), 1e-12);
    EXPECT_DOUBLE_EQ(half.lineWidth, 6);
    // The opacity falls as (1 - p)^1.4, which is about 0.379 here, faster than the width, which
    // falls in a straight line from 12 to 6.
    EXPECT_NEAR(half.opacity, std::pow(0.5, 1.4), 1e-12);
    // The end is compared exactly: the bare exponential would stop at 1 - 2^-10 of the way, about
    // 199.8, so progress 1 has to give the full radius itself.
    EXPECT_EQ(motion::shockwave(1, 200, 12).radius, 200);
    EXPECT_EQ(motion::shockwave(1, 200, 12).opacity, 0);
    // The straight line would give 12 * 0.01 = 0.12 here, and the lower limit lifts it to 0.5.
    EXPECT_EQ(motion::shockwave(0.99, 200, 12).lineWidth, 0.5) << "never thinner than half a point";
}

// A ring drawn into a premultiplied picture goes straight into its pixels. Each pixel takes the share of it
// that lies in the ring (counted here on a fine grid of points), faded by the ring and the painter, over what
// was there; the clip keeps the rest as it was. The scene's scale and the picture's ratio place it.
TEST(Motion, ARingCoversEachPixelByItsShareOfTheRing)
{
    struct Case
    {
        // Device pixels per point of the picture. It multiplies with the scale: 1.25 and 1.1
        // together make 1.375 pixels for each unit the ring is given in.
        double ratio;
        double scale;
        // The painter's own opacity, which must multiply with the ring's.
        double opacity;
        QRect clip; // in points; empty: none
        double progress;
        QPointF centre;
    };
    // The cases vary one or more of ratio, scale, opacity and clip, and put centres off the pixel
    // grid. In the first, progress 0.3 gives radius 175 and width 4.2, so the ring fills the band
    // from 172.9 to 177.1 pixels around its centre.
    const Case cases[] = {
        { 1, 1, 1, {}, 0.3, { 130, 194.2 } }, { 2, 1, 1, {}, 0.05, { 130, 194.2 } },
        { 1, 0.75, 0.6, {}, 0.6, { 100.3, 80.7 } },
        { 1.25, 1.1, 1, { 40, 30, 200, 150 }, 0.2, { 130, 194.2 } },
        { 1, 1, 1, {}, 0.92, { 20, 20 } }, // half a point wide, mostly outside
    };
    // Half transparent, so the blend has to be right in the alpha channel as well as in the
    // colours.
    const QColor background(40, 60, 90, 128);
    const QColor colour(255, 214, 90);
    for (const Case& c : cases) {
        const QSize pixels = (QSizeF(400, 300) * c.ratio).toSize();
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(c.ratio);
        drawn.fill(background);
        {
            // The painter lives in its own block, so that it has finished with the picture before
            // the pixels are read.
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            // The clip is set before the scale, so it is in unscaled points. That is why its pixel
            // rectangle below uses the ratio alone.
            if (!c.clip.isEmpty())
                painter.setClipRect(c.clip);
            painter.scale(c.scale, c.scale);
            painter.setOpacity(c.opacity);
            motion::paintShockwaveRing(painter, c.centre, c.progress, 200, colour, 6);
        }
        const motion::ShockwaveState ring = motion::shockwave(c.progress, 200, 6);
        const double toPixels = c.ratio * c.scale;
        // There is no translation, so a plain product takes the centre to pixels.
        const QPointF centre = c.centre * toPixels;
        const double inner = (ring.radius - ring.lineWidth / 2) * toPixels;
        const double outer = (ring.radius + ring.lineWidth / 2) * toPixels;
        // For the clipped case the rectangle (40, 30, 200, 150) at ratio 1.25 becomes (50, 38,
        // 250, 188), with the halves rounded up.
        const QRect inside = c.clip.isEmpty() ? QRect(QPoint(), pixels)
                                              : QRect((QPointF(c.clip.topLeft()) * c.ratio).toPoint(),
                                                  (QSizeF(c.clip.size()) * c.ratio).toSize());
        const double alpha = ring.opacity * c.opacity;
        int largest = 0;
        int touched = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                // Measured from the middle of the pixel, hence the added 0.5.
                const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                double share = 0;
                // No point of a pixel is more than about 0.71 from its middle, so a margin of 1
                // skips the fine count just for pixels that the ring cannot touch.
                if (inside.contains(x, y) && d > inner - 1 && d < outer + 1) {
                    // 16 by 16 points give the share in steps of 1/256, about one level of an
                    // 8-bit channel.
                    constexpr int grid = 16;
                    int in = 0;
                    for (int i = 0; i < grid; ++i) {
                        for (int j = 0; j < grid; ++j) {
                            const double e = std::hypot(
                                x + (i + 0.5) / grid - centre.x(), y + (j + 0.5) / grid - centre.y());
                            in += e >= inner && e <= outer ? 1 : 0;
                        }
                    }
                    share = double(in) / (grid * grid);
                }
                const double a = alpha * share;
                touched += a > 0 ? 1 : 0;
                // Source-over on premultiplied values: the ring's colour times a, plus the
                // background's premultiplied colour times 1 - a. With a = 0.5 red is 127.5 +
                // 10.04, so 138, and alpha is 127.5 + 64 = 191.5, so 192. With a = 0 the
                // background stays at red 20 and alpha 128.
                const QRgb expected = qRgba(
                    int(std::lround(colour.red() * a + background.red() * background.alphaF() * (1 - a))),
                    int(std::lround(colour.green() * a + background.green() * background.alphaF() * (1 - a))),
                    int(std::lround(colour.blue() * a + background.blue() * background.alphaF() * (1 - a))),
                    int(std::lround(255 * a + background.alpha() * (1 - a))));
                // Reads the stored word as it is, premultiplied like the expected value, so no
                // conversion adds rounding of its own.
                const QRgb got = reinterpret_cast<const QRgb*>(drawn.constScanLine(y))[x];
                largest = std::max(
                    { largest, std::abs(qAlpha(got) - qAlpha(expected)), std::abs(qRed(got) - qRed(expected)),
                        std::abs(qGreen(got) - qGreen(expected)), std::abs(qBlue(got) - qBlue(expected)) });
            }
        }
        // Guards against an empty comparison: a ring that missed the picture would match the plain
        // background.
        EXPECT_GT(touched, 100) << c.progress;
        EXPECT_LE(largest, 6) << c.ratio << " " << c.scale << " " << c.progress;
    }
}

TEST(Motion, HexFieldRipplesSpreadAndFade)
{
    // With no ripples a cell shows just the base intensity.
    EXPECT_DOUBLE_EQ(motion::hexIntensity({ 50, 50 }, 0.035, {}, 900, 40), 0.035);
    const QList<motion::Ripple> fresh { { { 0, 0 }, 0 } };
    // At age 0 the ring still has radius 0, so the point it starts from gets the full lift of
    // 0.75.
    EXPECT_DOUBLE_EQ(motion::hexIntensity({ 0, 0 }, 0, fresh, 900, 40), 0.75);
    // One ring width, 40 points, from the crest the lift has dropped to 1/e of its height, about
    // 0.276.
    EXPECT_NEAR(motion::hexIntensity({ 40, 0 }, 0, fresh, 900, 40), 0.75 * std::exp(-1.0), 1e-12);
    // Half a second later the ring has moved 450 points out.
    const QList<motion::Ripple> later { { { 0, 0 }, 0.5 } };
    // The crest sits at 900 * 0.5 = 450 points and fades in a straight line over 1.6 s: 0.75 *
    // 0.6875 = 0.515625.
    EXPECT_NEAR(motion::hexIntensity({ 450, 0 }, 0, later, 900, 40), 0.75 * (1 - 0.5 / 1.6), 1e-12);
    // Exactly zero at the end of its life, so an old ripple can be left in the list without
    // effect.
    EXPECT_EQ(motion::hexIntensity({ 0, 0 }, 0, { { { 0, 0 }, 1.6 } }, 900, 40), 0);
    // A negative age is a ripple that has not started. Staggered ripples are passed in this way,
    // so it must add nothing.
    EXPECT_EQ(motion::hexIntensity({ 0, 0 }, 0, { { { 0, 0 }, -0.1 } }, 900, 40), 0);
}

// The knock card keeps its field at rest as a picture and strokes only the lifted cells over it: the two
// layers must add up to the field drawn in one pass.
TEST(Motion, RipplesOverARestingFieldLookLikeTheWholeField)
{
    const QSize size(300, 200);
    const QColor colour = MotionPalette::sky();
    // At 900 points a second the two rings have radius 135 and 18, so both cross the 300 by 200
    // picture.
    const QList<motion::Ripple> ripples { { { 0, 100 }, 0.15 }, { { 0, 100 }, 0.02 } };
    const auto drawn = [&](auto paint) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
        return image;
    };
    for (const double base : { 0.0, 0.05, 0.12 }) {
        SCOPED_TRACE(base);
        const QImage whole
            = drawn([&](QPainter& p) { motion::paintHexField(p, size, 15, base, colour, ripples, 900, 40); });
        // Both layers get the same base, because the ripple pass has to know what already lies
        // beneath it to end at the same total.
        const QImage layered = drawn([&](QPainter& p) {
            motion::paintHexField(p, size, 15, base, colour, {}, 900, 40);
            motion::paintHexRipples(p, size, 15, base, colour, ripples, 900, 40);
        });
        int off = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = whole.pixel(x, y), b = layered.pixel(x, y);
                const int d = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)) });
                // A pixel counts as off when a colour channel differs by more than 8 levels. At
                // most 599 of the 60000 pixels may do so.
                off += d > 8 ? 1 : 0;
            }
        }
        // Only antialiased edges where a fill meets an outline may differ.
        EXPECT_LT(off, size.width() * size.height() / 100);
    }
}

TEST(Motion, StampSlamsDownAndSharpens)
{
    // The stamp starts nearly twice its size and wholly transparent.
    const motion::StampState start = motion::stampState(0);
    EXPECT_EQ(start.scale, 1.8);
    EXPECT_EQ(start.opacity, 0);
    // It lands at 0.32 s, and the later age shows that it then holds still.
    for (double age : { 0.32, 1.0 }) {
        const motion::StampState landed = motion::stampState(age);
        EXPECT_NEAR(landed.scale, 1.0, 1e-12);
        EXPECT_EQ(landed.opacity, 1.0);
        EXPECT_EQ(landed.blur, 0.0);
    }
    // Early in the fall the stamp is blurred, and the blur is gone on landing.
    EXPECT_GT(motion::stampState(0.05).blur, 0.0);
}

TEST(Motion, ConfettiPiecesAlternateShapesAndCycleColours)
{
    // Age 0 and the full life of 1.9 s both give no pieces, so the burst is empty at either end.
    EXPECT_TRUE(motion::confettiBurst(0, 90, 5, { 0.5, 0.4 }, 600, 1.9, { 800, 600 }).pieces.isEmpty());
    EXPECT_TRUE(motion::confettiBurst(1.9, 90, 5, { 0.5, 0.4 }, 600, 1.9, { 800, 600 }).pieces.isEmpty());
    const motion::ConfettiFrame frame
        = motion::confettiBurst(0.5, 90, 5, { 0.5, 0.4 }, 600, 1.9, { 800, 600 });
    ASSERT_EQ(frame.pieces.size(), 90);
    // 0.5 s is about 26 % of the 1.9 s life, ahead of the fade, which starts at 60 %. At 80 %,
    // 1.52 s, half of the fade is done and the opacity is 0.5.
    EXPECT_EQ(frame.opacity, 1.0);
    // Each third piece is an ellipse. The colour index is compared modulo 6, so it may itself run
    // past the palette: piece 7 is no ellipse and has colour 1.
    for (int i = 0; i < 90; ++i) {
        EXPECT_EQ(frame.pieces[i].ellipse, i % 3 == 0);
        EXPECT_EQ(frame.pieces[i].colourIndex % 6, i % 6);
    }
    // Fading over the last 40 % of its life.
    EXPECT_NEAR(
        motion::confettiBurst(0.8 * 1.9, 90, 5, { 0.5, 0.4 }, 600, 1.9, { 800, 600 }).opacity, 0.5, 1e-9);
    // A second call with the same seed puts piece 7 in exactly the same place, so frames need no
    // stored state.
    EXPECT_EQ(motion::confettiBurst(0.5, 90, 5, { 0.5, 0.4 }, 600, 1.9, { 800, 600 }).pieces[7].position,
        frame.pieces[7].position);
}

TEST(Motion, FlashAndPulse)
{
    // Nothing shows ahead of the impact, then the flash jumps straight to its peak of 0.85 without
    // a rise.
    EXPECT_EQ(motion::impactFlashAlpha(-0.1), 0);
    EXPECT_DOUBLE_EQ(motion::impactFlashAlpha(0), 0.85);
    // One breath lasts 1.8 s: full at 0, 1.8 and 3.6, and down to 0.3 halfway, at 0.9 and 2.7.
    for (double t : { 0.0, 1.8, 3.6 })
        EXPECT_NEAR(motion::livePulseOpacity(t, false), 1.0, 1e-12);
    EXPECT_NEAR(motion::livePulseOpacity(0.9, false), 0.3, 1e-12);
    EXPECT_NEAR(motion::livePulseOpacity(2.7, false), 0.3, 1e-12);
    // With the second argument true the pulse holds at full opacity, here at a time when it would
    // otherwise be at its lowest.
    EXPECT_EQ(motion::livePulseOpacity(0.9, true), 1.0);
}

TEST(KnockScene, AFirstKnockPopsInFromNothing)
{
    const KnockSceneValues start = KnockSceneValues::at(1, 0, 0);
    EXPECT_TRUE(start.firstHit);
    EXPECT_NEAR(start.pop, 0, 1e-12);
    EXPECT_EQ(start.intensity, 0);
    // A negative age means that the texts still wait: 0.1 s on this first knock and 0.12 s on the
    // later one below.
    EXPECT_DOUBLE_EQ(start.textAge, -0.1);
    EXPECT_NEAR(KnockSceneValues::at(1, 0.3, 0.3).pop, 1, 1e-12);
    EXPECT_GT(KnockSceneValues::at(1, 0.2, 0.2).pop, 1) << "it overshoots before settling";

    // A later knock finds the card already up, so its pop starts at 1 and the card does not vanish
    // and grow again.
    const KnockSceneValues second = KnockSceneValues::at(2, 0, 1);
    EXPECT_FALSE(second.firstHit);
    EXPECT_EQ(second.pop, 1);
    EXPECT_DOUBLE_EQ(second.textAge, -0.12);
}

TEST(KnockScene, IntensityAndColoursGrowWithTheKnocks)
{
    // The colours switch between the fifth and the sixth knock, the accent from butter and the
    // field from sky, both to amber.
    EXPECT_EQ(KnockSceneValues::at(5, 0.2, 1).accent, MotionPalette::butter());
    EXPECT_EQ(KnockSceneValues::at(5, 0.2, 1).field, MotionPalette::sky());
    EXPECT_EQ(KnockSceneValues::at(6, 0.2, 1).accent, MotionPalette::amber());
    EXPECT_EQ(KnockSceneValues::at(6, 0.2, 1).field, MotionPalette::amber());
    // The intensity fits (knocks - 1) / 8: 0 at one knock, 0.25 at three and 1 at nine. Beyond
    // nine it is capped, so thirty knocks still give 1.
    EXPECT_EQ(KnockSceneValues::at(9, 0.2, 1).intensity, 1.0);
    EXPECT_EQ(KnockSceneValues::at(30, 0.2, 1).intensity, 1.0);
    EXPECT_DOUBLE_EQ(KnockSceneValues::at(3, 0.2, 1).intensity, 0.25);
}

TEST(KnockScene, TheIconFliesInAndStrikesTheCard)
{
    const KnockIconFlight start = KnockIconFlight::at(0);
    // The icon starts past the left edge of the scene and travels 124 points right and 70 down to
    // its strike.
    EXPECT_EQ(start.position, QPointF(-20, 124.2));
    EXPECT_EQ(start.rotation, -35);
    EXPECT_EQ(start.scale, QSizeF(0.6, 0.6));
    EXPECT_EQ(start.opacity, 0);

    // The strike comes at 0.16 s, with the icon upright and fully opaque.
    const KnockIconFlight strike = KnockIconFlight::at(0.16);
    EXPECT_NEAR(strike.position.x(), 104, 1e-9);
    EXPECT_NEAR(strike.position.y(), 194.2, 1e-9);
    EXPECT_EQ(strike.rotation, 0);
    EXPECT_EQ(strike.opacity, 1);
    // On impact it is squeezed to 0.8 of its height in width. By 0.22 s the two scales are equal
    // again.
    EXPECT_NEAR(strike.scale.width() / strike.scale.height(), 0.8, 1e-12);
    const KnockIconFlight after = KnockIconFlight::at(0.22);
    EXPECT_DOUBLE_EQ(after.scale.width(), after.scale.height());
    // 0.7 s after the strike the icon has faded out completely.
    EXPECT_EQ(KnockIconFlight::at(0.16 + 0.7).opacity, 0);
}

TEST(KnockScene, PipsAndKicker)
{
    const QList<KnockPip> twelve = knockPips(12, 1);
    ASSERT_EQ(twelve.size(), 12);
    EXPECT_TRUE(twelve.last().latest);
    // The row stops at twelve pips, and a thirteenth knock still marks the last of them as the
    // latest.
    const QList<KnockPip> thirteen = knockPips(13, 1);
    ASSERT_EQ(thirteen.size(), 12);
    EXPECT_TRUE(thirteen.last().latest);
    EXPECT_EQ(
        std::count_if(thirteen.begin(), thirteen.end(), [](const KnockPip& pip) { return pip.latest; }), 1);
    EXPECT_EQ(knockPips(3, 0).last().scale, 0) << "the latest pip waits for the impact";
    EXPECT_EQ(knockKicker(0), QStringLiteral("LOCKED"));
    EXPECT_EQ(knockKicker(1), QStringLiteral("LOCKED · KNOCK 1"));
}

// The frame ticker stops at the settled frame, so every later frame must be that one.
TEST(KnockScene, NothingMovesOnceSettled)
{
    // Draws one frame on a transparent picture of the scene's size. No icon is given here.
    const auto frame = [](qint64 knocks, double t, double s) {
        QImage image(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KnockScene::paint(painter,
            { QStringLiteral("Chat knocked."), QStringLiteral("Locked for another 38m."), knocks,
                std::nullopt },
            t, s);
        return image;
    };
    const auto largestDifference
        = [](const QImage& a, const QImage& b) { return test::largestChannelDifference(a, b); };
    const double settled = KnockScene::settlesAfter;
    for (const qint64 knocks : { 1, 4, 9 }) {
        SCOPED_TRACE(knocks);
        // With one knock both clocks start together. A later knock came 4 s after the panel
        // appeared, so s runs that far ahead of t.
        const double shown = knocks == 1 ? settled : settled + 4;
        const QImage later = frame(knocks, settled + 5, shown + 5);
        EXPECT_LE(largestDifference(frame(knocks, settled, shown), later), 2);
        // Shows that the comparison can see movement: at 1 s the frame must differ clearly from
        // the settled one.
        EXPECT_GT(largestDifference(frame(knocks, 1.0, shown - settled + 1), later), 16)
            << "a second in, the scene still moves";
    }
    // Both clocks must be past their limits: an old hit is not settled while the panel itself has
    // just appeared.
    EXPECT_FALSE(KnockScene::isSettled(settled + 1, 0.5)) << "still popping in";
    EXPECT_TRUE(KnockScene::isSettled(settled, settled));
}

// Once calm the view repaints only the card and its reach, at a lower rate: everything outside must already
// be the settled picture, and what still moves inside must move by little from frame to frame.
TEST(KnockScene, OnceCalmOnlyTheCardMovesAndSlowly)
{
    const auto frame = [](qint64 knocks, double t, double s) {
        QImage image(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KnockScene::paint(painter,
            { QStringLiteral("Chat knocked."), QStringLiteral("Locked for another 38m."), knocks,
                KnockIcon::website() },
            t, s);
        return image;
    };
    const QRectF card(QPointF((KnockScene::sceneSize.width() - KnockScene::cardSize.width()) / 2,
                          (KnockScene::sceneSize.height() - KnockScene::cardSize.height()) / 2),
        KnockScene::cardSize);
    // The card grown by its reach on each side and rounded outward to whole pixels, so that no
    // part of a pixel at the border counts as outside.
    const QRect reach = card.adjusted(-KnockScene::calmReach, -KnockScene::calmReach, KnockScene::calmReach,
                                KnockScene::calmReach)
                            .toAlignedRect();
    const auto largestDifference = test::largestChannelDifference;
    const double calm = KnockScene::calmAfter;
    for (const qint64 knocks : { 1, 4, 9, 14 }) {
        SCOPED_TRACE(knocks);
        const double since = knocks == 1 ? 0 : 4; // a later knock came while the panel showed
        // At 1e4 s every movement is long over, so this stands for the settled picture.
        const QImage settled = frame(knocks, 1e4, 1e4);
        for (double t = calm; t < KnockScene::settlesAfter; t += 0.1) {
            SCOPED_TRACE(t);
            const QImage now = frame(knocks, t, t + since);
            // The rectangle passed here is left out of the comparison. The empty one below leaves
            // nothing out.
            EXPECT_LE(largestDifference(now, settled, reach), 1) << "outside the card, calm is settled";
            EXPECT_LE(largestDifference(now, frame(knocks, t + 1.0 / 30, t + since + 1.0 / 30), QRect()), 8)
                << "one calm frame to the next moves by little";
        }
        // Just 0.05 s ahead of the limit the scene must not yet call itself calm.
        EXPECT_FALSE(KnockScene::isCalm(calm - 0.05, calm - 0.05 + since));
        EXPECT_GT(largestDifference(frame(knocks, 0.6, 0.6 + since), settled, reach), 16)
            << "the rings still run outside the card before";
    }
    EXPECT_FALSE(KnockScene::isCalm(calm + 1, 0.5)) << "still popping in";
}

// A calm frame whose levels are those of the last one drawn is skipped: it must show what that one shows, and
// most calm frames must be skipped.
TEST(KnockScene, ACalmFrameWithTheLastLevelsIsTheLastPicture)
{
    const auto frame = [](qint64 knocks, double t, double s) {
        QImage image(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KnockScene::paint(painter,
            { QStringLiteral("Chat knocked."), QStringLiteral("Locked for another 38m."), knocks,
                KnockIcon::website() },
            t, s);
        return image;
    };
    for (const qint64 knocks : { 1, 4, 9, 14 }) {
        SCOPED_TRACE(knocks);
        const double since = knocks == 1 ? 0 : 4;
        // Empty at first, so that the first calm frame is taken as drawn and gives the others
        // something to be compared with.
        QList<qint64> drawnLevels;
        QImage drawn;
        int frames = 0, skipped = 0;
        for (double t = KnockScene::calmAfter; t < KnockScene::settlesAfter; t += 1.0 / 30, ++frames) {
            SCOPED_TRACE(t);
            const QList<qint64> levels = KnockScene::calmFrameLevels(knocks, t, t + since);
            const QImage now = frame(knocks, t, t + since);
            // The comparison is with the last frame drawn, not the one just before, so small
            // changes cannot add up unseen over a run of skipped frames.
            if (levels == drawnLevels) {
                ++skipped;
                EXPECT_LE(test::largestChannelDifference(now, drawn, QRect()), 1);
                continue;
            }
            drawnLevels = levels;
            drawn = now;
        }
        // Doubling the skipped count tests for more than half without a division.
        EXPECT_GT(skipped * 2, frames) << skipped << " of " << frames;
    }
    EXPECT_NE(KnockScene::calmFrameLevels(4, 0.5, 0.5), KnockScene::calmFrameLevels(4, 0.5 + 1.0 / 30, 0.5))
        << "before calm, every frame is drawn";
}

// The card's texts are drawn from a picture kept between frames: a frame must show the texts and the count of
// its own content, also while the texts fade in.
TEST(KnockScene, TheTextsFollowTheContent)
{
    const auto frame = [](const QString& title, qint64 knocks, double t) {
        QImage image(KnockScene::sceneSize.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The panel has been up 4 s longer than the knock is old, so the card itself stands and
        // just the texts and the knock's effects change.
        KnockScene::paint(
            painter, { title, QStringLiteral("Locked for another 38m."), knocks, std::nullopt }, t, t + 4);
        return image;
    };
    // Looks inside the given area alone, so that a change elsewhere on the card cannot pass for a
    // change of the text.
    const auto largestDifference = [](const QImage& a, const QImage& b, const QRect& area) {
        int largest = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)) });
            }
        }
        return largest;
    };
    const QPoint card((KnockScene::sceneSize.width() - KnockScene::cardSize.width()) / 2,
        (KnockScene::sceneSize.height() - KnockScene::cardSize.height()) / 2);
    // The title's line, right of the mascot, and the end of the pips' row, where the count past twelve goes.
    const QRect titleLine(card + QPoint(210, 90), QSize(300, 20));
    const QRect countArea(card + QPoint(358, 120), QSize(190, 130));
    const QString chat = QStringLiteral("Chat knocked.");
    // At 0.3 s the texts are still fading in, and at 1e4 s they are at rest.
    for (const double t : { 0.3, 1e4 }) {
        SCOPED_TRACE(t);
        EXPECT_GT(
            largestDifference(frame(chat, 14, t), frame(QStringLiteral("Mail knocked."), 14, t), titleLine),
            16);
        // Fourteen and twelve knocks both have full intensity and twelve pips, so a difference in
        // this area comes from the count.
        EXPECT_GT(largestDifference(frame(chat, 14, t), frame(chat, 12, t), countArea), 16)
            << "the count shows";
    }
}

TEST(PobbiRig, TheLiftIsAFractionOfTheSize)
{
    // The lift is 0.12 of the size: 150 * 0.12 = 18 points at full lift, and 0.36 at 0.02, where
    // the seam is not shown. A negative lift counts as none.
    EXPECT_DOUBLE_EQ((PobbiRig { 150, 1, 1, 0 }.liftPoints()), 18);
    EXPECT_TRUE((PobbiRig { 150, 1, 1, 0 }.showsSeam()));
    EXPECT_DOUBLE_EQ((PobbiRig { 150, 0.02, 1, 0 }.liftPoints()), 0.36);
    EXPECT_FALSE((PobbiRig { 150, 0.02, 1, 0 }.showsSeam()));
    EXPECT_EQ((PobbiRig { 150, -1, 1, 0 }.liftPoints()), 0);
}

TEST(OverlayScenes, LockOnTimeline)
{
    const QSizeF size(1000, 800);
    const double m = 800;
    // Lengths follow the shorter side, 800. The lock point lies at y = 352 + 32.64 = 384.64.
    const QPointF lockPoint(500, 0.44 * 800 + 0.12 * 0.34 * m);
    const QPointF single = LockOnScene::iconPosition(0, 1, 0, size);
    // The first icon starts straight above the lock point, turned by 0.4 radians. At 0.62 * 800 =
    // 496 points away it is at about (693.2, -72.2), above the top edge.
    const double angle = -pi / 2 + 0.4;
    EXPECT_NEAR(single.x(), lockPoint.x() + 0.62 * m * std::cos(angle), 1e-9);
    EXPECT_NEAR(single.y(), lockPoint.y() + 0.62 * m * std::sin(angle), 1e-9);
    const QPointF second = LockOnScene::iconPosition(1, 4, 0, size);
    // Four icons share the circle evenly, so the second is a quarter turn further on.
    EXPECT_NEAR(second.x(), lockPoint.x() + 0.62 * m * std::cos(angle + pi / 2), 1e-9);
    EXPECT_NEAR(LockOnScene::landingTime(9), 1.415, 1e-12);
    double q = 0;
    // At its own landing time the tenth icon is on the lock point, and the progress handed back
    // through the last argument is 1.
    const QPointF landed = LockOnScene::iconPosition(9, 10, 1.415, size, &q);
    EXPECT_NEAR(landed.x(), lockPoint.x(), 1e-6);
    EXPECT_NEAR(landed.y(), lockPoint.y(), 1e-6);
    EXPECT_NEAR(q, 1, 1e-9);

    // The backdrop is clear at both ends of the 3 s scene and solid in the middle.
    EXPECT_EQ(LockOnScene::backdropOpacity(0), 0);
    EXPECT_EQ(LockOnScene::backdropOpacity(3.0), 0);
    EXPECT_EQ(LockOnScene::backdropOpacity(1.5), 1);
    // The lift stands at 1.35 at 1.11 s and is exactly 0 by 1.2 s.
    EXPECT_DOUBLE_EQ(LockOnScene::lift(1.11), 1.35);
    EXPECT_EQ(LockOnScene::lift(1.2), 0);
    EXPECT_DOUBLE_EQ(LockOnScene::squash(0.3), 1.08);
    EXPECT_DOUBLE_EQ(LockOnScene::squash(1.0), 1.0);
}

TEST(OverlayScenes, TheUnlockMascotIsStillBeforeTheRelease)
{
    // Compared exactly, up to and including 0.32 s: even a tiny early value would make the mascot
    // tremble ahead of its release.
    for (double t : { 0.0, 0.2, 0.32 }) {
        EXPECT_EQ(UnlockScene::lift(t), 0);
        EXPECT_EQ(UnlockScene::squash(t), 1);
        EXPECT_EQ(UnlockScene::tilt(t), 0);
        EXPECT_EQ(UnlockScene::hop(t), 0);
    }
    EXPECT_GT(UnlockScene::lift(0.45), 0);
    EXPECT_EQ(UnlockScene::backdropOpacity(2.1), 0);
    // The backdrop is already solid at 0.25 s, while the mascot still waits, and has gone by 2.1
    // s.
    EXPECT_EQ(UnlockScene::backdropOpacity(0.25), 1);
}

} // namespace
} // namespace tarnwick::test
