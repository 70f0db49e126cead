/*
 * Draws the garden's gardener and its watering can as two separate vector pictures, and tints
 * finished images for the time of day. Both pictures are built from filled and outlined paths in
 * fixed coordinates, laid down from back to front, so the order of the calls decides what covers
 * what. The tint is picked by gardenerTint and can be applied by multiplyImage to an image the
 * caller has already painted; nothing is kept between calls.
 */
#include "TarnwickApp/Screens/Garden/GardenGardenerPaint.h"

#include "TarnwickApp/Screens/Garden/GardenColours.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace tarnwick::gardenpaint {

namespace {

// Takes a centre and two radii, not a rectangle.
QPainterPath ggEllipse(double cx, double cy, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// An outline of 0 leaves the shape without a contour, as for the belly and the inner ears. The
// line is centred on the path, so half of it lies outside the fill.
void ggShape(QPainter& p, const QPainterPath& path, const QColor& fill, double outline = 3)
{
    p.fillPath(path, fill);
    if (outline > 0)
        p.strokePath(path, QPen(inkColor(), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

// The figure is built around the vertical line x = 104; paired parts such as ears, eyes and cheeks
// stand at equal distances from it. The painter is handed back as it was found.
void gardener(QPainter& painter)
{
    QPainter& p = painter;
    const GardenColours& colours = gardenColours();
    const QColor& fur = colours.gardenerFur;
    const QColor& earInside = colours.gardenerEarInside;
    const QColor& belly = colours.gardenerBelly;
    const QColor& straw = colours.gardenerStraw;
    const QColor& strawShade = colours.gardenerStrawShade;
    p.save();
    // Feet, then the round body with its pale belly.
    ggShape(p, ggEllipse(82, 156, 15, 8), fur);
    ggShape(p, ggEllipse(126, 156, 15, 8), fur);
    ggShape(p, ggEllipse(104, 108, 55, 48), fur);
    ggShape(p, ggEllipse(104, 120, 32, 25), belly, 0);
    // Ears peeping out under the hat's brim.
    for (const double x : { 64.0, 144.0 }) {
        // Drawn after the body but before the hat, so the brim later covers the tops of the ears.
        ggShape(p, ggEllipse(x, 64, 17, 17), fur);
        ggShape(p, ggEllipse(x, 64, 8.5, 8.5), earInside, 0);
    }
    // Face: eyes with their shine, nose and smile.
    for (const double x : { 86.0, 122.0 }) {
        p.fillPath(ggEllipse(x, 94, 9, 9), inkColor());
        p.fillPath(ggEllipse(x + 3, 90.8, 3, 3), colours.white);
    }
    p.fillPath(ggEllipse(104, 110, 8, 5.6), inkColor());
    QPainterPath smile;
    smile.moveTo(95, 121);
    smile.quadTo(104, 128, 113, 121);
    p.strokePath(smile, QPen(inkColor(), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.fillPath(ggEllipse(74, 112, 8, 5), colours.gardenerCheek);
    p.fillPath(ggEllipse(134, 112, 8, 5), colours.gardenerCheek);
    // A straw hat with a green band and a leaf tucked in.
    QPainterPath crown;
    crown.moveTo(76, 62);
    crown.cubicTo(76, 30, 132, 30, 132, 62);
    crown.closeSubpath();
    // The brim goes down before the crown, whose base then hides the brim's far edge.
    QPainterPath brim = ggEllipse(104, 63, 52, 10);
    ggShape(p, brim, straw);
    ggShape(p, crown, straw);
    QPainterPath band;
    band.moveTo(77.5, 52);
    band.cubicTo(95, 57, 113, 57, 130.5, 52);
    band.lineTo(131.6, 60);
    band.cubicTo(113, 65, 95, 65, 76.4, 60);
    band.closeSubpath();
    ggShape(p, band, colours.gardenerHatBand, 2.2);
    QPainterPath weave;
    for (const double x : { 90.0, 104.0, 118.0 }) {
        weave.moveTo(x, 40);
        // The lower end leans away from the middle by a tenth of its distance: x = 90 ends at
        // 88.6, while 104 stays straight.
        weave.lineTo(x + (x - 104) * 0.1, 50);
    }
    p.strokePath(weave, QPen(strawShade, 2, Qt::SolidLine, Qt::RoundCap));
    p.save();
    // Moves to the hat first and turns there, so the leaf itself can be drawn at the origin with
    // angle 0.
    p.translate(124, 55);
    p.rotate(-55);
    leaf(p, GardenRGB::hex(toneHex(gardenColours().sceneTones.gardenerHatLeaf)), { 0, 0 }, 0, 16, 2, 1.4);
    p.restore();
    p.restore();
}

void gardenerCan(QPainter& painter)
{
    QPainter& p = painter;
    const GardenColours& colours = gardenColours();
    const QColor& tin = colours.gardenerTin;
    const QColor& tinShade = colours.gardenerTinShade;
    const QColor& fur = colours.gardenerFur;
    p.save();
    // Spout from the can's lower side out to the rose on the left.
    QPainterPath spout;
    // Ends at x = 38, inside the body that starts at 34 and is drawn later, so the joint stays
    // hidden.
    spout.moveTo(38, 128);
    spout.lineTo(10, 128);
    spout.lineTo(10, 136);
    spout.lineTo(38, 140);
    spout.closeSubpath();
    ggShape(p, spout, tinShade, 2.6);
    QPainterPath rose;
    rose.addRoundedRect(QRectF(2, 124, 9, 16), 3, 3);
    ggShape(p, rose, tin, 2.6);
    // Handle arching over the top.
    QPainterPath handle;
    handle.moveTo(42, 108);
    handle.cubicTo(42, 82, 74, 82, 74, 108);
    // Two strokes of one path: ink 8 wide, then tin 4 wide over it, which leaves a contour of 2 on
    // both sides.
    p.strokePath(handle, QPen(inkColor(), 8, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(handle, QPen(tinShade, 4, Qt::SolidLine, Qt::RoundCap));
    // The body with a band and a shine.
    QPainterPath body;
    body.addRoundedRect(QRectF(34, 104, 44, 44), 8, 8);
    ggShape(p, body, tin);
    QPainterPath bandLine;
    bandLine.moveTo(35.5, 116);
    bandLine.lineTo(76.5, 116);
    p.strokePath(bandLine, QPen(tinShade, 3, Qt::SolidLine, Qt::FlatCap));
    QPainterPath glint;
    glint.moveTo(42, 124);
    glint.lineTo(42, 140);
    p.strokePath(glint, QPen(colours.gardenerTinGlint, 3.4, Qt::SolidLine, Qt::RoundCap));
    // The gardener's paw on the handle.
    ggShape(p, ggEllipse(58, 86, 10, 9), fur);
    p.restore();
}

// A value outside the four times gives white, which multiplyImage treats as nothing to do.
QColor gardenerTint(GardenTime time)
{
    switch (time) {
    case GardenTime::morning:
        return gardenColours().gardenerMorning;
    case GardenTime::day:
        return Qt::white;
    case GardenTime::dusk:
        return gardenColours().gardenerDusk;
    case GardenTime::night:
        return gardenColours().gardenerNight;
    }
    return Qt::white;
}

// Changes the image in place, converting its format if needed. The tint's own alpha is not used.
void multiplyImage(QImage& image, const QColor& tint)
{
    if (tint == QColor(Qt::white))
        return;
    // The loop reads each line as 32-bit QRgb values and relies on colours being premultiplied, so
    // other formats are converted first.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int r = tint.red();
    const int g = tint.green();
    const int b = tint.blue();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Whole-number arithmetic rounds down: a channel of 200 under a tint of 128 becomes
            // 100. No factor exceeds 1, so a channel cannot grow past its alpha.
            const QRgb c = line[x];
            // Premultiplied channels scale the same way as plain ones, so the opacity stays put.
            line[x] = qRgba(qRed(c) * r / 255, qGreen(c) * g / 255, qBlue(c) * b / 255, qAlpha(c));
        }
    }
}

} // namespace tarnwick::gardenpaint
