/*
 * Paints the knock card's animation as a function of the knock count and two clocks: t, the
 * seconds since the knock, and s, the seconds since the card appeared. paint() turns them into
 * KnockSceneValues, fills a CardLook from these and lets paintCard() draw the card, with rings
 * beneath it and sparks and the flying icon above. paintStill() draws the same card from a nearly
 * default look, with no motion. What lasts between frames is a short static list of card pictures,
 * which has no lock, so painting belongs on one thread.
 */
#include "Tarnwick_Mac/Screens/Panels/KnockScene.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/PobbiRig.h"
#include "TarnwickDesign/ImageAssets.h"
#include "Tarnwick_Mac/Screens/Panels/Motion.h"
#include "Tarnwick_Mac/Screens/Panels/MotionPalette.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

constexpr double kKnockPi = std::numbers::pi;
using motion::clamp01;

QColor knockFaded(QColor colour, double alpha)
{
    // Replaces the colour's own alpha instead of multiplying it. The clamp matters to callers: a
    // glow can reach 1.02 just after a strong strike.
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// The knock card's look for one frame.
struct CardLook
{
    // When false, the plain gradient is drawn and the other field values are not read.
    bool field = false;
    QList<motion::Ripple> ripples;
    double fieldBase = 0;
    QColor fieldColour;
    double glow = 0;
    QColor glowColour;
    // The default of 1 lies past the end of both text fades, so a look that leaves it alone shows
    // its text in full.
    double textAge = 1;
    bool pips = false;
    double pipAge = 0;
    QColor pipColour;
    // The mascot inside the card.
    double mascotTilt = 0;
    // 1 at the strike, decaying to 0.
    double flinch = 0; // k₂
    double hop = 0;
};

QPainterPath cardPath()
{
    QPainterPath path;
    path.addRoundedRect(
        QRectF(QPointF(), KnockScene::cardSize), KnockScene::cardRadius, KnockScene::cardRadius);
    return path;
}

void paintKicker(QPainter& painter, QPointF topLeft, const QString& text, double height)
{
    const QColor colour = MotionPalette::butter();
    const QImage lock = ImageAssets::render(
        ImageResources::Symbols::lockFill, QSize(12, 12), colour, painter.device()->devicePixelRatioF());
    painter.drawImage(QPointF(topLeft.x(), topLeft.y() + (height - 12) / 2), lock);
    painter.setFont(motion::panelFont(11, QFont::Bold, 1.2));
    painter.setPen(colour);
    // The text starts after the 12-point lock and a gap of 8.
    painter.drawText(
        QRectF(topLeft.x() + 20, topLeft.y(), 400, height), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void paintPips(QPainter& painter, QPointF topLeft, qint64 knocks, double age, const QColor& colour)
{
    const QList<KnockPip> pips = knockPips(knocks, age);
    double x = topLeft.x();
    const double y = topLeft.y() + 6;
    for (const KnockPip& pip : pips) {
        const QPointF centre(x + 4, y);
        // Older and faded pips skip the costlier glow.
        if (pip.glowOpacity > 0.01) {
            QPainterPath dot;
            dot.addEllipse(centre, 4 * pip.scale, 4 * pip.scale);
            motion::paintGlow(painter, dot, knockFaded(colour, pip.glowOpacity * 0.5), 6);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(pip.latest ? colour : knockFaded(colour, 0.55));
        painter.drawEllipse(centre, 4 * pip.scale, 4 * pip.scale);
        // An 8-point dot and a gap of 5 put the centres 13 points apart. The step ignores the
        // scale, so a popping pip does not push its neighbours.
        x += 8 + 5;
    }
    // knockPips() stops at 12, so from the 13th knock on the total is written after the dots, as
    // in "×13".
    if (knocks >= 13) {
        painter.setFont(motion::panelFont(11, QFont::Bold));
        painter.setPen(colour);
        painter.drawText(QRectF(x, topLeft.y(), 80, 12), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("×") + QString::number(knocks));
    }
}

void paintKnockCardFill(QPainter& painter, const QPainterPath& path)
{
    QLinearGradient fill(0, 0, 0, KnockScene::cardSize.height());
    fill.setColorAt(0, MotionPalette::cardTop());
    fill.setColorAt(0.5, MotionPalette::cardMiddle());
    fill.setColorAt(1, MotionPalette::cardBottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
}

// The card's fill with its hexagon field at rest, which only the knock count changes: drawn once and kept,
// so that a frame draws one picture and strokes only the hexagons a ripple lifts.
QImage knockCardBody(const QColor& fieldColour, double fieldBase, double pixelRatio)
{
    // Pixel ratios in steps of a quarter, a little over a step still counting as that step: the card's
    // scale settles towards 1 from both sides and must not flip between two pictures every frame.
    const double ratio = std::max(0.25, std::ceil(pixelRatio * 4 - 0.1) / 4);
    // A pixel ratio of 2.02 gives ceil(7.98) / 4 = 2, while 2.05 gives ceil(8.1) / 4 = 2.25.
    // Ratios are thus exact quarters, which can be compared with ==.
    struct Kept
    {
        QRgb colour = 0;
        double base = -1;
        double ratio = 0;
        QImage image;
    };
    // A few, for the ratios a popping card passes through.
    static QList<Kept> kept;
    // A hit does not move its entry, so the entry dropped below is the one drawn longest ago, not
    // the one used longest ago.
    for (const Kept& entry : kept) {
        if (entry.colour == fieldColour.rgba() && entry.base == fieldBase && entry.ratio == ratio)
            return entry.image;
    }
    QImage image((KnockScene::cardSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the corners outside the rounded path are not painted
    // later.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied into the list, so the copies share
        // one finished buffer.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        const QPainterPath path = cardPath();
        paintKnockCardFill(painter, path);
        painter.setClipPath(path);
        // The empty ripple list gives the field at rest. The size and the numbers 15, 900 and 40
        // must match the paintHexRipples() call in paintCard(), or lifted hexagons would not line
        // up with this picture.
        motion::paintHexField(painter, KnockScene::cardSize, 15, fieldBase, fieldColour, {}, 900, 40);
    }
    kept.prepend({ fieldColour.rgba(), fieldBase, ratio, image });
    if (kept.size() > 3)
        kept.removeLast();
    return image;
}

// The card at the origin, in its own coordinates.
void paintCard(QPainter& painter, const KnockCardContent& content, const CardLook& look)
{
    const QPainterPath path = cardPath();
    motion::paintPanelShadow(painter, path, &ThemeShadows::panelCard);

    if (look.field) {
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture follows the card's current scale when enlarged, but is not made coarser than
        // the device ratio when the card is shrunk.
        painter.drawImage(QRectF(QPointF(), KnockScene::cardSize),
            knockCardBody(
                look.fieldColour, look.fieldBase, ratio * std::max(1.0, painter.transform().m11())));
        // Keeps the ripples inside the rounded corners; the restore below lifts the clip again so
        // that it does not cut off the glow.
        painter.setClipPath(path);
        motion::paintHexRipples(
            painter, KnockScene::cardSize, 15, look.fieldBase, look.fieldColour, look.ripples, 900, 40);
        painter.restore();
    } else {
        paintKnockCardFill(painter, path);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(knockFaded(MotionPalette::ink(), 0.12), 1));
    painter.drawPath(path);
    if (look.glow > 0.0) {
        // The stroker turns the border line into a shape of its own, so the glow is given the
        // 2.5-point band and not the whole card.
        QPainterPathStroker stroker;
        stroker.setWidth(2.5);
        motion::paintGlow(
            painter, stroker.createStroke(path), knockFaded(look.glowColour, look.glow * 0.8 * 0.3), 14);
        painter.setPen(QPen(knockFaded(look.glowColour, look.glow), 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }

    // The mascot and the text column, side by side inside 30 points of padding.
    const double padding = 30;
    // The column starts at 30 + 150 + 24 = 204.
    const double columnX = padding + 150 + 24;
    const double columnWidth = KnockScene::cardSize.width() - columnX - padding;
    const QFont titleFont = motion::panelFont(22, QFont::Bold);
    const QFont subtitleFont = motion::panelFont(15, QFont::Normal);
    const double kickerHeight = 15;
    // Measured with the font and wrapping used for drawing below; changing one without the other
    // would clip or misplace the text. The height of 1000 is just room to wrap in.
    const QRectF titleBox = QFontMetricsF(titleFont).boundingRect(
        QRectF(0, 0, columnWidth, 1000), Qt::TextWordWrap, content.title);
    const QRectF subtitleBox
        = QFontMetricsF(subtitleFont)
              .boundingRect(QRectF(0, 0, columnWidth, 1000), Qt::TextWordWrap, content.subtitle);
    const double pipsHeight = look.pips ? 2 + 12 : 0;
    // With a title 26 high and a subtitle 36 high this is 15 + 10 + 26 + 10 + 36 = 97, or 121 with
    // pips, so the column is centred differently with and without them.
    const double columnHeight = kickerHeight + 10 + titleBox.height() + 10 + subtitleBox.height()
        + (look.pips ? 10 + pipsHeight : 0);
    double y = (KnockScene::cardSize.height() - columnHeight) / 2;

    // The mascot: flinches flat at the strike, then hops.
    const QPointF mascotTopLeft(padding, (KnockScene::cardSize.height() - 150) / 2);
    painter.save();
    const QPointF bottomCentre = mascotTopLeft + QPointF(75, 150);
    // Scaling about the bottom centre keeps the mascot's feet in place: a full flinch makes it
    // 1.06 times as wide and 138 instead of 150 points high. The hop lifts that pivot.
    painter.translate(bottomCentre - QPointF(0, look.hop));
    painter.scale(1 + 0.06 * look.flinch, 1 - 0.08 * look.flinch);
    painter.translate(-bottomCentre);
    PobbiRig { 150, 0, 1, look.mascotTilt }.paint(painter, mascotTopLeft);
    painter.restore();

    paintKicker(painter, QPointF(columnX, y), knockKicker(content.knocks), kickerHeight);
    y += kickerHeight + 10;

    // The title rises 10 points in 0.35 s and fades in within 0.25 s. At age 0.175, p is 0.5 and q
    // is 0.7, so it sits 1.25 points low at opacity 0.91. Ages below zero clamp to 0 and keep it
    // invisible.
    const double p = clamp01(look.textAge / 0.35);
    const double q = clamp01(look.textAge / 0.25);
    painter.save();
    // Multiplied by the current opacity so that the text also follows the fade-in of the whole
    // card.
    painter.setOpacity(painter.opacity() * (1 - (1 - q) * (1 - q)));
    painter.setFont(titleFont);
    painter.setPen(MotionPalette::ink());
    painter.drawText(QRectF(columnX, y + 10 * std::pow(1 - p, 3), columnWidth, titleBox.height()),
        Qt::TextWordWrap, content.title);
    painter.restore();
    y += titleBox.height() + 10;

    // The subtitle starts 0.06 s after the title and fades in place, without rising.
    const double r = clamp01((look.textAge - 0.06) / 0.3);
    painter.save();
    painter.setOpacity(painter.opacity() * (1 - (1 - r) * (1 - r)));
    painter.setFont(subtitleFont);
    painter.setPen(knockFaded(MotionPalette::ink(), 0.72));
    painter.drawText(
        QRectF(columnX, y, columnWidth, subtitleBox.height()), Qt::TextWordWrap, content.subtitle);
    painter.restore();
    y += subtitleBox.height() + 10;

    if (look.pips)
        paintPips(painter, QPointF(columnX, y + 2), content.knocks, look.pipAge, look.pipColour);
}

void paintIcon(QPainter& painter, const KnockIcon& icon, const KnockIconFlight& flight)
{
    if (flight.opacity <= 0.0)
        return;
    const double ratio = painter.device()->devicePixelRatioF();
    const QImage image = icon.globe
        ? ImageAssets::render(ImageResources::Symbols::globe, QSize(58, 58), MotionPalette::ink(), ratio)
        : icon.app.pixmap(QSize(58, 58), ratio).toImage();
    painter.save();
    painter.translate(flight.position);
    painter.rotate(flight.rotation);
    painter.scale(flight.scale.width(), flight.scale.height());
    painter.setOpacity(flight.opacity);
    QPainterPath shadow;
    // The origin is the icon's centre, so it turns and scales about the point of flight. The
    // shadow's shape is 4 points smaller on each side than the picture.
    shadow.addRoundedRect(QRectF(-25, -25, 50, 50), 12, 12);
    motion::paintPanelShadow(painter, shadow, &ThemeShadows::panelIcon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(-29, -29, 58, 58), image);
    painter.restore();
}

} // namespace

KnockCardContent KnockCardContent::of(const KnockModel& model)
{
    return { model.title(), model.subtitle(), model.knocks(), model.icon() };
}

KnockSceneValues KnockSceneValues::at(qint64 knocks, double t, double s)
{
    KnockSceneValues v;
    // The two clocks nearly agree only if this knock brought up the card. A knock two seconds
    // later has s - t = 2 and skips the pop-in.
    v.firstHit = s - t < 0.05;
    // Knock 1 gives 0, knock 5 gives 0.5, and from knock 9 on it stays at 1. The inner max keeps a
    // count of 0 from going negative.
    v.intensity = std::min(0.125 * double(std::max<qint64>(knocks - 1, 0)), 1.0);
    v.accent = knocks < 6 ? MotionPalette::butter() : MotionPalette::amber();
    v.field = knocks < 6 ? MotionPalette::sky() : MotionPalette::amber();
    // Negative until the icon lands. The 0.16 must equal the approach time in
    // KnockIconFlight::at(), or the card would react before or after the hit.
    v.impactAge = t - 0.16;
    const double g = v.impactAge;
    if (v.firstHit) {
        // Runs from 0 at s = 0 to 1 at s = 0.3 and overshoots on the way: at s = 0.15, u is -0.5
        // and pop is 1 - 0.325 + 0.4 = 1.075.
        const double u = clamp01(s / 0.3) - 1;
        v.pop = 1 + 2.6 * u * u * u + 1.6 * u * u;
    }
    // A sine starts at zero, so the card does not jump at the strike; it swings nine times a
    // second while dying away.
    v.shake = g > 0 ? std::sin(2 * kKnockPi * 9 * g) * std::exp(-8 * g) : 0;
    // The strike adds 0.65, which decays to a resting glow of 0.12 on the first knock and 0.37 at
    // full intensity.
    v.glow = 0.12 + 0.25 * v.intensity + (g > 0 ? 0.65 * std::exp(-4 * g) : 0);
    v.textAge = v.firstHit ? t - 0.1 : t - 0.12;
    return v;
}

KnockIconFlight KnockIconFlight::at(double t)
{
    const QPointF strike(104, 194.2);
    const QPointF start(-20, 124.2);
    KnockIconFlight f;
    // The approach speeds up towards the strike. At t = 0.08, e is 0.25, so the icon is at (11,
    // 141.7), turned by -26.25 degrees and at 0.7 of its size, already opaque.
    if (t < 0.16) {
        const double e = std::pow(clamp01(t / 0.16), 2);
        f.position = start + (strike - start) * e;
        f.rotation = -35 + 35 * e;
        f.scale = QSizeF(0.6 + 0.4 * e, 0.6 + 0.4 * e);
        const double a = clamp01(t / 0.08);
        f.opacity = 1 - (1 - a) * (1 - a);
        return f;
    }
    const double u = t - 0.16;
    const double drift = clamp01(u / 0.7);
    const double hop = clamp01(u / 0.25);
    // At u = 0 this equals the strike point, so the two halves join without a jump. The icon then
    // drifts up to 110 points left and is thrown up 40 while the squared term pulls it down: at u
    // = 0.25 it is 40 - 16.25 = 23.75 points above the strike.
    f.position = QPointF(strike.x() - 110 * (1 - std::pow(1 - drift, 3)),
        strike.y() - 40 * (1 - (1 - hop) * (1 - hop)) + 260 * u * u);
    f.rotation = -220 * u;
    const double scale = (1 - 0.18 * std::exp(-20 * u)) * (1 - 0.25 * (1 - (1 - drift) * (1 - drift)));
    // Squeezed in width for the first 0.05 s after the strike.
    f.scale = QSizeF(t < 0.21 ? scale * 0.8 : scale, scale);
    // Opaque until u = 0.35 and gone at u = 0.7, after which paintIcon() returns early.
    f.opacity = 1 - clamp01((u - 0.35) / 0.35);
    return f;
}

QList<KnockPip> knockPips(qint64 knocks, double age)
{
    QList<KnockPip> pips;
    // Zero or negative counts give an empty list.
    const qint64 shown = std::min<qint64>(knocks, 12);
    for (qint64 i = 0; i < shown; ++i) {
        KnockPip pip;
        // Past 12 knocks this stays the twelfth pip, which pops again with each further knock.
        pip.latest = i + 1 == shown;
        if (pip.latest) {
            // Hidden until the strike, then springs past its size: at age 0.19 the cosine is about
            // -1 and the scale about 1.32, before settling at 1.
            pip.scale
                = age <= 0 ? 0 : std::max(0.0, 1 - std::cos(2 * kKnockPi * 2.6 * age) * std::exp(-6 * age));
            pip.glowOpacity = age <= 0 ? 0 : 0.9 * std::exp(-3 * age);
        }
        pips.append(pip);
    }
    return pips;
}

QString knockKicker(qint64 knocks)
{
    if (knocks < 1)
        return localized("Mac", "lockOn.kicker", "LOCKED");
    return localized("Mac", "knock.kicker.count", "LOCKED · KNOCK %1").arg(knocks);
}

namespace KnockScene {

bool isSettled(double t, double sinceShown)
{
    // The pop-in runs on the time since shown, everything else on the time since the knock.
    return t >= settlesAfter && sinceShown >= settlesAfter;
}

void paint(QPainter& painter, const KnockCardContent& content, double t, double s)
{
    // The springs decay without ever reaching zero, and a shake or a scale a millionth from rest still
    // draws the card through the transformed path (softer text, a seam in the mascot): at rest they are
    // taken as far along as doubles can tell, where they are exactly zero.
    if (isSettled(t, s))
        t = s = 1e4;
    const KnockSceneValues v = KnockSceneValues::at(content.knocks, t, s);
    const double g = v.impactAge;
    const double intensity = v.intensity;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // Drawn before the card, which therefore covers their middle. They start 0.12 s apart, so a
    // later ring has a negative progress until its turn.
    for (int i = 0; i < 3; ++i)
        motion::paintShockwaveRing(painter, impactPoint, (g - 0.12 * i) / 0.8, 200 + 80 * intensity,
            i == 0 ? MotionPalette::ink() : v.accent, 6);

    CardLook look;
    look.field = true;
    // Depends on the knock count alone. A value that changed with time would miss the kept
    // pictures in knockCardBody() and redraw the field every frame.
    look.fieldBase = 0.05 + 0.07 * intensity;
    look.fieldColour = v.field;
    if (g > 0) {
        // Two ripples at first, three from knock 5 and four from knock 9, starting 0.13 s apart.
        const int ripples = int(std::floor(2 * intensity)) + 2;
        for (int i = 0; i < ripples; ++i)
            look.ripples.append({ QPointF(0, 109.2), g - 0.13 * i });
    }
    look.glow = v.glow;
    look.glowColour = v.accent;
    look.textAge = v.textAge;
    look.pips = true;
    look.pipAge = g;
    look.pipColour = v.accent;
    look.mascotTilt
        = g > 0.05 ? 10 * std::sin(2 * kKnockPi * 3.4 * (g - 0.05)) * std::exp(-5 * (g - 0.05)) : 0;
    look.flinch = g > 0 ? std::exp(-9 * g) : 0;
    // The max drops the downward half of each swing, so the mascot does not sink below its place.
    // The decay keeps the first hop near 4 points, not 8.
    look.hop = g > 0.12
        ? 8 * std::max(0.0, std::sin(2 * kKnockPi * 2 * (g - 0.12)) * std::exp(-6 * (g - 0.12)))
        : 0;

    const double k = g > 0 ? 1 + 0.025 * std::exp(-10 * g) : 1;
    // The pop moves the scale between 0.86 and 1, slightly beyond at the overshoot, and the strike
    // adds up to 2.5 percent.
    const double scale = (0.86 + 0.14 * v.pop) * k;
    const QPointF cardCentre(sceneSize.width() / 2, sceneSize.height() / 2);
    painter.save();
    // The order matters: with the origin at the card's centre, it turns and scales about its
    // middle, and the last translate returns to the card's own coordinates. The shake stays within
    // 7 points and 0.8 degrees at intensity 0, and 20 points and 2.2 degrees at 1.
    painter.translate(cardCentre);
    painter.translate((7 + 13 * intensity) * v.shake, 0);
    painter.rotate((0.8 + 1.4 * intensity) * v.shake);
    painter.scale(scale, scale);
    painter.translate(-QPointF(cardSize.width() / 2, cardSize.height() / 2));
    painter.setOpacity(v.firstHit ? std::min(s / 0.1, 1.0) : 1.0);
    paintCard(painter, content, look);
    painter.restore();

    // Painted after the restore, so the sparks do not shake with the card. The number made from
    // the knock count is the same in every frame of one knock and changes with the next: 17 for
    // knock 2, 24 for knock 3.
    motion::paintSparkBurst(painter, QRectF(impactPoint - QPointF(100, 100), QSizeF(200, 200)), 2 * g, 12,
        quint64(content.knocks) * 7 + 3, 90, { v.accent, MotionPalette::ink() }, 2.5);

    // Takes t rather than the impact age because the flight begins before the strike.
    if (content.icon)
        paintIcon(painter, *content.icon, KnockIconFlight::at(t));
    painter.restore();
}

void paintStill(QPainter& painter, const KnockCardContent& content)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(
        (sceneSize.width() - cardSize.width()) / 2, (sceneSize.height() - cardSize.height()) / 2);
    // The defaults leave out the field, pips and glow.
    CardLook look;
    look.glowColour = MotionPalette::butter();
    paintCard(painter, content, look);
    painter.restore();
}

} // namespace KnockScene
} // namespace tarnwick
