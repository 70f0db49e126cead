/*
 * Computes and paints short animated effects, such as sparks, hexagon ripples, confetti, rings and
 * glows, from the time or progress the caller passes in. Several effects come in two halves: one
 * function works out plain numbers for a moment, and a painting function draws them between save
 * and restore. The random effects reseed their generator on every call, so a frame does not depend
 * on earlier frames and the order of the draws fixes the picture. The state kept here between
 * calls is a small cache of grown glow outlines. The shockwave ring writes pixels itself where the
 * painter's state allows, and otherwise goes through the painter.
 */
#include "TarnwickApp/Screens/Panels/Motion.h"

#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

quint64 SplitMix64::next()
{
    // The state only counts up by an odd constant, wrapping at 64 bits, so it passes through every
    // value before it repeats; the shifts and multiplications below scatter it into the output.
    m_state += 0x9E3779B97F4A7C15ULL;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace motion {

namespace {
constexpr double pi = std::numbers::pi;

QColor withAlpha(QColor colour, double alpha)
{
    // Scales the alpha the colour already has instead of replacing it: a colour at 0.5 asked for
    // 0.5 ends at 0.25. The clamp lets callers pass values that run past 1.
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0) * colour.alphaF()));
    return colour;
}

// Declared early because the two public hex painters call it before its definition, which needs
// motionHexCells above it.
void drawHexCells(QPainter& painter, QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band, bool overResting);
} // namespace

double clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

double progress(double t, double a, double b)
{
    // a and b must differ, or this divides by zero. From 1 to 3, t = 1.5 gives 0.25.
    return clamp01((t - a) / (b - a));
}

// The result passes 1 on the way and is not clamped. With k = 2.2 it peaks near 1.154 at u of
// about 0.54, then settles back to 1.
double overshoot(double u, double k)
{
    const double v = u - 1.0;
    return 1.0 + (k + 1.0) * v * v * v + k * v * v;
}

double livePulseOpacity(double seconds, bool reduceMotion)
{
    if (reduceMotion)
        return 1.0;
    // A smooth breath between 1.0 and 0.3, one cycle every 1.8 s.
    return 0.65 + 0.35 * std::cos(2.0 * pi * seconds / 1.8);
}

SparkFrame sparkBurst(double p, int count, quint64 seed, double reach, double thickness, QSizeF size)
{
    SparkFrame frame;
    // Written as a negated range so that a NaN progress also gives an empty frame.
    if (!(p > 0.0 && p < 1.0) || count <= 0)
        return frame;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Cubic ease-out: halfway through, the sparks have already covered 0.875 of their way.
    const double spread = 1.0 - std::pow(1.0 - p, 3.0);
    frame.lineWidth = (1.0 - 0.6 * p) * thickness;
    frame.opacity = 1.0 - p;
    // Gravity, added to the outer end alone, so a line tilts downwards as it ages: 7.5 at p = 0.5.
    const double droop = 30.0 * p * p;
    SplitMix64 random(seed);
    // The first value is thrown away. Dropping this call would shift every later draw and change
    // the picture of every seed.
    random.next();
    for (int i = 0; i < count; ++i) {
        // Three draws per spark, each in its own statement so that their order is fixed. Another
        // draw in the loop would move all the sparks after it.
        const double u1 = random.unit();
        const double u2 = random.unit();
        const double u3 = random.unit();
        // Even spacing round the circle, with a jitter of up to 0.18 radians either way.
        const double angle = 2.0 * pi * i / count + 0.36 * u1 - 0.18;
        const double outer = (0.55 + 0.45 * u2) * spread;
        // The tail shortens as the burst ages. Early on it can be longer than the way travelled
        // (at p = 0.1, outer may be 0.149 and the tail nearly 0.198), and the floor at 0 keeps the
        // line from starting on the far side of the centre.
        const double inner = std::max(0.0, outer - (0.12 + 0.1 * u3) * (1.0 - p));
        const QPointF direction(std::cos(angle), std::sin(angle));
        frame.lines.append({ centre + reach * inner * direction,
            centre + reach * outer * direction + QPointF(0, droop), i });
    }
    return frame;
}

void paintSparkBurst(QPainter& painter, const QRectF& rect, double p, int count, quint64 seed, double reach,
    const QList<QColor>& colours, double thickness)
{
    // The frame is worked out for a rectangle at the origin, and the translate below moves it into
    // place. An empty colour list must return early because the index is taken modulo its size.
    const SparkFrame frame = sparkBurst(p, count, seed, reach, thickness, rect.size());
    if (frame.lines.isEmpty() || colours.isEmpty())
        return;
    painter.save();
    painter.translate(rect.topLeft());
    for (const SparkLine& line : frame.lines) {
        QPen pen(withAlpha(colours.at(line.colourIndex % colours.size()), frame.opacity), frame.lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(line.from, line.to);
    }
    painter.restore();
}

double hexIntensity(QPointF cellCentre, double base, const QList<Ripple>& ripples, double speed, double band)
{
    // Ripples add up, so where they cross the result can exceed 1; it is left to the caller to cap
    // it.
    double w = base;
    for (const Ripple& ripple : ripples) {
        // A negative age is a ripple that has not started. At 1.6 the fade factor below reaches 0,
        // so dropping the ripple there causes no jump.
        if (ripple.age < 0.0 || ripple.age >= 1.6)
            continue;
        const QPointF d = cellCentre - ripple.centre;
        // Distance from the moving wave front, measured in bands, so band must not be 0. At age
        // 0.8 a cell right on the front gains 0.75 * 0.5 = 0.375, and one a whole band away about
        // 0.138.
        const double z = (std::hypot(d.x(), d.y()) - speed * ripple.age) / band;
        w += 0.75 * (1.0 - ripple.age / 1.6) * std::exp(-z * z);
    }
    return w;
}

void paintHexField(QPainter& painter, QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band)
{
    drawHexCells(painter, size, cell, base, colour, ripples, speed, band, false);
}

void paintHexRipples(QPainter& painter, QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band)
{
    drawHexCells(painter, size, cell, base, colour, ripples, speed, band, true);
}

namespace {
QList<HexCell> motionHexCells(QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band, bool overResting)
{
    QList<HexCell> cells;
    // Returns before the row and column counts, which divide by the cell size.
    if (cell <= 0.0)
        return cells;
    // Over a field already drawn at rest, a lifted cell's outline goes on with the opacity that makes the
    // two layers add up to its own, and a resting cell is left alone.
    const double resting = std::min(base, 1.0) * colour.alphaF();
    // Spacing of hexagons that stand on a corner: about the square root of 3 times the cell size
    // across, and one and a half times down, with odd rows shifted by half a column.
    const double cw = 1.732 * cell;
    const double rh = 1.5 * cell;
    // The extra rows and columns here and the start at -1 cover cells whose centre lies outside
    // the area but which still reach into it.
    const int lastRow = int(size.height() / rh) + 2;
    const int lastColumn = int(size.width() / cw) + 2;
    for (int r = -1; r <= lastRow; ++r) {
        // Compared with 0 rather than 1 because -1 % 2 is -1 in C++, and the first row is -1.
        const bool odd = (r % 2) != 0;
        for (int c = -1; c <= lastColumn; ++c) {
            const QPointF centre(c * cw + (odd ? cw / 2.0 : 0.0), r * rh);
            const double w = hexIntensity(centre, base, ripples, speed, band);
            // Cells too faint to see are skipped. Over a resting field the test is on the lift
            // alone, so cells no ripple reaches are not painted twice.
            if (w <= 0.01 || (overResting && w - base <= 0.01))
                continue;
            double outline = std::min(w, 1.0);
            // Solves source-over for the upper layer. With an opaque colour, base 0.2 and w 0.6
            // this gives 0.4 / 0.8 = 0.5, and 0.2 + 0.5 * 0.8 is 0.6 again. At a base of 0.01 or
            // less the resting field drew no outline, so there is nothing to subtract; the other
            // tests keep the divisors above 0.
            if (overResting && base > 0.01 && resting < 1.0 && colour.alpha() > 0)
                outline = (outline * colour.alphaF() - resting) / (1.0 - resting) / colour.alphaF();
            // The fill sets in only above 0.3 and uses the uncapped w: 0.8 gives 0.11.
            cells.append({ centre, outline, w > 0.3 ? (w - 0.3) * 0.22 : 0.0 });
        }
    }
    return cells;
}

// Builds the corner polygon once and moves it to each centre. Both hex painters end here and
// differ only in overResting.
void drawHexCells(QPainter& painter, QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band, bool overResting)
{
    const QPolygonF corners = hexCellShape(cell);
    painter.save();
    for (const HexCell& hex : motionHexCells(size, cell, base, colour, ripples, speed, band, overResting)) {
        painter.setPen(QPen(withAlpha(colour, hex.outline), hexCellLineWidth));
        painter.setBrush(hex.fill > 0.0 ? QBrush(withAlpha(colour, hex.fill)) : QBrush(Qt::NoBrush));
        painter.drawPolygon(corners.translated(hex.centre));
    }
    painter.restore();
}
} // namespace

QPolygonF hexCellShape(double cell)
{
    QPolygonF corners;
    for (int k = 0; k < 6; ++k) {
        const double a = (30.0 + 60.0 * k) * pi / 180.0;
        // The first corner is at 30 degrees, which puts corners at the top and bottom. The factor
        // 0.92 leaves a gap between neighbours: a cell of 10 has its corners at 9.2.
        corners << QPointF(std::cos(a), std::sin(a)) * 0.92 * cell;
    }
    return corners;
}

// Goes through the same selection as paintHexRipples, so the two agree. The opacities are factors
// on the colour's own alpha, which the outline has already been divided by, so a caller must
// multiply them by it as withAlpha does.
QList<HexCell> hexRippleCells(QSizeF size, double cell, double base, const QColor& colour,
    const QList<Ripple>& ripples, double speed, double band)
{
    return motionHexCells(size, cell, base, colour, ripples, speed, band, true);
}

StampState stampState(double age)
{
    StampState state;
    const double phase = clamp01(age / 0.32);
    if (age > 0.0) {
        // Shrinks from 1.8 to 1 in 0.32 s and dips below on the way: the overshoot's peak of 1.154
        // brings the scale to about 0.88 near 0.17 s.
        state.scale = 1.8 - 0.8 * overshoot(phase, 2.2);
        const double q = clamp01(age / 0.14);
        state.opacity = 1.0 - (1.0 - q) * (1.0 - q);
    }
    // The blur is gone a third of the way through the landing, at about 0.107 s. Before the start
    // it is the full 6, with opacity still 0.
    state.blur = 6.0 * std::max(0.0, 1.0 - 3.0 * phase);
    return state;
}

void paintStampText(QPainter& painter, QPointF centre, const QString& text, double age, QFont font,
    const QColor& colour, double tracking)
{
    const StampState state = stampState(age);
    if (state.opacity <= 0.0)
        return;
    // Replaces whatever letter spacing the caller's font carried; the font is a copy, so the
    // caller's own is untouched.
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    painter.save();
    painter.setFont(font);
    painter.translate(centre);
    // Scaling after the move makes the text grow about its centre, since the box below is
    // symmetrical around the origin. The blur offsets are scaled with it.
    painter.scale(state.scale, state.scale);
    const QRectF box(-600, -40, 1200, 80);
    // A cheap blur: a few faint copies around the text while it lands.
    if (state.blur > 0.5) {
        painter.setPen(withAlpha(colour, state.opacity * 0.25));
        for (int k = 0; k < 8; ++k) {
            const double a = k * pi / 4.0;
            painter.drawText(box.translated(std::cos(a) * state.blur * 0.5, std::sin(a) * state.blur * 0.5),
                Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        // The middle copy stays at half strength while the faint ones surround it. That lasts
        // until the blur falls to 0.5, a little under 0.1 s in.
        painter.setPen(withAlpha(colour, state.opacity * 0.5));
    } else {
        painter.setPen(withAlpha(colour, state.opacity));
    }
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

ConfettiFrame confettiBurst(
    double age, int count, quint64 seed, QPointF unitOrigin, double power, double lifetime, QSizeF size)
{
    ConfettiFrame frame;
    if (!(age > 0.0 && age < lifetime) || count <= 0)
        return frame;
    const QPointF origin(size.width() * unitOrigin.x(), size.height() * unitOrigin.y());
    const double fall = 260.0 * age * age;
    // Distance under drag: the starting speed decays exponentially, so a piece covers about 0.5 of
    // its speed value in the first second and can never pass 0.625 of it.
    const double travel = (1.0 - std::exp(-1.6 * age)) / 1.6;
    const double life = age / lifetime;
    // Full opacity for the first 60 % of the life, then a straight fade: 0.5 at 80 %.
    frame.opacity = life <= 0.6 ? 1.0 : 1.0 - std::min((life - 0.6) / 0.4, 1.0);
    SplitMix64 random(seed);
    // Skips one value, as sparkBurst does; the five draws per piece below likewise depend on their
    // order.
    random.next();
    for (int i = 0; i < count; ++i) {
        const double u1 = random.unit();
        const double u2 = random.unit();
        const double u3 = random.unit();
        const double u4 = random.unit();
        const double u5 = random.unit();
        // From -171 to -9 degrees. As y grows downwards, every piece starts off upwards, and the
        // fall term brings it back.
        const double angle = -0.95 * pi + 0.9 * pi * u1;
        const double speed = power * (0.45 + 0.55 * u2);
        const double spin = 4.0 + 8.0 * u3;
        ConfettiPiece piece;
        piece.size = QSizeF(6.0 + 5.0 * u4, 9.0 + 6.0 * u5);
        // The sine adds a sideways sway of up to 14, with the index as its phase so that
        // neighbours do not swing together.
        piece.position
            = QPointF(origin.x() + speed * travel * std::cos(angle) + 14.0 * std::sin(3.0 * age + i),
                origin.y() + speed * travel * std::sin(angle) + fall);
        piece.rotation = spin * age + i;
        // Runs between 1 and -1, narrowing the piece to nothing and mirroring it, which reads as a
        // flake turning over.
        piece.flip = std::cos(0.7 * spin * age + i);
        piece.ellipse = i % 3 == 0;
        piece.colourIndex = i;
        frame.pieces.append(piece);
    }
    return frame;
}

QList<QColor> defaultConfettiColours()
{
    // The order matters: pieces take colours by index modulo the list size. With six colours and
    // every third piece an ellipse, the ellipses come out only in the first and fourth.
    return { MotionPalette::butter(), MotionPalette::pink(), MotionPalette::sky(), MotionPalette::mint(),
        MotionPalette::ink(), MotionPalette::amber() };
}

void paintConfettiBurst(QPainter& painter, QSizeF size, double age, int count, quint64 seed,
    QPointF unitOrigin, double power, const QList<QColor>& colours, double lifetime)
{
    const ConfettiFrame frame = confettiBurst(age, count, seed, unitOrigin, power, lifetime, size);
    if (frame.pieces.isEmpty() || colours.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const ConfettiPiece& piece : frame.pieces) {
        // A save for each piece, so that its move, turn and flip do not carry over to the next.
        painter.save();
        painter.translate(piece.position);
        painter.rotate(piece.rotation * 180.0 / pi);
        // Comes after the rotation so that the piece narrows along its own width, not along the
        // screen's.
        painter.scale(piece.flip, 1.0);
        painter.setBrush(withAlpha(colours.at(piece.colourIndex % colours.size()), frame.opacity));
        const QRectF rect(
            -piece.size.width() / 2, -piece.size.height() / 2, piece.size.width(), piece.size.height());
        if (piece.ellipse)
            painter.drawEllipse(rect.adjusted(1, 2, -1, -2));
        else
            painter.drawRoundedRect(rect, 2, 2);
        painter.restore();
    }
    painter.restore();
}

double impactFlashAlpha(double age)
{
    // 0.85 at the moment of impact and about 0.42 after 0.1 s. It never reaches 0 by itself, so
    // paintImpactFlash stops at 0.001, just short of one second.
    return age < 0.0 ? 0.0 : 0.85 * std::exp(-7.0 * age);
}

void paintImpactFlash(QPainter& painter, QPointF centre, double age, double radius, const QColor& colour)
{
    const double alpha = impactFlashAlpha(age);
    if (alpha <= 0.001 || radius <= 0.0)
        return;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, withAlpha(colour, alpha));
    gradient.setColorAt(1, withAlpha(colour, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

ShockwaveState shockwave(double p, double maxRadius, double width)
{
    ShockwaveState state;
    const double clamped = clamp01(p);
    // Half the radius is reached at a tenth of the progress. The formula would end at about 0.999,
    // so the end is set to exactly 1.
    const double eased = clamped >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * clamped);
    state.radius = maxRadius * eased;
    // Zero at both ends, which is how paintShockwaveRing knows there is nothing to draw.
    state.opacity = (clamped > 0.0 && clamped < 1.0) ? std::pow(1.0 - clamped, 1.4) : 0.0;
    state.lineWidth = std::max(width * (1.0 - clamped), 0.5);
    return state;
}

namespace {

// The share of a pixel (a unit square about its centre) on the inner side of a straight edge `s` pixels
// from the centre, the edge's normal making components `a` <= `b` (|cos|, |sin|): the area a rasteriser
// gives it.
float edgeCoverage(float s, float a, float b)
{
    // The farthest a corner of the pixel reaches along the edge's normal; beyond it the pixel lies
    // wholly on one side.
    const float half = 0.5f * (a + b);
    if (s >= half)
        return 1;
    if (s <= -half)
        return 0;
    // Here the edge cuts two opposite sides, so the area grows linearly. For an upright edge (a =
    // 0, b = 1) an s of 0.25 gives 0.75. With a = 0 this branch takes all that is left, so the
    // division by a below is not reached.
    if (std::abs(s) <= 0.5f * (b - a))
        return 0.5f + s / b;
    const float t = half - std::abs(s);
    // The edge cuts off one corner, a triangle of this area. At 45 degrees and s of about 0.354 it
    // is 0.125, so the coverage is 0.875.
    const float corner = t * t / (2 * a * b);
    return s > 0 ? 1 - corner : corner;
}

// `pixel` under `colour` (premultiplied) at `coverage` of 255, as the raster engine blends an antialiased
// span.
quint32 blendOver(quint32 pixel, quint32 colour, quint32 coverage)
{
    // Multiplies four channels by a / 255 with rounding, two at a time, each with 16 bits of room:
    // 255 times 128 gives 128. The second pair is left in its high position, so it is masked
    // without the last shift.
    const auto multiply = [](quint32 x, quint32 a) {
        quint32 t = (x & 0xff00ff) * a;
        t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * a;
        x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
        return x | t;
    };
    const quint32 source = coverage >= 255 ? colour : multiply(colour, coverage);
    // Source-over. A premultiplied channel is no larger than its alpha, so the sum stays within
    // 255 and does not spill into the next channel.
    return source + multiply(pixel, 255 - (source >> 24));
}

// The ring straight into the picture `painter` draws on, where it is one with no turn, shear or clip other
// than a rectangle: stroked by the painter, a ring the size of the scene is turned into curves, stroked,
// flattened and rasterised cell by cell, a third of a knock frame's cost. Here each pixel near the ring
// takes the share of it that lies between the ring's two circles (the stroker's flattened curves lay the
// edges up to half a pixel inside them). False where the painter's state asks for the general path.
bool paintRingDirectly(
    QPainter& painter, QPointF centre, double radius, double lineWidth, const QColor& colour)
{
    // Nothing is drawn before a return of false, so the caller can stroke the ring instead. True
    // also covers the cases where there is nothing to draw. The device type must be checked before
    // the cast below.
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || !painter.testRenderHint(QPainter::Antialiasing)
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform& transform = painter.deviceTransform();
    // Equal, positive scales keep the circle a circle, which the distance tests below rely on.
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m11() != transform.m22())
        return false;
    QRect clip(QPoint(), image->size());
    if (painter.hasClipping()) {
        // The clip is kept in device pixels; a rectangle there comes back as one in the painter's points.
        if (painter.clipRegion().rectCount() > 1)
            return false;
        const QRectF bounds = transform.mapRect(painter.clipBoundingRect());
        // QRect's right and bottom are inclusive, hence the 1 taken off after rounding.
        clip &= QRect(QPoint(int(std::lround(bounds.left())), int(std::lround(bounds.top()))),
            QPoint(int(std::lround(bounds.right())) - 1, int(std::lround(bounds.bottom())) - 1));
    }
    const double scale = transform.m11();
    const QPointF at = transform.map(centre);
    const double outer = (radius + lineWidth / 2) * scale;
    const double inner = (radius - lineWidth / 2) * scale;
    // Small rings bend within a pixel, where an edge is not straight.
    if (inner < 4)
        return false;
    if (clip.isEmpty())
        return true;
    QColor faded = colour;
    // Writing pixels bypasses the painter, so its opacity has to be worked into the colour here.
    faded.setAlphaF(float(colour.alphaF() * painter.opacity()));
    const quint32 premultiplied = qPremultiply(faded.rgba());
    if ((premultiplied >> 24) == 0)
        return true;
    const float cx = float(at.x());
    const float cy = float(at.y());
    const float ro = float(outer);
    const float ri = float(inner);
    const int top = std::max(clip.top(), int(std::floor(cy - ro - 1)));
    const int bottom = std::min(clip.bottom(), int(std::ceil(cy + ro + 1)));
    // constBits gives the image's present buffer, whereas bits() would first make a copy if the
    // data were shared.
    uchar* bits = const_cast<uchar*>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    // Pixels more than this from an edge lie wholly on one side of it.
    const float corner = 0.7072f;
    // Limits are kept squared so that most tests need no square root; -1 can never be met. With ro
    // = 20 and ri = 17, pixels between about 17.71 and 19.29 are solid. A ring thinner than about
    // 1.41 has no solid pixels at all.
    const float solidOuter = ro - corner > 0 ? (ro - corner) * (ro - corner) : -1;
    const float solidInner = (ri + corner) * (ri + corner);
    const float emptyOuter = (ro + corner) * (ro + corner);
    const float emptyInner = ri - corner > 0 ? (ri - corner) * (ri - corner) : -1;
    // Blends the pixels from `from` to `to`, both included, after cutting them to the clip; an
    // empty range does nothing.
    const auto blendSpan = [&](quint32* row, int y, int from, int to) {
        from = std::max(from, clip.left());
        to = std::min(to, clip.right());
        const float dy = float(y) + 0.5f - cy;
        for (int x = from; x <= to; ++x) {
            const float dx = float(x) + 0.5f - cx;
            const float squared = dx * dx + dy * dy;
            if (squared >= emptyOuter || squared <= emptyInner)
                continue;
            if (squared >= solidInner && squared <= solidOuter) {
                row[x] = blendOver(row[x], premultiplied, 255);
                continue;
            }
            const float d = std::sqrt(squared);
            // Cannot divide by zero: the inner radius is at least 4, so pixels near the centre
            // were skipped above.
            const float over = 1 / d;
            const float nx = std::abs(dx) * over;
            const float ny = std::abs(dy) * over;
            const float a = std::min(nx, ny);
            const float b = std::max(nx, ny);
            // The share inside the outer circle less the share inside the inner one, treating both
            // edges as straight across this pixel.
            const float c = edgeCoverage(ro - d, a, b) - edgeCoverage(ri - d, a, b);
            const int coverage = int(c * 255 + 0.5f);
            if (coverage > 0)
                row[x] = blendOver(row[x], premultiplied, quint32(std::min(coverage, 255)));
        }
    };
    for (int y = top; y <= bottom; ++y) {
        const float dy = float(y) + 0.5f - cy;
        const float reach = ro + 1;
        // Keeps the square root below from getting a negative value.
        if (std::abs(dy) >= reach)
            continue;
        auto* row = reinterpret_cast<quint32*>(bits + y * stride);
        const float outerX = std::sqrt(reach * reach - dy * dy);
        const float hole = ri - 1;
        // -1 marks a row that misses the hole, which is then blended as one span. Other rows get a
        // span on each side, so the empty middle is not visited. The one-pixel margins leave the
        // exact choice to blendSpan.
        const float innerX = hole > std::abs(dy) ? std::sqrt(hole * hole - dy * dy) : -1;
        const int left = int(std::floor(cx - outerX));
        const int right = int(std::ceil(cx + outerX));
        if (innerX <= 0) {
            blendSpan(row, y, left, right);
            continue;
        }
        blendSpan(row, y, left, int(std::ceil(cx - innerX)));
        blendSpan(row, y, int(std::floor(cx + innerX)), right);
    }
    return true;
}

} // namespace

void paintShockwaveRing(
    QPainter& painter, QPointF centre, double p, double maxRadius, const QColor& colour, double width)
{
    const ShockwaveState state = shockwave(p, maxRadius, width);
    if (state.opacity <= 0.0)
        return;
    // Tries the direct route first and strokes an ellipse only when it declines; doing both would
    // darken the ring.
    if (paintRingDirectly(painter, centre, state.radius, state.lineWidth, withAlpha(colour, state.opacity)))
        return;
    painter.save();
    QPen pen(withAlpha(colour, state.opacity), state.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, state.radius, state.radius);
    painter.restore();
}

void paintLightRays(QPainter& painter, const QRectF& rect, double time, int count, const QColor& colour,
    double opacity, double speed)
{
    if (count <= 0)
        return;
    const double diagonal = std::hypot(rect.width(), rect.height());
    const QPointF centre = rect.center();
    // The speed is in degrees per second.
    const double turn = time * speed * pi / 180.0;
    // Half a ray's width. Rays fill 45 % of the circle: with 12 of them, each is 13.5 degrees wide
    // at a spacing of 30.
    const double half = 0.45 * pi / count;
    // The colour has faded out at 0.45 of the diagonal, well before the straight far ends of the
    // triangles, so those do not show.
    QRadialGradient gradient(centre, 0.45 * diagonal);
    gradient.setColorAt(0, withAlpha(colour, opacity));
    gradient.setColorAt(1, withAlpha(colour, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * pi * i / count + turn;
        QPolygonF ray;
        ray << centre << centre + diagonal * QPointF(std::cos(a - half), std::sin(a - half))
            << centre + diagonal * QPointF(std::cos(a + half), std::sin(a + half));
        painter.drawPolygon(ray);
    }
    painter.restore();
}

void paintPanelShadow(QPainter& painter, const QPainterPath& path, ShadowToken token)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::paintShadow(painter, path, ThemeEnvironment::current().shadow(token));
    painter.restore();
}

namespace {
// The outline a glow blurs, for the last few shapes: uniting a shape with its stroke costs far more than
// the blur, which the shadow cache keeps anyway, and an animated glow asks for the same shape every frame.
QPainterPath grownGlowShape(const QPainterPath& path, double radius)
{
    struct Grown
    {
        QPainterPath path;
        double radius = 0;
        QPainterPath grown;
    };
    // Shared by all calls without a lock, so glows must be painted from one thread.
    static QList<Grown> recent;
    for (const Grown& entry : recent) {
        // Matches only on an exactly equal radius and path; a glow whose radius is animated builds
        // a new entry for each value.
        if (entry.radius == radius && entry.path == path)
            return entry.grown;
    }
    QPainterPathStroker grow;
    // Half of the stroke's width falls outside the shape: a radius of 16 gives a width of 12 and
    // grows the shape by 6.
    grow.setWidth(radius * 0.75);
    grow.setJoinStyle(Qt::RoundJoin);
    Grown entry { path, radius, path.united(grow.createStroke(path)) };
    recent.prepend(entry);
    // The entry added longest ago goes first, as a hit does not move an entry forward. Nine or
    // more glows painted in turn would miss every time.
    if (recent.size() > 8)
        recent.removeLast();
    return entry.grown;
}
} // namespace

void paintGlowHalo(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius)
{
    if (radius <= 0.0 || colour.alpha() == 0)
        return;
    // A glow keeps its strength along a thin line: the blur starts from the shape grown by three eighths of
    // the reach, so it is full at the edge and gone at `radius`.
    const QPainterPath grown = grownGlowShape(path, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::paintShadow(painter, grown, ThemeShadow(colour, radius / 2, 0, 0));
    painter.restore();
}

void paintGlow(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius)
{
    if (radius <= 0.0 || colour.alpha() == 0)
        return;
    // The halo goes first so that the filled shape covers its inner part.
    paintGlowHalo(painter, path, colour, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}

QFont panelFont(double pixelSize, QFont::Weight weight, double tracking)
{
    QFont font(QStringLiteral("Montserrat"));
    // Qt takes only whole pixel sizes above 0, so 0.3 becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(weight);
    if (tracking != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

} // namespace motion
} // namespace tarnwick
