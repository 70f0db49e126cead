/*
 * Draws the garden's visitors, with the hive the bees come with, as vector shapes. The drawing
 * helpers work around a local origin near the ground or perch, with y negative upwards.
 * visitorPieces turns a set of visitors and a moment into a back-to-front list of pieces, each
 * with a position, bounds and a closure that paints it. Pose values are rounded before they go
 * into a piece's look key, so equal keys recur; pieces that change every frame leave the key
 * empty. visitors() paints that list directly, while visitorPortrait calls the drawing helpers
 * itself with a layout of its own.
 */
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"

#include "TarnwickApp/Screens/Garden/GardenColours.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickCore/Localization.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarnwick::gardenpaint {

namespace {

constexpr double vpPi = 3.14159265358979323846;

// rgb() carries an alpha byte on top, so the mask leaves plain 0xRRGGBB: opaque red 0xFFFF0000
// becomes 0xFF0000. The colour's own alpha is lost here, which is why vpTint takes opacity as a
// separate argument.
quint32 vpHex(const QColor& colour)
{
    return colour.rgb() & 0xFFFFFF;
}

// Passes the colour through GardenRGB together with the palette's time of day. Any alpha in
// `colour` is ignored; only `opacity` counts.
QColor vpTint(const QColor& colour, const GardenPalette& palette, double opacity = 1)
{
    return color(GardenRGB::fromHex(vpHex(colour), palette.time), opacity);
}

QPen vpInk(double width)
{
    return QPen(inkColor(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The outline goes on after the fill and is centred on the path, so half its width lies outside
// the shape. Bounds given for a piece must leave room for that half.
void vpShape(QPainter& p, const QPainterPath& path, const QColor& fill, double outline)
{
    p.fillPath(path, fill);
    p.strokePath(path, vpInk(outline));
}

// x and y are the top left corner, not the centre. Callers that think in centres subtract the
// radius first, as the spots in vpLadybird do.
QPainterPath vpEllipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

void vpShadow(QPainter& p, double x, double y, double w, double h)
{
    p.save();
    // Multiplies the opacity already set instead of replacing it, so a shadow fades along with
    // whatever surrounds it: at 0.5 it is drawn at 0.08.
    p.setOpacity(p.opacity() * 0.16);
    p.fillPath(vpEllipse(x, y, w, h), inkColor());
    p.restore();
}

void vpLine(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    p.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

double vpFrac(double v)
{
    return v - std::floor(v);
}

// Values in small steps, so that a picture of a pose can be made once and copied.
double vpStep(double value, double step)
{
    // With a step of 0.05, 0.37 becomes round(7.4) * 0.05 = 0.35. The step must not be zero.
    return std::round(value / step) * step;
}

// Eases in and out: 0 and 1 map to themselves with zero slope there, and 0.25 gives 0.0625 * 2.5 =
// 0.156. It is meant for 0 to 1, so callers clamp the input first.
double vpSmooth(double u)
{
    return u * u * (3 - 2 * u);
}

// How far `visitor` is through its entrance, from 0 up to but not including 1. An entrance begun
// at 10 with length 0.8 gives 0.5 at time 10.4. The result is empty for another visitor's
// entrance, before the start, and from `length` onwards, so callers then fall through to the
// resting pose.
std::optional<double> vpEntrance(const VisitorMoment& moment, BerryVisitor visitor, double length)
{
    if (!moment.entering || moment.entering->visitor != visitor)
        return std::nullopt;
    const double elapsed = moment.time - moment.entering->at;
    if (elapsed < 0 || elapsed >= length)
        return std::nullopt;
    return elapsed / length;
}

// Where the letters of vpSleepZ can reach: they rise 26 and drift 12 from (x, y), at most 22 across.
QRectF vpSleepZBounds(double x, double y)
{
    // Late in the loop the 40-unit text box is scaled by nearly 1.1, so it reaches 22 either side
    // of (x + 12, y - 26), that is to x + 34 and y - 48. The rect ends 2 units beyond both. Change
    // it together with the drift or scale in vpSleepZ.
    return { x - 24, y - 50, 60, 74 };
}

// Two letters share one 3.4 second loop, the smaller half a loop behind, so one is rising while
// the other starts afresh.
void vpSleepZ(QPainter& p, double time, double x, double y)
{
    const QString letter = localized("Mac", "z", "z");
    for (const auto& [size, offset] : { std::pair { 15.0, 0.0 }, std::pair { 12.0, 0.5 } }) {
        const double phase = vpFrac(time / 3.4 + offset);
        p.save();
        // Opacity is 0 at both ends of the loop, which hides the jump from the top back to the
        // start. A phase of 0.1 gives 0.5 and a phase of 0.6 gives 0.4.
        p.setOpacity(p.opacity() * (phase < 0.2 ? phase / 0.2 : 1 - phase));
        // Moving before scaling keeps the drift at 12 and 26 of the caller's units; the other way
        // round it would grow with the letter.
        p.translate(x + 12 * phase, y - 26 * phase);
        p.scale(0.6 + 0.5 * phase, 0.6 + 0.5 * phase);
        p.setFont(displayFont(p, size));
        p.setPen(inkColor());
        p.drawText(QRectF(-20, -20, 40, 40), Qt::AlignCenter, letter);
        p.restore();
    }
}

// Painted from back to front: the plank covers the tops of the legs, and the dome's base at y =
// -38 stands on the plank's upper edge.
void vpHive(QPainter& p, const GardenPalette& palette)
{
    vpShadow(p, -46, -3, 92, 14);
    for (double x : { -30.0, 23.0 }) {
        QPainterPath leg;
        leg.addRoundedRect(QRectF(x, -30, 7, 32), 2, 2);
        vpShape(p, leg, color(palette.wood[1]), 2.4);
    }
    QPainterPath plank;
    plank.addRoundedRect(QRectF(-40, -38, 80, 11), 3, 3);
    vpShape(p, plank, color(palette.wood[0]), 2.6);
    QPainterPath dome;
    dome.moveTo(-34, -38);
    dome.cubicTo(-38, -72, -22, -106, 0, -108);
    dome.cubicTo(22, -106, 38, -72, 34, -38);
    dome.closeSubpath();
    vpShape(p, dome, vpTint(gardenColours().visitorTones.hiveDome, palette), 3);
    QPainterPath bands;
    for (double y : { -50.0, -62.0, -74.0, -86.0, -97.0 }) {
        // Half the dome's width at height y, taken from an ellipse 34 wide to each side and 70
        // high above y = -38. For y = -74 that is 34 * sqrt(1 - (36 / 70)^2), about 29.2. The max
        // keeps the root real if a band were ever set above the top at -108. The 1.5 inset below
        // keeps the band ends off the outline.
        const double h = 34 * std::sqrt(std::max(1 - std::pow((-38 - y) / 70, 2), 0.0));
        bands.moveTo(1.5 - h, y);
        bands.quadTo(0, y + 5, h - 1.5, y);
    }
    p.strokePath(bands,
        QPen(vpTint(gardenColours().visitorTones.hiveBand, palette), 2.4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath gleam;
    gleam.moveTo(-22, -60);
    gleam.quadTo(-22, -86, -8, -98);
    p.strokePath(gleam, QPen(gardenColours().visitors.hiveGleam, 5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath door;
    door.moveTo(-9, -38);
    door.quadTo(-9, -50, 0, -50);
    door.quadTo(9, -50, 9, -38);
    door.closeSubpath();
    p.fillPath(door, inkColor());
    vpShape(p, vpEllipse(-6, -111.5, 12, 7), vpTint(gardenColours().visitorTones.hiveBand, palette), 2);
}

// The bee faces right, with its stinger at negative x; callers mirror it to fly left. `wing` is
// how far the wings are open, 1 being full height. They are painted before the body so that it
// covers their roots.
void vpBee(QPainter& p, const GardenPalette& palette, double wing)
{
    p.save();
    // Squeezes the wings vertically about y = -2, so they fold towards the body instead of sliding
    // towards the origin. The callers here go no lower than 0.3, just above the floor of 0.25.
    p.translate(0, -2);
    p.scale(1, std::max(wing, 0.25));
    p.translate(0, 2);
    p.setOpacity(p.opacity() * 0.92);
    for (const auto& [centre, rx, ry, angle, hex] :
        { std::tuple { QPointF(-3, -10), 5.0, 8.0, -22.0, gardenColours().visitorTones.beeWingFront },
            std::tuple { QPointF(3, -9.5), 4.2, 7.0, 16.0, gardenColours().visitorTones.beeWingBack } }) {
        p.save();
        p.translate(centre);
        p.rotate(angle);
        vpShape(p, vpEllipse(-rx, -ry, 2 * rx, 2 * ry), vpTint(hex, palette), 1.5);
        p.restore();
    }
    p.restore();
    QPainterPath stinger;
    stinger.moveTo(-9.4, -1.4);
    stinger.lineTo(-14.6, 0.8);
    stinger.lineTo(-9.4, 3);
    stinger.closeSubpath();
    p.fillPath(stinger, inkColor());
    const QPainterPath body = vpEllipse(-10, -7.5, 20, 15);
    p.fillPath(body, vpTint(gardenColours().visitorTones.beeBody, palette));
    for (const auto& [a, b] : { std::pair { -5.6, -2.8 }, std::pair { 0.4, 3.2 } }) {
        // Half the height of the body ellipse at x, so that the corners of a stripe land on the
        // body's edge: x = -5.6 gives 7.5 * sqrt(1 - 0.3136), about 6.2. The 10 and 7.5 must match
        // the radii of `body`.
        auto half = [](double x) { return 7.5 * std::sqrt(std::max(1 - (x / 10) * (x / 10), 0.0)); };
        QPainterPath stripe;
        stripe.moveTo(a, -half(a));
        stripe.lineTo(b, -half(b));
        stripe.lineTo(b, half(b));
        stripe.lineTo(a, half(a));
        stripe.closeSubpath();
        p.fillPath(stripe, inkColor());
    }
    p.fillPath(vpEllipse(-5.1, -5.4, 7.2, 3.2), gardenColours().visitors.beeWing);
    // The outline waits until the stripes and gleam are down, so it covers their ends.
    p.strokePath(body, vpInk(2));
    p.fillPath(vpEllipse(4.6, -3.1, 3.4, 3.4), inkColor());
    p.fillPath(vpEllipse(6.2, -2.6, 1.2, 1.2), gardenColours().white);
    QPainterPath antenna;
    antenna.moveTo(7.6, -6);
    antenna.quadTo(9, -11, 12.6, -11.4);
    p.strokePath(antenna, vpInk(1.4));
    p.fillPath(vpEllipse(11.4, -12.8, 2.8, 2.8), inkColor());
}

// The robin faces right with its feet at y = 0, so the origin is the point it stands on. A `wing`
// of 0 is folded and 1 is raised by 62 degrees.
void vpRobin(QPainter& p, const GardenPalette& palette, bool sleeping, double wing)
{
    QPainterPath tail;
    tail.moveTo(-9, -11);
    tail.quadTo(-18, -14, -23, -21);
    tail.quadTo(-19, -10, -11, -6);
    tail.closeSubpath();
    vpShape(p, tail, vpTint(gardenColours().visitorTones.robinTail, palette), 2);
    const QColor legColour = vpTint(gardenColours().visitorTones.robinLeg, palette);
    vpLine(p, { -3, -3 }, { -4, 0 }, legColour, 1.8);
    vpLine(p, { 3, -3 }, { 3.5, 0 }, legColour, 1.8);
    vpLine(p, { -6.5, 0.2 }, { -1.4, 0.2 }, legColour, 1.6);
    vpLine(p, { 1, 0.2 }, { 6, 0.2 }, legColour, 1.6);
    const QPainterPath body = vpEllipse(-13, -27.5, 26, 25);
    p.fillPath(body, vpTint(gardenColours().visitorTones.robinBody, palette));
    p.save();
    // The breast reaches x = 20.5 while the body ends at 13, so both patches are clipped to the
    // body. The restore has to come before the outline is stroked, or the clip would cut off the
    // outline's outer half.
    p.setClipPath(body);
    p.fillPath(vpEllipse(-1.5, -23.5, 22, 22), vpTint(gardenColours().visitorTones.robinBreast, palette));
    p.fillPath(vpEllipse(-6, -7.5, 18, 10), vpTint(gardenColours().visitorTones.robinBelly, palette));
    p.restore();
    p.strokePath(body, vpInk(2.4));
    p.save();
    // Turns the wing about (-7, -15), near its shoulder. With y pointing down, a negative angle
    // swings the tip upwards.
    p.translate(-7, -15);
    p.rotate(-62 * wing);
    p.translate(7, 15);
    QPainterPath wingPath;
    wingPath.moveTo(-9.5, -20);
    wingPath.quadTo(-4, -24, 5, -15);
    wingPath.quadTo(-2, -6, -9.5, -9);
    wingPath.closeSubpath();
    vpShape(p, wingPath, vpTint(gardenColours().visitorTones.robinWing, palette), 1.6);
    vpLine(p, { -6, -14 }, { 0.4, -14.6 }, vpTint(gardenColours().visitorTones.robinWingLine, palette), 1.2);
    p.restore();
    if (sleeping) {
        QPainterPath eye;
        eye.moveTo(4.6, -19.2);
        eye.quadTo(6.5, -17.5, 8.4, -19.2);
        p.strokePath(eye, vpInk(1.6));
    } else {
        p.fillPath(vpEllipse(4.7, -21.1, 3.8, 3.8), inkColor());
        p.fillPath(vpEllipse(6.5, -20.6, 1.4, 1.4), gardenColours().white);
    }
    QPainterPath beak;
    beak.moveTo(12.2, -18.8);
    beak.lineTo(18.6, -17.1);
    beak.lineTo(12.2, -15.3);
    beak.closeSubpath();
    vpShape(p, beak, gardenColours().visitors.robinBeak, 1.3);
}

// Faces right. It takes no palette, so unlike the other visitors its colours do not go through
// vpTint. `wing` matters only when `flying` is set.
void vpLadybird(QPainter& p, bool flying, double wing)
{
    if (flying) {
        p.save();
        p.translate(0, -6);
        // The beat computed in vpLadybirdPiece goes down to 0, which would flatten the wings to
        // nothing; the floor of 0.3 keeps them visible throughout.
        p.scale(1, std::max(wing, 0.3));
        p.translate(0, 6);
        for (const auto& [angle, at] :
            { std::pair { -38.0, QPointF(-4, -13) }, std::pair { 30.0, QPointF(1, -13) } }) {
            p.save();
            p.translate(at);
            p.rotate(angle);
            vpShape(p, vpEllipse(-3.2, -8, 6.4, 16), gardenColours().visitors.ladybirdWing, 1.1);
            p.restore();
        }
        p.restore();
    }
    vpLine(p, { -5, -0.5 }, { -6.8, 2.5 }, inkColor(), 1.4);
    vpLine(p, { 0, 0 }, { 0, 3.2 }, inkColor(), 1.4);
    vpLine(p, { 5, -0.5 }, { 6.8, 2.5 }, inkColor(), 1.4);
    QPainterPath antenna;
    antenna.moveTo(10.4, -6);
    antenna.quadTo(12.6, -9.4, 15, -9.2);
    p.strokePath(antenna, vpInk(1.2));
    p.fillPath(vpEllipse(5, -7, 8, 8), inkColor());
    p.fillPath(vpEllipse(9.5, -5.3, 2.2, 2.2), gardenColours().white);
    QPainterPath shell;
    shell.moveTo(-10.5, 0);
    shell.cubicTo(-10.5, -12.5, 9.5, -12.5, 9.5, 0);
    shell.closeSubpath();
    QRadialGradient red(QPointF(-3, -7), 13);
    red.setColorAt(0, gardenColours().visitors.ladybirdLight);
    red.setColorAt(0.5, gardenColours().visitors.ladybirdRed);
    red.setColorAt(1, gardenColours().visitors.ladybirdDark);
    p.fillPath(shell, red);
    p.strokePath(shell, vpInk(1.8));
    for (const auto& [x, y, d] : { std::tuple { -7.0, -6.8, 3.6 }, std::tuple { -1.1, -9.3, 3.4 },
             std::tuple { 3.5, -5.3, 3.0 }, std::tuple { -2.8, -4.0, 2.8 }, std::tuple { -9.1, -2.9, 2.2 } })
        p.fillPath(vpEllipse(x - d / 2, y - d / 2, d, d), inkColor());
    p.save();
    p.translate(-2.6, -8.4);
    p.rotate(-12);
    p.fillPath(vpEllipse(-3.4, -1.3, 6.8, 2.6), gardenColours().visitors.ladybirdGleam);
    p.restore();
}

QPainterPath vpHedgehogBack()
{
    QPainterPath back;
    // This is the loop's formula for j = 0 with f = 1: 26 * cos(3.3416) - 4 = -29.48 and -12 - 17
    // * sin(3.3416) = -8.62. If the angle, centre or radii below change, this point has to follow.
    back.moveTo(-29.48, -8.62);
    // Walks 26 points over the back from left to right on an ellipse centred at (-4, -12). Odd
    // points are pushed out by 1.22 and even ones stay on the ellipse, which makes 13 spikes. The
    // sine is subtracted because y grows downwards.
    for (int j = 1; j <= 26; ++j) {
        const double a = 3.3416 - 2.8916 * j / 26;
        const double f = j % 2 == 1 ? 1.22 : 1.0;
        back.lineTo(26 * f * std::cos(a) - 4, -12 - 17 * f * std::sin(a));
    }
    back.lineTo(16, -4);
    back.quadTo(0, 0.5, -24, -3);
    back.closeSubpath();
    return back;
}

// A walking hedgehog bobs by `bob` (0 to 1); one standing turns its head by `head` degrees.
void vpHedgehogPosed(QPainter& p, const GardenPalette& palette, bool walking, double bob, double head)
{
    // Painted before the transform is saved and changed, so the shadow stays on the ground while
    // the body bobs.
    vpShadow(p, -30, -2, 64, 8);
    p.save();
    if (walking) {
        p.translate(0, -1.8 * bob);
        p.rotate(1.6 * bob);
    }
    for (double x : { -16.0, -2.0, 15.0 })
        vpShape(p, vpEllipse(x - 4.2, -3.2, 8.4, 4.8),
            vpTint(gardenColours().visitorTones.hedgehogFoot, palette), 1.4);
    vpShape(p, vpHedgehogBack(), vpTint(gardenColours().visitorTones.hedgehogBack, palette), 2.4);
    QPainterPath spines;
    // Nine short strokes fan over the same ellipse as vpHedgehogBack. Their inner ends cycle
    // through 0.5, 0.62 and 0.74 of the radius, and each is 0.24 long, so the outermost stops at
    // 0.98, inside the spiky outline.
    for (int j = 0; j < 9; ++j) {
        const double a = 2.8916 - 0.3 * j;
        const double f0 = 0.5 + 0.12 * (j % 3);
        const double f1 = f0 + 0.24;
        spines.moveTo(26 * f0 * std::cos(a) - 4, -12 - 17 * f0 * std::sin(a));
        spines.lineTo(26 * f1 * std::cos(a) - 4, -12 - 17 * f1 * std::sin(a));
    }
    p.strokePath(spines,
        QPen(vpTint(gardenColours().visitorTones.hedgehogSpines, palette), 1.7, Qt::SolidLine, Qt::RoundCap));
    p.save();
    // The ear, face, eye and nose turn together about (10, 0), where the head meets the body. The
    // matching restore comes after the nose.
    if (!walking) {
        p.translate(10, 0);
        p.rotate(head);
        p.translate(-10, 0);
    }
    vpShape(p, vpEllipse(11, -24.5, 6, 6), vpTint(gardenColours().visitorTones.hedgehogEar, palette), 1.6);
    QPainterPath face;
    face.moveTo(12, -21);
    face.quadTo(24, -18, 34, -7);
    face.quadTo(22, -1, 10, -3);
    face.closeSubpath();
    vpShape(p, face, vpTint(gardenColours().visitorTones.hedgehogFace, palette), 2.2);
    p.fillPath(
        vpEllipse(22.9, -10, 5.2, 3), vpTint(gardenColours().visitorTones.hedgehogCheek, palette, 0.8));
    p.fillPath(vpEllipse(20.2, -15.3, 3.6, 3.6), inkColor());
    p.fillPath(vpEllipse(22, -14.7, 1.2, 1.2), gardenColours().white);
    p.fillPath(vpEllipse(31.7, -9.7, 5, 5), inkColor());
    p.restore();
    p.restore();
}

double vpHedgehogBob(double phase)
{
    return vpStep(std::abs(std::sin(9 * phase)), 0.05);
}

// Tilts between 0 and -5 degrees, which raises the nose of a hedgehog facing right. Quarter-degree
// steps again leave at most 21 pictures.
double vpHedgehogHead(double phase)
{
    return vpStep(-5 * std::abs(std::sin(7 * phase)), 0.25);
}

// Works out both movements from the time and leaves vpHedgehogPosed to use the one that fits
// `walking`.
void vpHedgehog(QPainter& p, const GardenPalette& palette, bool walking, double phase)
{
    vpHedgehogPosed(p, palette, walking, vpHedgehogBob(phase), vpHedgehogHead(phase));
}

void vpHedgehogCurled(QPainter& p, const GardenPalette& palette)
{
    vpShadow(p, -22, -1.6, 44, 7.2);
    QPainterPath ball;
    // 44 points, alternately at radius 16 and 20 around (0, -17), make a ball with 22 spikes.
    for (int j = 0; j < 44; ++j) {
        const double a = j * vpPi / 22;
        const double r = j % 2 == 0 ? 16 : 20;
        const QPointF point(r * std::cos(a), -17 + r * std::sin(a));
        if (j == 0)
            ball.moveTo(point);
        else
            ball.lineTo(point);
    }
    ball.closeSubpath();
    vpShape(p, ball, vpTint(gardenColours().visitorTones.hedgehogBack, palette), 2.4);
    const QColor mark = vpTint(gardenColours().visitorTones.hedgehogSpines, palette);
    vpLine(p, { -8, -24 }, { -11, -28 }, mark, 1.7);
    vpLine(p, { 0, -27 }, { 0, -31 }, mark, 1.7);
    vpLine(p, { 8, -24 }, { 11, -28 }, mark, 1.7);
    p.fillPath(vpEllipse(9.8, -10.2, 4.4, 4.4), inkColor());
}

void vpHedgehogAsleep(QPainter& p, const GardenPalette& palette)
{
    vpShadow(p, -36, -2, 72, 8);
    QPainterPath pile;
    pile.moveTo(-32, 0);
    pile.cubicTo(-30, -20, -12, -28, 0, -28);
    pile.cubicTo(14, -28, 32, -20, 34, 0);
    pile.closeSubpath();
    vpShape(p, pile, vpTint(gardenColours().visitorTones.leafPile, palette), 2.4);
    const auto& colours = gardenColours().visitorTones.leafPileLeaves;
    const std::pair<QPointF, double> leaves[]
        = { { { -26, -4 }, -140 }, { { -14, -14 }, -115 }, { { 0, -20 }, -92 }, { { 14, -15 }, -62 },
              { { 26, -5 }, -36 }, { { -6, -7 }, -100 }, { { 10, -6 }, -70 } };
    int k = 0;
    // The seven leaves take four colours in turn, so the fifth starts again at the first;
    // leafPileLeaves must hold at least four.
    for (const auto& [at, angle] : leaves)
        leaf(p, GardenRGB::fromHex(vpHex(colours[k++ % 4]), palette.time), at, angle, 15, 1.6, 1.12);
    QPainterPath cap;
    cap.moveTo(-24, -16);
    cap.cubicTo(-18, -30, 18, -30, 24, -16);
    cap.quadTo(0, -22, -24, -16);
    cap.closeSubpath();
    vpShape(p, cap, color(palette.snow), 1.6);
    p.fillPath(vpEllipse(28.9, -5.1, 4.2, 4.2), inkColor());
}

// What the fox's picture depends on: its breath, the wag of its tail tip, the flick of its ears and its
// closed eyes.
struct VpFoxPose
{
    // Vertical scale of the body, where 1 is its drawn size.
    double breath = 1;
    // Degrees the tail tip turns about the point where it joins the tail.
    double wag = 0;
    // Degrees each ear turns about the middle of its base.
    double ear = 0;
    bool sleeping = false;
};

VpFoxPose vpFoxPose(const VisitorMoment& moment)
{
    // A still moment freezes breath and tail at time 0, which gives a breath of 1.0175 and no wag.
    // The ears and the eyes below go on using the moment itself, so a poke shows even then.
    const double tt = moment.still ? 0 : moment.time;
    VpFoxPose pose;
    // One breath takes 4.6 seconds and runs from 1 to 1.035, in 15 steps of 0.0025.
    pose.breath = vpStep(1 + 0.035 * (0.5 + 0.5 * std::sin(2 * vpPi * tt / 4.6)), 0.0025);
    const double wagPhase = vpFrac(tt / 6);
    // The tail rests for 72% of each 6 second cycle, then makes one full swing of 7 degrees to
    // either side. The sine starts and ends at 0, so the swing joins the rest without a jump. A
    // phase of 0.79 is a quarter of the way through and gives -7.
    if (wagPhase > 0.72)
        pose.wag = vpStep(-7 * std::sin((wagPhase - 0.72) / 0.28 * 2 * vpPi), 0.5);
    // The ears flick for half a second after a poke or, failing that, after a landing. A landing
    // time still ahead of the moment is ignored.
    std::optional<double> since = moment.sincePoke(BerryVisitor::fox, 0.5);
    if (!since && moment.landedAt && moment.time - *moment.landedAt >= 0
        && moment.time - *moment.landedAt < 0.5)
        since = moment.time - *moment.landedAt;
    if (since)
        pose.ear = vpStep(-20 * std::sin(std::min(2 * *since, 1.0) * 2 * vpPi), 1);
    pose.sleeping = foxSleeps(moment);
    return pose;
}

// The fox lies facing left. The tail and head are painted after the body and outside its scaling,
// so only the body breathes.
void vpFox(QPainter& p, const GardenPalette& palette, const VpFoxPose& pose)
{
    vpShadow(p, -60, -3, 120, 12);
    const QColor fur = vpTint(gardenColours().visitorTones.foxFur, palette);
    const QColor white = vpTint(gardenColours().visitorTones.foxWhite, palette);
    const double b = pose.breath;
    p.save();
    // Scales about the origin at ground level, so the back rises while the base stays put. The
    // width grows by a third as much: a breath of 1.03 is 1.01 wide.
    p.scale(1 + (b - 1) / 3, b);
    QPainterPath body;
    body.moveTo(-22, -4);
    body.cubicTo(-20, -34, 10, -42, 30, -36);
    body.cubicTo(46, -30, 52, -14, 48, 0);
    body.lineTo(-18, 0);
    body.closeSubpath();
    vpShape(p, body, fur, 2.6);
    QPainterPath backLine;
    backLine.moveTo(-4, -34);
    backLine.cubicTo(8, -38, 26, -37, 36, -28);
    p.strokePath(backLine,
        QPen(vpTint(gardenColours().visitorTones.foxBack, palette), 5, Qt::SolidLine, Qt::RoundCap));
    p.restore();
    QPainterPath tail;
    tail.moveTo(62, -6);
    tail.cubicTo(60, 8, 20, 12, -30, 8);
    tail.cubicTo(-46, 6, -52, -4, -40, -10);
    tail.cubicTo(-10, -14, 30, -12, 50, -18);
    tail.cubicTo(58, -16, 62, -12, 62, -6);
    tail.closeSubpath();
    vpShape(p, tail, vpTint(gardenColours().visitorTones.foxTail, palette), 2.6);
    p.save();
    if (pose.wag != 0) {
        p.translate(-30, 0);
        p.rotate(pose.wag);
        p.translate(30, 0);
    }
    QPainterPath tip;
    tip.moveTo(-30, -9);
    tip.cubicTo(-44, -10, -53, -4, -52, 2);
    tip.cubicTo(-48, 9, -38, 9, -30, 8);
    tip.closeSubpath();
    vpShape(p, tip, white, 2.4);
    p.restore();
    const double ear = pose.ear;
    // For each ear: the three corners of the outer triangle, the pivot, then the three corners of
    // the dark inner one. The pivot is the midpoint of the two base corners, as (-16.5, -32) lies
    // between (-24, -33) and (-9, -31), so move it when a base corner moves.
    const std::tuple<QPointF, QPointF, QPointF, QPointF, QPointF, QPointF, QPointF> ears[] = {
        { { -24, -33 }, { -17, -52 }, { -9, -31 }, { -16.5, -32 }, { -19.4, -45.4 }, { -17, -52 },
            { -14.4, -45 } },
        { { -38, -34 }, { -35, -55 }, { -24, -38 }, { -31, -36 }, { -35.8, -47 }, { -35, -55 },
            { -30.6, -48.6 } },
    };
    for (const auto& [a, tipPoint, c, pivot, i1, i2, i3] : ears) {
        p.save();
        p.translate(pivot);
        p.rotate(ear);
        p.translate(-pivot);
        QPainterPath outer;
        outer.moveTo(a);
        outer.lineTo(tipPoint);
        outer.lineTo(c);
        outer.closeSubpath();
        vpShape(p, outer, fur, 2.2);
        QPainterPath inner;
        inner.moveTo(i1);
        inner.lineTo(i2);
        inner.lineTo(i3);
        inner.closeSubpath();
        p.fillPath(inner, inkColor());
        p.restore();
    }
    QPainterPath head;
    head.moveTo(-9, -30);
    head.cubicTo(-12, -42, -34, -44, -44, -32);
    head.cubicTo(-50, -26, -54, -18, -52, -14);
    head.cubicTo(-40, -8, -20, -8, -9, -18);
    head.closeSubpath();
    // Covers the bases of the ears. The outline is stroked only after the muzzle, so that it runs
    // unbroken around both colours.
    p.fillPath(head, fur);
    QPainterPath muzzle;
    muzzle.moveTo(-52, -14);
    muzzle.cubicTo(-42, -20, -30, -18, -20, -10);
    muzzle.cubicTo(-32, -8, -44, -9, -52, -14);
    muzzle.closeSubpath();
    p.fillPath(muzzle, white);
    p.strokePath(head, vpInk(2.4));
    p.fillPath(vpEllipse(-55, -18.2, 5.2, 5.2), inkColor());
    if (!pose.sleeping) {
        p.fillPath(vpEllipse(-37.6, -28.1, 4.6, 5.2), inkColor());
        p.fillPath(vpEllipse(-35.4, -27.2, 1.6, 1.6), gardenColours().white);
    } else {
        QPainterPath eye;
        eye.moveTo(-38.5, -25);
        eye.quadTo(-35.3, -22.4, -32.1, -25);
        p.strokePath(eye, vpInk(1.9));
    }
}

// The robin on the sign: its own turn and scale about the sign's top, and what moves it.
VisitorPiece vpRobinPiece(const GardenModel& garden, const VisitorMoment& moment)
{
    const bool night = moment.palette.time == GardenTime::night;
    // A copy, because the draw closures capture it by value and run after this function has
    // returned.
    const GardenPalette palette = moment.palette;
    VisitorPiece piece;
    piece.at = signTop(garden.stage);
    piece.bounds = { -44, -56, 88, 66 };
    // A poke at night wakes the robin for 1.2 seconds, twice as long as the hop it causes, so it
    // stays awake for a moment after coming down.
    const bool sleeping = night && !moment.sincePoke(BerryVisitor::robin, 1.2);
    std::optional<double> hop = moment.sincePoke(BerryVisitor::robin, 0.6);
    // A landing also makes the robin hop, but not at night, and a poke takes precedence over it.
    if (!hop && !night && moment.landedAt && moment.time - *moment.landedAt >= 0
        && moment.time - *moment.landedAt < 0.6)
        hop = moment.time - *moment.landedAt;
    if (const std::optional<double> c = vpEntrance(moment, BerryVisitor::robin, 1.5)) {
        // Flying in from far away: drawn as it is, every frame.
        const double d = std::pow(1 - *c, 3);
        // The distance left shrinks with the cube of the remaining time, so the robin slows as it
        // arrives, and the sine adds an upward arc. At the start the offset is (-320, -200),
        // halfway it is (-40, -85), and it ends at (0, 0).
        const QPointF offset(-320 * d, -200 * d + 60 * std::sin(-vpPi * *c));
        const double wing = 0.5 + 0.5 * std::sin(48 * moment.time);
        piece.draw = [palette, offset, wing, sleeping](QPainter& p) {
            p.rotate(-4);
            p.scale(1.15, 1.15);
            p.translate(offset);
            vpRobin(p, palette, sleeping, wing);
        };
        return piece;
    }
    double rise = 0;
    double turn = 0;
    if (hop) {
        // One half wave over 0.55 seconds: 0.275 seconds gives the peak, 7 units up and 7 degrees
        // of tilt. The min holds the robin down for the rest of the 0.6 seconds.
        const double g = vpStep(std::sin(std::min(*hop / 0.55, 1.0) * vpPi), 0.05);
        rise = -7 * g;
        turn = -7 * g;
    } else if (!moment.still) {
        // An idle loop of 9 seconds. The stretch from 0.6 to 0.78 holds two hops of 0.09 each, and
        // the one from 0.82 to 0.95 a single tilt of up to 9 degrees.
        const double phase = vpFrac(moment.time / 9);
        if (phase > 0.6 && phase < 0.78)
            rise = vpStep(-7 * std::abs(std::sin((phase - 0.6) / 0.09 * vpPi)), 0.5);
        else if (phase > 0.82 && phase < 0.95)
            turn = vpStep(-9 * std::sin((phase - 0.82) / 0.13 * vpPi), 0.5);
    }
    // The key must name every pose value the closure draws with. The palette is captured too but
    // is not in the key, so equal keys mean equal pictures only under the same palette.
    piece.look = "robin:" + QByteArray::number(rise) + ':' + QByteArray::number(turn) + ':'
        + QByteArray::number(int(sleeping));
    piece.draw = [palette, rise, turn, sleeping](QPainter& p) {
        p.rotate(-4);
        p.scale(1.15, 1.15);
        p.translate(0, rise);
        p.rotate(turn);
        vpRobin(p, palette, sleeping, 0);
    };
    return piece;
}

// An entrance comes first, then a flight after a poke, then the walk. Only the two flights set
// `offset`.
VisitorPiece vpLadybirdPiece(const GardenModel& garden, const VisitorMoment& moment)
{
    VisitorPiece piece;
    piece.at = VisitorMoment::ladybirdPosition(garden);
    piece.bounds = { -24, -22, 48, 28 };
    std::optional<QPointF> offset;
    double turn = 0;
    if (const std::optional<double> c = vpEntrance(moment, BerryVisitor::ladybird, 1.5)) {
        const double d = std::pow(1 - *c, 3);
        offset = QPointF(-150 * d, -170 * d + 30 * std::sin(-vpPi * *c));
    } else if (const std::optional<double> e = moment.sincePoke(BerryVisitor::ladybird, 1.2)) {
        const double f = *e / 1.2;
        const double g = std::sin(vpPi * f);
        // A poke sends it up and back: halfway through the 1.2 seconds it is at (14, -34), and it
        // returns to its branch at the end. Meanwhile it tilts 12 degrees one way, then the other.
        offset = QPointF(14 * g, -34 * g);
        turn = -12 * std::sin(2 * vpPi * f);
    }
    if (offset) {
        // Flying: drawn as it is, every frame.
        const double wing = 0.5 + 0.5 * std::sin(60 * moment.time);
        piece.draw = [offset = *offset, turn, wing](QPainter& p) {
            p.scale(1.15, 1.15);
            p.translate(offset);
            p.rotate(turn);
            vpLadybird(p, true, wing);
        };
        return piece;
    }
    // Walking along its branch: only the way it faces changes the picture.
    bool mirrored = false;
    // An 18 second round trip: 7.2 seconds from -10 to 10, a rest of 1.8 seconds, then the same
    // back, mirrored. The min holds the end position during each rest.
    if (!moment.still) {
        const double phase = vpFrac(moment.time / 18);
        double dx = 0;
        if (phase < 0.5) {
            dx = -10 + 20 * vpSmooth(std::min(phase / 0.4, 1.0));
        } else {
            dx = 10 - 20 * vpSmooth(std::min((phase - 0.5) / 0.4, 1.0));
            mirrored = true;
        }
        // The walk moves the piece, not the drawing, so two keys are enough for it. The 1.15
        // matches the scale inside the closure, which does not apply to `at`.
        piece.at += QPointF(1.15 * dx, 0);
    }
    piece.look = mirrored ? "ladybird:left" : "ladybird:right";
    piece.draw = [mirrored](QPainter& p) {
        p.scale(1.15, 1.15);
        if (mirrored)
            p.scale(-1, 1);
        vpLadybird(p, false, 0);
    };
    return piece;
}

// A rect around the origin grown by `scale` (an entrance's pop-in overshoots).
QRectF vpScaled(const QRectF& rect, double scale)
{
    // Multiplying all four numbers scales the rect about the origin, as the closure's p.scale
    // does. A scale below 1 leaves the rect at full size.
    const double k = std::max(scale, 1.0);
    return { rect.x() * k, rect.y() * k, rect.width() * k, rect.height() * k };
}

} // namespace

// A damped swing that starts at 0, overshoots and settles: progress 1/3 gives 1 + 2^-3 = 1.125,
// and progress 1 gives about 1.002, which the rounding in visitorPieces turns into 1.
double popInScale(double progress)
{
    return 1 - std::cos(3 * vpPi * progress) * std::pow(2, -9 * progress);
}

bool foxSleeps(const VisitorMoment& moment)
{
    const bool awake = moment.palette.time == GardenTime::dusk || moment.palette.time == GardenTime::night
        || moment.sincePoke(BerryVisitor::fox, 1.5).has_value();
    return !awake;
}

// The order of the appends is the order of painting, so later pieces cover earlier ones. Bees add
// pieces at both ends: the hive at the very back and the bees themselves in front.
QList<VisitorPiece> visitorPieces(
    const QSet<BerryVisitor>& present, const GardenModel& garden, const VisitorMoment& moment)
{
    const GardenPalette palette = moment.palette;
    QList<VisitorPiece> pieces;
    auto entranceScale = [&](BerryVisitor visitor) {
        // Only the hive and the fox pop in this way; the robin and the ladybird fly in through
        // their own functions. Steps of 0.02 limit the number of keys during the 0.8 seconds.
        const std::optional<double> c = vpEntrance(moment, visitor, 0.8);
        return c ? vpStep(popInScale(*c), 0.02) : 1.0;
    };
    if (present.contains(BerryVisitor::bees)) {
        const double k = entranceScale(BerryVisitor::bees);
        pieces.append({ { 1066, 568 }, "hive:" + QByteArray::number(k), vpScaled({ -52, -118, 104, 134 }, k),
            [palette, k](QPainter& p) {
                p.scale(k, k);
                vpHive(p, palette);
            } });
    }
    if (present.contains(BerryVisitor::fox)) {
        const double k = entranceScale(BerryVisitor::fox);
        const VpFoxPose pose = vpFoxPose(moment);
        pieces.append({ VisitorMoment::foxPosition(),
            "fox:" + QByteArray::number(k) + ':' + QByteArray::number(pose.breath) + ':'
                + QByteArray::number(pose.wag) + ':' + QByteArray::number(pose.ear) + ':'
                + QByteArray::number(int(pose.sleeping)),
            vpScaled({ -68, -64, 136, 80 }, k), [palette, k, pose](QPainter& p) {
                p.scale(k, k);
                vpFox(p, palette, pose);
            } });
        // The letters change with every frame, so they form a piece of their own with an empty
        // key. The fox's picture can then still be reused beneath them.
        if (pose.sleeping && !moment.still) {
            const double time = moment.time;
            pieces.append({ VisitorMoment::foxPosition(), {}, vpScaled(vpSleepZBounds(-14, -52), k),
                [k, time](QPainter& p) {
                    p.scale(k, k);
                    vpSleepZ(p, time, -14, -52);
                } });
        }
    }
    if (present.contains(BerryVisitor::robin))
        pieces.append(vpRobinPiece(garden, moment));
    // In winter a ladybird is left out even when the set contains it.
    if (present.contains(BerryVisitor::ladybird) && palette.season != BerrySeason::winter)
        pieces.append(vpLadybirdPiece(garden, moment));
    if (present.contains(BerryVisitor::hedgehog)) {
        const HedgehogPosition position = moment.hedgehogX();
        const QPointF at(position.x, 626);
        const QRectF bounds(-42, -40, 84, 48);
        // Winter is tested before the poke, so a sleeping hedgehog does not curl up when touched.
        if (palette.season == BerrySeason::winter) {
            pieces.append(
                { at, "hedgehog:asleep", bounds, [palette](QPainter& p) { vpHedgehogAsleep(p, palette); } });
            if (!moment.still) {
                const double time = moment.time;
                pieces.append(
                    { at, {}, vpSleepZBounds(16, -30), [time](QPainter& p) { vpSleepZ(p, time, 16, -30); } });
            }
        } else if (moment.sincePoke(BerryVisitor::hedgehog, 1.8)) {
            pieces.append(
                { at, "hedgehog:curled", bounds, [palette](QPainter& p) { vpHedgehogCurled(p, palette); } });
        } else {
            const double phase = moment.still ? 0 : moment.time;
            // The movement that is not in use is set to 0. vpHedgehogPosed would ignore it, but in
            // the key it would make the same picture look like many.
            const double bob = position.walking ? vpHedgehogBob(phase) : 0;
            const double head = position.walking ? 0 : vpHedgehogHead(phase);
            const int facing = position.facing;
            const bool walking = position.walking;
            pieces.append({ at,
                "hedgehog:" + QByteArray::number(facing) + ':' + QByteArray::number(int(walking)) + ':'
                    + QByteArray::number(bob) + ':' + QByteArray::number(head),
                bounds, [palette, facing, walking, bob, head](QPainter& p) {
                    // The hedgehog is drawn facing right, so a facing of -1 mirrors it.
                    p.scale(facing, 1);
                    vpHedgehogPosed(p, palette, walking, bob, head);
                } });
        }
    }
    if (present.contains(BerryVisitor::bees)) {
        const QList<BeePosition> bees = moment.beePositions(garden);
        for (qsizetype i = 0; i < bees.size(); ++i) {
            const int facing = bees[i].facing;
            // Adding the index to the angle keeps the bees from beating in step. The value runs
            // from 0.3 to 1 in steps of 0.05, so each facing has at most 15 pictures.
            const double wing
                = moment.still ? 1 : vpStep(0.65 + 0.35 * std::sin(55 * moment.time + double(i)), 0.05);
            pieces.append({ { bees[i].x, bees[i].y },
                "bee:" + QByteArray::number(facing) + ':' + QByteArray::number(wing), { -18, -22, 36, 32 },
                [palette, facing, wing](QPainter& p) {
                    p.scale(facing, 1);
                    vpBee(p, palette, wing);
                } });
        }
    }
    return pieces;
}

void visitors(QPainter& painter, const QSet<BerryVisitor>& present, const GardenModel& garden,
    const VisitorMoment& moment)
{
    for (const VisitorPiece& piece : visitorPieces(present, garden, moment)) {
        // The closures move and scale the painter freely; the save and restore around each keep
        // that from reaching the next piece.
        painter.save();
        painter.translate(piece.at);
        piece.draw(painter);
        painter.restore();
    }
}

// Shows one visitor on its own, under a fixed summer day palette whatever the garden's state. A
// time of exactly 0 asks for a still picture. The outer save and restore let the cases change the
// painter without undoing it.
void visitorPortrait(QPainter& painter, BerryVisitor visitor, double time)
{
    VisitorMoment moment;
    moment.palette = GardenPalette::make(BerrySeason::summer, GardenTime::day);
    moment.time = time;
    moment.still = time == 0;
    const GardenPalette& palette = moment.palette;
    painter.save();
    switch (visitor) {
    case BerryVisitor::bees: {
        painter.save();
        painter.translate(-20, 36);
        painter.scale(0.8, 0.8);
        vpHive(painter, palette);
        painter.restore();
        const std::tuple<double, double, double> bees[]
            = { { 36, -24, 1.3 }, { 56, 4, 1.1 }, { 20, -44, 1.05 } };
        for (int k = 0; k < 3; ++k) {
            const auto& [x, y, scale] = bees[k];
            painter.save();
            // Each bee floats 2 units up and down, its index shifting it within the cycle. Nothing
            // is rounded here, as a portrait has no key.
            painter.translate(x, 2 * std::sin(3 * time + k) + y);
            painter.scale(scale, scale);
            vpBee(painter, palette, time == 0 ? 1 : 0.65 + 0.35 * std::sin(55 * time + k));
            painter.restore();
        }
        break;
    }
    case BerryVisitor::ladybird:
        leaf(
            painter, GardenRGB::hex(vpHex(gardenColours().visitorTones.portraitLeaf)), { -60, 24 }, -12, 122);
        painter.translate(2, 14);
        painter.scale(2.7, 2.7);
        vpLadybird(painter, false, 0);
        break;
    case BerryVisitor::robin: {
        QPainterPath post;
        post.addRoundedRect(QRectF(-9, -4, 18, 44), 3, 3);
        vpShape(painter, post, gardenColours().visitors.portraitPost, 2.6);
        QPainterPath cap;
        cap.addRoundedRect(QRectF(-13, -10, 26, 8), 2.5, 2.5);
        vpShape(painter, cap, gardenColours().visitors.portraitPostCap, 2.4);
        // The cap's upper edge is at y = -10 and the robin's feet are at its own y = 0, so this
        // stands it on the post.
        painter.translate(-2, -10);
        painter.scale(1.85, 1.85);
        vpRobin(painter, palette, false, 0);
        break;
    }
    case BerryVisitor::hedgehog:
        painter.translate(-6, 36);
        painter.scale(1.75, 1.75);
        vpHedgehog(painter, palette, false, time);
        break;
    case BerryVisitor::fox: {
        painter.translate(6, 38);
        painter.scale(1.12, 1.12);
        const VpFoxPose pose = vpFoxPose(moment);
        vpFox(painter, palette, pose);
        // As in the garden: a fox asleep in a moving portrait breathes out its letters.
        if (pose.sleeping && !moment.still)
            vpSleepZ(painter, time, -14, -52);
        break;
    }
    }
    painter.restore();
}

} // namespace tarnwick::gardenpaint
