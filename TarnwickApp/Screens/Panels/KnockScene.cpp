#include "TarnwickApp/Screens/Panels/KnockScene.h"

#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/PobbiRig.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

constexpr double kKnockPi = std::numbers::pi;
using motion::clamp01;

QColor knockFaded(QColor colour, double alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// The knock card's look for one frame.
struct CardLook
{
    QList<motion::Ripple> ripples;
    double fieldBase = 0;
    QColor fieldColour;
    double glow = 0;
    QColor glowColour;
    double textAge = 1;
    bool pips = false;
    double pipAge = 0;
    QColor pipColour;
    // The mascot inside the card.
    double mascotTilt = 0;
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

void paintKnockOutline(QPainter& painter, const QPainterPath& path)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(knockFaded(MotionPalette::ink(), 0.12), 1));
    painter.drawPath(path);
}

// The glow's shape: the card's outline as a band of the glow line's width.
const QPainterPath& knockGlowStroke()
{
    static const QPainterPath stroke = [] {
        QPainterPathStroker stroker;
        stroker.setWidth(2.5);
        return stroker.createStroke(cardPath());
    }();
    return stroke;
}

void paintKicker(QPainter& painter, QPointF topLeft, const QString& text, double height)
{
    const QColor colour = MotionPalette::butter();
    const QImage lock = ImageAssets::render(
        ImageResources::Symbols::lockFill, QSize(12, 12), colour, painter.device()->devicePixelRatioF());
    painter.drawImage(QPointF(topLeft.x(), topLeft.y() + (height - 12) / 2), lock);
    painter.setFont(motion::panelFont(11, QFont::Bold, 1.2));
    painter.setPen(colour);
    painter.drawText(
        QRectF(topLeft.x() + 20, topLeft.y(), 400, height), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void paintKnockPipGlow(QPainter& painter, QPointF centre, double scale, double opacity, const QColor& colour);

void paintPips(QPainter& painter, QPointF topLeft, qint64 knocks, double age, const QColor& colour)
{
    const QList<KnockPip> pips = knockPips(knocks, age);
    double x = topLeft.x();
    const double y = topLeft.y() + 6;
    for (const KnockPip& pip : pips) {
        const QPointF centre(x + 4, y);
        if (pip.glowOpacity > 0.01)
            paintKnockPipGlow(painter, centre, pip.scale, pip.glowOpacity * 0.5, colour);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pip.latest ? colour : knockFaded(colour, 0.55));
        painter.drawEllipse(centre, 4 * pip.scale, 4 * pip.scale);
        x += 8 + 5;
    }
}

// The count past the twelfth pip, for pips from `topLeft`.
QRectF knockPipsCountBox(QPointF topLeft)
{
    return QRectF(topLeft.x() + 12 * (8 + 5), topLeft.y(), 80, 12);
}

void paintPipsCount(QPainter& painter, QPointF topLeft, qint64 knocks, const QColor& colour)
{
    painter.setFont(motion::panelFont(11, QFont::Bold));
    painter.setPen(colour);
    painter.drawText(knockPipsCountBox(topLeft), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("×") + QString::number(knocks));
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

// Device pixels per scene point for a kept picture: steps of a quarter, a little over a step still counting
// as that step, so a card settling towards its size from above does not make a new picture every frame.
double knockPictureRatio(double pixelRatio)
{
    return std::max(0.25, std::ceil(pixelRatio * 4 - 0.1) / 4);
}

// A still part of the card drawn once into a picture of `area` (in the card's points: the card with a margin
// on every side for what reaches past its edge, or the part that holds the drawing). Drawn back at rest with
// no transform, it is one plain copy, where drawing the shapes again (or scaling a picture) makes the raster
// engine hand its large fills to worker threads.
struct KnockPicture
{
    QImage image;
    QPointF origin;
    double ratio = 1;
    // Where the picture holds anything, in its pixels, when that is well short of all of it (the glow's
    // band around an empty middle, the texts' lines); empty: everywhere.
    QList<QRect> drawn;

    void draw(QPainter& painter) const
    {
        if (!drawn.isEmpty()) {
            // Landing on whole device pixels at its own ratio, the picture is copied only where it holds
            // anything, rectangle by rectangle, each pixel as the whole picture would put it there.
            const QTransform device = painter.deviceTransform();
            const QPointF at = device.map(origin);
            if (device.type() <= QTransform::TxScale && device.m11() == ratio && device.m22() == ratio
                && at.x() == std::round(at.x()) && at.y() == std::round(at.y())) {
                painter.save();
                painter.translate(origin);
                painter.scale(1 / ratio, 1 / ratio);
                for (const QRect& part : drawn)
                    painter.drawImage(part.topLeft(), image, part);
                painter.restore();
                return;
            }
        }
        painter.drawImage(QRectF(origin, QSizeF(image.width() / ratio, image.height() / ratio)), image);
    }
};

// The rectangles of `image` that hold anything, in tiles of 16 pixels, each row of tiles in runs and runs
// of the same width one under another joined: empty when they cover most of the picture.
QList<QRect> knockDrawnParts(const QImage& image)
{
    constexpr int tile = 16;
    const int columns = (image.width() + tile - 1) / tile;
    const int rows = (image.height() + tile - 1) / tile;
    const int width = image.width();
    std::vector<char> lit(std::size_t(columns * rows), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* row = lit.data() + (y / tile) * columns;
        for (int c = 0; c < columns; ++c) {
            QRgb any = 0;
            for (int x = c * tile; x < std::min(width, (c + 1) * tile); ++x)
                any |= line[x];
            row[c] = char(row[c] | (any != 0));
        }
    }
    QList<QRect> parts;
    qsizetype litTiles = 0;
    for (int r = 0; r < rows; ++r) {
        QList<QRect> runs;
        for (int c = 0; c < columns;) {
            if (!lit[std::size_t(r * columns + c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && lit[std::size_t(r * columns + c)])
                ++c;
            litTiles += c - start;
            runs.append(QRect(start * tile, r * tile, (c - start) * tile, tile) & image.rect());
        }
        for (const QRect& run : runs) {
            const auto above = std::find_if(parts.begin(), parts.end(), [&run](const QRect& part) {
                return part.bottom() + 1 == run.top() && part.left() == run.left()
                    && part.right() == run.right();
            });
            if (above != parts.end())
                above->setBottom(run.bottom());
            else
                parts.append(run);
        }
    }
    if (litTiles * 10 > qsizetype(columns) * rows * 8)
        return {};
    return parts;
}

template <typename Draw> KnockPicture drawKnockPictureOf(const QRectF& area, double ratio, Draw draw)
{
    QImage image(QSize(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.translate(-area.topLeft());
        draw(painter);
    }
    return { image, area.topLeft(), ratio, {} };
}

// A picture that is mostly empty, to be copied only where it holds anything.
KnockPicture knockSparse(KnockPicture picture)
{
    picture.drawn = knockDrawnParts(picture.image);
    return picture;
}

template <typename Draw> KnockPicture drawKnockPicture(double margin, double ratio, Draw draw)
{
    return drawKnockPictureOf(
        QRectF(QPointF(-margin, -margin), KnockScene::cardSize + QSizeF(2 * margin, 2 * margin)), ratio,
        draw);
}

// The last few pictures of one part of the card, by what they show: the ratios a popping card passes through,
// a new knock count.
template <typename Key, typename Value = KnockPicture> class KnockPictures
{
public:
    template <typename Draw> Value get(const Key& key, Draw draw)
    {
        for (const auto& [kept, picture] : m_kept) {
            if (kept == key)
                return picture;
        }
        m_kept.prepend({ key, draw() });
        if (m_kept.size() > 3)
            m_kept.removeLast();
        return m_kept.first().second;
    }
    void clear() { m_kept.clear(); }

private:
    QList<std::pair<Key, Value>> m_kept;
};

// Each part's pictures, dropped together when no knock panel shows.
template <typename Key, typename Value = KnockPicture> KnockPictures<Key, Value>& knockKept()
{
    static KnockPictures<Key, Value> kept;
    return kept;
}

// What lies under the ripples: the shadow, the card's fill with its hexagon field at rest (which only the
// knock count changes) and its outline.
struct KnockUnderKey
{
    QRgb field = 0;
    double base = 0;
    double ratio = 0;
    ThemeShadow shadow;
    QRgb top = 0, middle = 0, bottom = 0, ink = 0;
    bool operator==(const KnockUnderKey&) const = default;
};

KnockPicture knockUnderPicture(const CardLook& look, double ratio)
{
    KnockPictures<KnockUnderKey>& kept = knockKept<KnockUnderKey>();
    const ThemeShadow shadow = ThemeEnvironment::current().shadow(&ThemeShadows::panelCard);
    const KnockUnderKey key { look.fieldColour.rgba(), look.fieldBase, ratio, shadow,
        MotionPalette::cardTop().rgba(), MotionPalette::cardMiddle().rgba(),
        MotionPalette::cardBottom().rgba(), MotionPalette::ink().rgba() };
    return kept.get(key, [&] {
        const QMarginsF reach = ThemePainting::shadowMargins(shadow);
        const double margin
            = std::ceil(std::max({ reach.left(), reach.top(), reach.right(), reach.bottom(), 0.0 })) + 2;
        return drawKnockPicture(margin, ratio, [&](QPainter& painter) {
            const QPainterPath path = cardPath();
            motion::paintPanelShadow(painter, path, &ThemeShadows::panelCard);
            paintKnockCardFill(painter, path);
            painter.save();
            painter.setClipPath(path);
            motion::paintHexField(
                painter, KnockScene::cardSize, 15, look.fieldBase, look.fieldColour, {}, 900, 40);
            painter.restore();
            paintKnockOutline(painter, path);
        });
    });
}

// The glow around the card at full strength: the halo blurred out of the line, and the line, drawn back with
// the glow's strength as opacity.
struct KnockGlowKey
{
    QRgb colour = 0;
    double ratio = 0;
    bool operator==(const KnockGlowKey&) const = default;
};

constexpr double kKnockGlowReach = 14;

KnockPicture knockGlowPicture(const QColor& colour, double ratio)
{
    KnockPictures<KnockGlowKey>& kept = knockKept<KnockGlowKey>();
    return kept.get({ colour.rgb(), ratio }, [&] {
        const QColor opaque = QColor::fromRgb(colour.rgb());
        return knockSparse(drawKnockPicture(kKnockGlowReach * 2, ratio, [&](QPainter& painter) {
            motion::paintGlowHalo(painter, knockGlowStroke(), knockFaded(opaque, 0.8 * 0.3), kKnockGlowReach);
            painter.setPen(QPen(opaque, 2.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(cardPath());
        }));
    });
}

// The text column and the mascot at rest; the knock count and the texts change them.
struct KnockTopKey
{
    QString title;
    QString subtitle;
    QString kicker;
    qint64 knocks = 0;
    QRgb ink = 0;
    QRgb pips = 0;
    double ratio = 0;
    bool operator==(const KnockTopKey&) const = default;
};

// Where the text column's parts go, from the texts' heights.
struct KnockColumn
{
    double x = 0;
    double width = 0;
    QFont titleFont;
    QFont subtitleFont;
    double kickerHeight = 15;
    QRectF titleBox;
    QRectF subtitleBox;
    double top = 0;

    static KnockColumn of(const KnockCardContent& content, bool pips)
    {
        KnockColumn c;
        // The mascot and the text column, side by side inside 30 points of padding.
        const double padding = 30;
        c.x = padding + 150 + 24;
        c.width = KnockScene::cardSize.width() - c.x - padding;
        c.titleFont = motion::panelFont(22, QFont::Bold);
        c.subtitleFont = motion::panelFont(15, QFont::Normal);
        c.titleBox = QFontMetricsF(c.titleFont)
                         .boundingRect(QRectF(0, 0, c.width, 1000), Qt::TextWordWrap, content.title);
        c.subtitleBox = QFontMetricsF(c.subtitleFont)
                            .boundingRect(QRectF(0, 0, c.width, 1000), Qt::TextWordWrap, content.subtitle);
        const double pipsHeight = pips ? 2 + 12 : 0;
        const double height = c.kickerHeight + 10 + c.titleBox.height() + 10 + c.subtitleBox.height()
            + (pips ? 10 + pipsHeight : 0);
        c.top = (KnockScene::cardSize.height() - height) / 2;
        return c;
    }
};

// The mascot: flinches flat at the strike, then hops.
void paintKnockMascot(QPainter& painter, const CardLook& look)
{
    const QPointF mascotTopLeft(30, (KnockScene::cardSize.height() - 150) / 2);
    painter.save();
    const QPointF bottomCentre = mascotTopLeft + QPointF(75, 150);
    painter.translate(bottomCentre - QPointF(0, look.hop));
    painter.scale(1 + 0.06 * look.flinch, 1 - 0.08 * look.flinch);
    painter.translate(-bottomCentre);
    PobbiRig { 150, 0, 1, look.mascotTilt }.paint(painter, mascotTopLeft);
    painter.restore();
}

// The text column's texts at rest (the kicker, the title, the subtitle and the count past the pips), drawn
// once per text: laying out and shaping wrapped text every frame cost more than the rest of the card, and on
// a pool thread it first loads the fonts again. The bands are where each text lies, so a fading text is its
// band of the picture.
struct KnockColumnKey
{
    QString title;
    QString subtitle;
    QString kicker;
    qint64 knocks = 0;
    bool pips = false;
    QRgb ink = 0;
    QRgb accent = 0;
    double ratio = 0;
    bool operator==(const KnockColumnKey&) const = default;
};

struct KnockColumnPicture
{
    KnockPicture picture;
    KnockColumn column;
    QRectF kickerBand;
    QRectF titleBand;
    QRectF subtitleBand;
    QRectF countBand;
    double pipsTop = 0;
};

// Texts reach a little past the boxes their metrics give; the gaps between the bands are 10 points.
constexpr double kKnockBandReach = 4;

KnockColumnPicture knockColumnPicture(
    const KnockCardContent& content, bool pips, const QColor& accent, double ratio)
{
    KnockPictures<KnockColumnKey, KnockColumnPicture>& kept = knockKept<KnockColumnKey, KnockColumnPicture>();
    const QString kicker = knockKicker(content.knocks);
    const KnockColumnKey key { content.title, content.subtitle, kicker, content.knocks, pips,
        MotionPalette::ink().rgba(), accent.rgba(), ratio };
    return kept.get(key, [&] {
        KnockColumnPicture made;
        made.column = KnockColumn::of(content, pips);
        const KnockColumn& column = made.column;
        const auto band = [&column](double top, double height) {
            return QRectF(column.x, top, column.width, height)
                .adjusted(-kKnockBandReach, -kKnockBandReach, kKnockBandReach, kKnockBandReach);
        };
        double y = column.top;
        made.kickerBand = band(y, column.kickerHeight);
        const double titleTop = y + column.kickerHeight + 10;
        made.titleBand = band(titleTop, column.titleBox.height());
        const double subtitleTop = titleTop + column.titleBox.height() + 10;
        made.subtitleBand = band(subtitleTop, column.subtitleBox.height());
        made.pipsTop = subtitleTop + column.subtitleBox.height() + 10 + 2;
        made.countBand = knockPipsCountBox(QPointF(column.x, made.pipsTop))
                             .adjusted(-kKnockBandReach, -kKnockBandReach, kKnockBandReach, kKnockBandReach);
        // Only the column's part of the card: the picture is drawn every frame.
        QRectF area = made.kickerBand | made.subtitleBand;
        if (pips && content.knocks >= 13)
            area |= made.countBand;
        area.setTopLeft(
            QPointF(std::floor(area.left() * ratio) / ratio, std::floor(area.top() * ratio) / ratio));
        made.picture = knockSparse(drawKnockPictureOf(area, ratio, [&](QPainter& painter) {
            paintKicker(painter, QPointF(column.x, y), kicker, column.kickerHeight);
            painter.setFont(column.titleFont);
            painter.setPen(MotionPalette::ink());
            painter.drawText(QRectF(column.x, titleTop, column.width, column.titleBox.height()),
                Qt::TextWordWrap, content.title);
            painter.setFont(column.subtitleFont);
            painter.setPen(knockFaded(MotionPalette::ink(), 0.72));
            painter.drawText(QRectF(column.x, subtitleTop, column.width, column.subtitleBox.height()),
                Qt::TextWordWrap, content.subtitle);
            if (pips && content.knocks >= 13)
                paintPipsCount(painter, QPointF(column.x, made.pipsTop), content.knocks, accent);
        }));
        return made;
    });
}

// Device pixels per scene point for the texts' picture: the card's pop and strike scale it by a few
// hundredths for a moment, which is not worth a picture of its own.
double knockTextRatio(const QPainter& painter)
{
    const double deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double cardScale = std::hypot(painter.transform().m11(), painter.transform().m12());
    return knockPictureRatio(deviceRatio * cardScale);
}

// The latest pip's glow at full strength, by its size in twentieths: blurred afresh for each frame's size and
// strength, it put a new shadow in the shadow cache almost every frame.
struct KnockPipGlowKey
{
    QRgb colour = 0;
    double ratio = 0;
    int size = 0;
    bool operator==(const KnockPipGlowKey&) const = default;
};

QList<std::pair<KnockPipGlowKey, KnockPicture>>& knockPipGlows()
{
    static QList<std::pair<KnockPipGlowKey, KnockPicture>> kept;
    return kept;
}

void paintKnockPipGlow(QPainter& painter, QPointF centre, double scale, double opacity, const QColor& colour)
{
    const KnockPipGlowKey key { colour.rgb(), knockTextRatio(painter), int(std::lround(scale * 20)) };
    auto& kept = knockPipGlows();
    auto found
        = std::find_if(kept.begin(), kept.end(), [&key](const auto& entry) { return entry.first == key; });
    if (found == kept.end()) {
        // A pip's glow passes through a few dozen sizes; a new colour or ratio starts again.
        if (kept.size() >= 48
            || (!kept.isEmpty()
                && (kept.first().first.colour != key.colour || kept.first().first.ratio != key.ratio)))
            kept.clear();
        const double radius = 4 * key.size / 20.0;
        const double reach = radius + 12;
        kept.append({ key,
            drawKnockPictureOf(QRectF(-reach, -reach, 2 * reach, 2 * reach), key.ratio, [&](QPainter& glow) {
                QPainterPath dot;
                dot.addEllipse(QPointF(), radius, radius);
                motion::paintGlow(glow, dot, QColor::fromRgb(colour.rgb()), 6);
            }) });
        found = kept.end() - 1;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.translate(centre);
    found->second.draw(painter);
    painter.restore();
}

void drawKnockBand(
    QPainter& painter, const KnockPicture& picture, const QRectF& band, double dy, double opacity)
{
    if (opacity <= 0.0)
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    const double r = picture.ratio;
    const QPointF from = (band.topLeft() - picture.origin) * r;
    painter.drawImage(band.translated(0, dy), picture.image,
        QRectF(from.x(), from.y(), band.width() * r, band.height() * r));
    painter.restore();
}

void paintKnockColumn(QPainter& painter, const KnockCardContent& content, const CardLook& look)
{
    const KnockColumnPicture kept
        = knockColumnPicture(content, look.pips, look.pipColour, knockTextRatio(painter));
    const double p = clamp01(look.textAge / 0.35);
    const double q = clamp01(look.textAge / 0.25);
    const double r = clamp01((look.textAge - 0.06) / 0.3);
    if (p >= 1.0 && q >= 1.0 && r >= 1.0) {
        kept.picture.draw(painter);
    } else {
        drawKnockBand(painter, kept.picture, kept.kickerBand, 0, 1);
        drawKnockBand(painter, kept.picture, kept.titleBand, 10 * std::pow(1 - p, 3), 1 - (1 - q) * (1 - q));
        drawKnockBand(painter, kept.picture, kept.subtitleBand, 0, 1 - (1 - r) * (1 - r));
        if (look.pips && content.knocks >= 13)
            drawKnockBand(painter, kept.picture, kept.countBand, 0, 1);
    }
    if (look.pips)
        paintPips(painter, QPointF(kept.column.x, kept.pipsTop), content.knocks, look.pipAge, look.pipColour);
}

// Whether the mascot, the texts and the pips stand still in this look (their springs within a hundredth of a
// point of rest).
bool knockTopIsStill(const CardLook& look)
{
    const bool mascot
        = std::abs(look.mascotTilt) < 0.005 && std::abs(look.flinch) < 1e-4 && std::abs(look.hop) < 0.005;
    const bool texts = look.textAge >= 0.36;
    bool pips = true;
    if (look.pips) {
        const QList<KnockPip> latest = knockPips(1, look.pipAge);
        pips = latest.isEmpty()
            || (std::abs(latest.first().scale - 1) < 0.001 && latest.first().glowOpacity <= 0.01);
    }
    return mascot && texts && pips;
}

KnockPicture knockTopPicture(const KnockCardContent& content, const CardLook& look, double ratio)
{
    KnockPictures<KnockTopKey>& kept = knockKept<KnockTopKey>();
    const KnockTopKey key { content.title, content.subtitle, knockKicker(content.knocks), content.knocks,
        MotionPalette::ink().rgba(), look.pipColour.rgba(), ratio };
    return kept.get(key, [&] {
        CardLook still;
        still.textAge = 1;
        still.pips = look.pips;
        still.pipAge = 1e4;
        still.pipColour = look.pipColour;
        return knockSparse(drawKnockPicture(0, ratio, [&](QPainter& painter) {
            paintKnockMascot(painter, still);
            paintKnockColumn(painter, content, still);
        }));
    });
}

// The field's cells in the knock card, in points.
constexpr double kKnockCell = 15;
// A lifted cell is drawn from a picture of the cell at full strength, at one of this many steps of a pixel
// in each direction.
constexpr int kKnockCellSteps = 8;

// The pictures of one cell's outline and of its fill, for one colour and ratio, by where in the pixel the
// cell's centre falls.
struct KnockCellPictures
{
    QRgb colour = 0;
    double ratio = 0;
    int half = 0; // pixels from a picture's edge to the cell's pixel
    std::array<QImage, 2 * kKnockCellSteps * kKnockCellSteps> images;
};

KnockCellPictures& knockCellPictures()
{
    static KnockCellPictures kept;
    return kept;
}

const QImage& knockCellPicture(const QColor& colour, double ratio, int stepX, int stepY, bool fill)
{
    KnockCellPictures& kept = knockCellPictures();
    if (kept.colour != colour.rgba() || kept.ratio != ratio) {
        kept = {};
        kept.colour = colour.rgba();
        kept.ratio = ratio;
        kept.half = int(std::ceil((0.92 * kKnockCell + motion::hexCellLineWidth) * ratio)) + 2;
    }
    QImage& image
        = kept.images[std::size_t(((fill ? 1 : 0) * kKnockCellSteps + stepY) * kKnockCellSteps + stepX)];
    if (image.isNull()) {
        image = QImage(2 * kept.half, 2 * kept.half, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(
            kept.half + double(stepX) / kKnockCellSteps, kept.half + double(stepY) / kKnockCellSteps);
        painter.scale(ratio, ratio);
        painter.setPen(fill ? QPen(Qt::NoPen) : QPen(colour, motion::hexCellLineWidth));
        painter.setBrush(fill ? QBrush(colour) : QBrush(Qt::NoBrush));
        painter.drawPolygon(motion::hexCellShape(kKnockCell));
    }
    return image;
}

// Whether `point` lies inside the card's rounded shape, at least `inset` points from its edge.
bool knockCardHolds(QPointF point, double inset)
{
    const QSizeF size = KnockScene::cardSize;
    if (point.x() < inset || point.y() < inset || point.x() > size.width() - inset
        || point.y() > size.height() - inset)
        return false;
    const double r = KnockScene::cardRadius;
    const QPointF corner(
        std::clamp(point.x(), r, size.width() - r), std::clamp(point.y(), r, size.height() - r));
    const QPointF d = point - corner;
    return d.x() * d.x() + d.y() * d.y() <= (r - inset) * (r - inset);
}

// The frame's field: the card's still parts with the lifted cells over them, in one buffer kept from frame
// to frame and drawn as one picture. Drawn as shapes, each of a few hundred cells a frame was stroked and
// rasterised, through the card's rounded clip and under the card's shake; here a cell is a plain copy of a
// kept picture of it, and only the cells on the card's edge go through the clip.
KnockPicture& knockRippleLayer()
{
    static KnockPicture kept;
    return kept;
}

// The lifted cells over the field's picture `under`, with `painter` in the picture's pixels.
void paintKnockCells(
    QPainter& painter, const QList<motion::HexCell>& cells, const CardLook& look, const KnockPicture& under)
{
    const double ratio = under.ratio;
    const double reach = 0.92 * kKnockCell + motion::hexCellLineWidth;
    const auto drawCell = [&](const motion::HexCell& cell) {
        const QPointF at = (cell.centre - under.origin) * ratio * kKnockCellSteps;
        const int x = int(std::lround(at.x()));
        const int y = int(std::lround(at.y()));
        const int pixelX = x >= 0 ? x / kKnockCellSteps : -((-x + kKnockCellSteps - 1) / kKnockCellSteps);
        const int pixelY = y >= 0 ? y / kKnockCellSteps : -((-y + kKnockCellSteps - 1) / kKnockCellSteps);
        const int stepX = x - pixelX * kKnockCellSteps;
        const int stepY = y - pixelY * kKnockCellSteps;
        if (cell.fill > 0.0) {
            const QImage& fill = knockCellPicture(look.fieldColour, ratio, stepX, stepY, true);
            painter.setOpacity(cell.fill);
            painter.drawImage(QPoint(pixelX - fill.width() / 2, pixelY - fill.height() / 2), fill);
        }
        const QImage& outline = knockCellPicture(look.fieldColour, ratio, stepX, stepY, false);
        painter.setOpacity(cell.outline);
        painter.drawImage(QPoint(pixelX - outline.width() / 2, pixelY - outline.height() / 2), outline);
    };
    QList<motion::HexCell> onEdge;
    for (const motion::HexCell& cell : cells) {
        const QRectF box(cell.centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
        if (!box.intersects(QRectF(QPointF(), KnockScene::cardSize)))
            continue;
        if (knockCardHolds(box.topLeft(), 1) && knockCardHolds(box.topRight(), 1)
            && knockCardHolds(box.bottomLeft(), 1) && knockCardHolds(box.bottomRight(), 1))
            drawCell(cell);
        else
            onEdge.append(cell);
    }
    if (!onEdge.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(QTransform::fromScale(ratio, ratio)
                                .translate(-under.origin.x(), -under.origin.y())
                                .map(cardPath()),
            Qt::IntersectClip);
        for (const motion::HexCell& cell : onEdge)
            drawCell(cell);
    }
}

QList<motion::HexCell> knockLiftedCells(const CardLook& look)
{
    if (look.ripples.isEmpty())
        return {};
    return motion::hexRippleCells(
        KnockScene::cardSize, kKnockCell, look.fieldBase, look.fieldColour, look.ripples, 900, 40);
}

KnockPicture knockFieldPicture(const CardLook& look, double ratio)
{
    const KnockPicture under = knockUnderPicture(look, ratio);
    const QList<motion::HexCell> cells = knockLiftedCells(look);
    if (cells.isEmpty())
        return under;
    KnockPicture& layer = knockRippleLayer();
    if (layer.image.size() != under.image.size())
        layer.image = QImage(under.image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.origin = under.origin;
    layer.ratio = under.ratio;
    QPainter painter(&layer.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, under.image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintKnockCells(painter, cells, look, under);
    // A picture copied while a painter is open on it is copied deeply: the painter ends first.
    painter.end();
    return layer;
}

// The field as knockFieldPicture() makes it, drawn with `painter`. Where the field's picture lands on whole
// device pixels at its own ratio, with nothing to fade it, the cells go straight over it where it is drawn:
// put together in a buffer first, each frame with ripples copied the whole field's picture once more.
void paintKnockField(QPainter& painter, const CardLook& look, double ratio)
{
    const KnockPicture under = knockUnderPicture(look, ratio);
    const QList<motion::HexCell> cells = knockLiftedCells(look);
    const QTransform device = painter.deviceTransform();
    const QPointF at = device.map(under.origin);
    const QPointF whole(std::round(at.x()), std::round(at.y()));
    const bool aligned = painter.device() && device.type() <= QTransform::TxScale
        && std::abs(device.m11() - ratio) < 1e-9 && std::abs(device.m22() - ratio) < 1e-9
        && std::abs(at.x() - whole.x()) < 1e-6 && std::abs(at.y() - whole.y()) < 1e-6;
    if (cells.isEmpty() || !aligned || painter.opacity() < 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        knockFieldPicture(look, ratio).draw(painter);
        return;
    }
    under.draw(painter);
    painter.save();
    // In the picture's pixels, which are the device's here.
    painter.translate(under.origin);
    painter.scale(1 / ratio, 1 / ratio);
    paintKnockCells(painter, cells, look, under);
    painter.restore();
}

// The card's field for a frame's values: its colour, its strength at rest and the ripples still running.
CardLook knockFieldLook(const KnockSceneValues& v)
{
    CardLook look;
    look.fieldBase = 0.05 + 0.07 * v.intensity;
    look.fieldColour = v.field;
    const double g = v.impactAge;
    if (g > 0) {
        const int ripples = int(std::floor(2 * v.intensity)) + 2;
        // A ring that has run four bands past every cell lifts none by a level of colour: once all have, the
        // calm frames skip the field's clipping and its hundreds of cells.
        const QSizeF card = KnockScene::cardSize;
        const double passed = (std::hypot(card.width() + 60, card.height() + 60) + 4 * 40) / 900;
        for (int i = 0; i < ripples; ++i) {
            if (g - 0.13 * i <= passed)
                look.ripples.append({ QPointF(0, 109.2), g - 0.13 * i });
        }
    }
    return look;
}

// The card at the origin, in its own coordinates: its still parts from kept pictures at `ratio` device pixels
// per point, the ripples, the glow's strength and whatever moves drawn over them.
void paintKeptCardParts(
    QPainter& painter, const KnockCardContent& content, const CardLook& look, double ratio)
{
    paintKnockField(painter, look, ratio);
    if (look.glow > 0.0) {
        painter.save();
        painter.setOpacity(painter.opacity() * std::min(1.0, look.glow));
        knockGlowPicture(look.glowColour, ratio).draw(painter);
        painter.restore();
    }
    if (knockTopIsStill(look)) {
        knockTopPicture(content, look, ratio).draw(painter);
        return;
    }
    paintKnockMascot(painter, look);
    paintKnockColumn(painter, content, look);
}

// The moving card's parts put together, kept from frame to frame.
KnockPicture& knockCardLayer()
{
    static KnockPicture kept;
    return kept;
}

// The card as above; a card that moves (shaken, turned, scaled) is put together at rest first and drawn as
// one picture, where each part drawn moved was a resampling of a picture nearly the card's size.
void paintKeptCard(
    QPainter& painter, const KnockCardContent& content, const CardLook& look, double ratio, bool moving)
{
    if (!moving) {
        paintKeptCardParts(painter, content, look, ratio);
        return;
    }
    const double margin = std::max(kKnockGlowReach * 2, -knockUnderPicture(look, ratio).origin.x());
    const QRectF area(QPointF(-margin, -margin), KnockScene::cardSize + QSizeF(2 * margin, 2 * margin));
    const QSize pixels(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    KnockPicture& layer = knockCardLayer();
    if (layer.image.size() != pixels)
        layer.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.origin = area.topLeft();
    layer.ratio = ratio;
    // Only the part of the layer that lands inside the frame's clip is put together (the card's rectangle
    // where the window is cut to the card, a quarter less than the layer with its shadow's margin), with two
    // pixels around it for the resampling's neighbours: the rest is never read into the frame.
    QRect needed(QPoint(), pixels);
    if (painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect();
        needed &= QRectF((clip.topLeft() - area.topLeft()) * ratio, clip.size() * ratio)
                      .toAlignedRect()
                      .adjusted(-2, -2, 2, 2);
        if (needed.isEmpty())
            return;
    }
    {
        QPainter parts(&layer.image);
        parts.setCompositionMode(QPainter::CompositionMode_Source);
        parts.fillRect(needed, Qt::transparent);
        parts.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (needed != layer.image.rect())
            parts.setClipRect(needed);
        parts.setRenderHint(QPainter::Antialiasing);
        parts.scale(ratio, ratio);
        parts.translate(-area.topLeft());
        paintKeptCardParts(parts, content, look, ratio);
    }
    layer.draw(painter);
}

// The card at the origin, in its own coordinates, every part drawn as it is.
void paintCard(QPainter& painter, const KnockCardContent& content, const CardLook& look)
{
    const QPainterPath path = cardPath();
    motion::paintPanelShadow(painter, path, &ThemeShadows::panelCard);
    paintKnockCardFill(painter, path);
    paintKnockOutline(painter, path);
    paintKnockMascot(painter, look);
    paintKnockColumn(painter, content, look);
}

void paintIcon(QPainter& painter, const KnockCardContent& content, const KnockIconFlight& flight)
{
    if (flight.opacity <= 0.0)
        return;
    const KnockIcon& icon = *content.icon;
    const double ratio = painter.device()->devicePixelRatioF();
    const QImage image = icon.globe
        ? ImageAssets::render(ImageResources::Symbols::globe, QSize(58, 58), MotionPalette::ink(), ratio)
        : !content.appPicture.isNull() ? content.appPicture
                                       : icon.app.pixmap(QSize(58, 58), ratio).toImage();
    painter.save();
    painter.translate(flight.position);
    painter.rotate(flight.rotation);
    painter.scale(flight.scale.width(), flight.scale.height());
    painter.setOpacity(flight.opacity);
    QPainterPath shadow;
    shadow.addRoundedRect(QRectF(-25, -25, 50, 50), 12, 12);
    motion::paintPanelShadow(painter, shadow, &ThemeShadows::panelIcon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(-29, -29, 58, 58), image);
    painter.restore();
}

// Where the card stands in a frame: scaled, shifted and turned about its centre, or at rest.
struct KnockCardPose
{
    double scale = 1;
    double shift = 0;
    double turn = 0; // degrees
    bool still = true;

    static KnockCardPose of(const KnockSceneValues& v);
};

} // namespace

KnockCardPose KnockCardPose::of(const KnockSceneValues& v)
{
    const double g = v.impactAge;
    const double k = g > 0 ? 1 + 0.025 * std::exp(-10 * g) : 1;
    KnockCardPose pose;
    pose.scale = (0.86 + 0.14 * v.pop) * k;
    pose.shift = (7 + 13 * v.intensity) * v.shake;
    pose.turn = (0.8 + 1.4 * v.intensity) * v.shake;
    // Once no point of the card is a tenth of a point from where it rests, it is drawn at rest: its kept
    // pictures are then plain copies, where a moved card is resampled whole every frame. The step to rest is
    // below what the eye can tell, and comes about a fifth of a second sooner than at a fiftieth.
    const double corner = std::hypot(KnockScene::cardSize.width(), KnockScene::cardSize.height()) / 2;
    pose.still = std::abs(pose.shift) + std::abs(pose.turn) * kKnockPi / 180 * corner
            + std::abs(pose.scale - 1) * corner
        < 0.1;
    if (pose.still) {
        pose.scale = 1;
        pose.shift = pose.turn = 0;
    }
    return pose;
}

KnockCardContent KnockCardContent::of(const KnockModel& model)
{
    return { model.title(), model.subtitle(), model.knocks(), model.icon() };
}

KnockSceneValues KnockSceneValues::at(qint64 knocks, double t, double s)
{
    KnockSceneValues v;
    v.firstHit = s - t < 0.05;
    v.intensity = std::min(0.125 * double(std::max<qint64>(knocks - 1, 0)), 1.0);
    v.accent = knocks < 6 ? MotionPalette::butter() : MotionPalette::amber();
    v.field = knocks < 6 ? MotionPalette::sky() : MotionPalette::amber();
    v.impactAge = t - 0.16;
    const double g = v.impactAge;
    if (v.firstHit) {
        const double u = clamp01(s / 0.3) - 1;
        v.pop = 1 + 2.6 * u * u * u + 1.6 * u * u;
    }
    v.shake = g > 0 ? std::sin(2 * kKnockPi * 9 * g) * std::exp(-8 * g) : 0;
    v.glow = 0.12 + 0.25 * v.intensity + (g > 0 ? 0.65 * std::exp(-4 * g) : 0);
    v.textAge = v.firstHit ? t - 0.1 : t - 0.12;
    return v;
}

KnockIconFlight KnockIconFlight::at(double t)
{
    const QPointF strike(104, 194.2);
    const QPointF start(-20, 124.2);
    KnockIconFlight f;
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
    f.position = QPointF(strike.x() - 110 * (1 - std::pow(1 - drift, 3)),
        strike.y() - 40 * (1 - (1 - hop) * (1 - hop)) + 260 * u * u);
    f.rotation = -220 * u;
    const double scale = (1 - 0.18 * std::exp(-20 * u)) * (1 - 0.25 * (1 - (1 - drift) * (1 - drift)));
    f.scale = QSizeF(t < 0.21 ? scale * 0.8 : scale, scale);
    f.opacity = 1 - clamp01((u - 0.35) / 0.35);
    return f;
}

QList<KnockPip> knockPips(qint64 knocks, double age)
{
    QList<KnockPip> pips;
    const qint64 shown = std::min<qint64>(knocks, 12);
    for (qint64 i = 0; i < shown; ++i) {
        KnockPip pip;
        pip.latest = i + 1 == shown;
        if (pip.latest) {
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

bool isCalm(double t, double sinceShown)
{
    return t >= calmAfter && sinceShown >= calmAfter;
}

QList<qint64> calmFrameLevels(qint64 knocks, double t, double s)
{
    if (isSettled(t, s))
        t = s = 1e4;
    const KnockSceneValues v = KnockSceneValues::at(knocks, t, s);
    const double g = v.impactAge;
    if (!knockFieldLook(v).ripples.isEmpty() || !isCalm(t, s))
        return { qint64(std::lround(t * 1e6)) };
    const auto level = [](double value, double steps) { return qint64(std::lround(value * steps)); };
    // Opacities go to the painter in 256ths; positions are drawn antialiased to sixteenths of a pixel (at
    // twice the points for a display of two pixels a point).
    constexpr double opacity = 256;
    constexpr double pixel = 32;
    const KnockCardPose pose = KnockCardPose::of(v);
    const double corner = std::hypot(cardSize.width(), cardSize.height()) / 2;
    QList<qint64> levels { level(std::min(1.0, v.glow), opacity), level(pose.shift, pixel),
        level(pose.turn * kKnockPi / 180 * corner, pixel), level((pose.scale - 1) * corner, pixel),
        level(v.firstHit ? std::min(s / 0.1, 1.0) : 1.0, opacity), level(std::min(v.textAge, 1.0), 100) };
    // The mascot's springs, in points at its size of 150.
    const double tilt
        = g > 0.05 ? 10 * std::sin(2 * kKnockPi * 3.4 * (g - 0.05)) * std::exp(-5 * (g - 0.05)) : 0;
    const double flinch = g > 0 ? std::exp(-9 * g) : 0;
    const double hop = g > 0.12
        ? 8 * std::max(0.0, std::sin(2 * kKnockPi * 2 * (g - 0.12)) * std::exp(-6 * (g - 0.12)))
        : 0;
    levels << level(tilt * kKnockPi / 180 * 150, pixel) << level(flinch * 0.08 * 150, pixel)
           << level(hop, pixel);
    const QList<KnockPip> pips = knockPips(knocks, g);
    if (!pips.isEmpty()) {
        const KnockPip& latest = pips.last();
        levels << level(latest.scale * 4, pixel)
               << level(latest.glowOpacity > 0.01 ? latest.glowOpacity * 0.5 : 0, opacity);
    }
    return levels;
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

    for (int i = 0; i < 3; ++i)
        motion::paintShockwaveRing(painter, impactPoint, (g - 0.12 * i) / 0.8, 200 + 80 * intensity,
            i == 0 ? MotionPalette::ink() : v.accent, 6);

    CardLook look = knockFieldLook(v);
    look.glow = v.glow;
    look.glowColour = v.accent;
    look.textAge = v.textAge;
    look.pips = true;
    look.pipAge = g;
    look.pipColour = v.accent;
    look.mascotTilt
        = g > 0.05 ? 10 * std::sin(2 * kKnockPi * 3.4 * (g - 0.05)) * std::exp(-5 * (g - 0.05)) : 0;
    look.flinch = g > 0 ? std::exp(-9 * g) : 0;
    look.hop = g > 0.12
        ? 8 * std::max(0.0, std::sin(2 * kKnockPi * 2 * (g - 0.12)) * std::exp(-6 * (g - 0.12)))
        : 0;

    const KnockCardPose pose = KnockCardPose::of(v);
    const double scale = pose.scale;
    const double shift = pose.shift;
    const double turn = pose.turn;
    const bool still = pose.still;
    const double deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double viewScale = std::hypot(painter.transform().m11(), painter.transform().m12());
    // The first pop overshoots the card's size by a few hundredths for a tenth of a second: it is drawn from
    // the pictures at the card's size, scaled, where pictures at the next step cost more to make than those
    // frames.
    const double ratio = knockPictureRatio(deviceRatio * viewScale * (scale > 1.05 ? scale : 1.0));
    const QPointF cardCentre(sceneSize.width() / 2, sceneSize.height() / 2);
    painter.save();
    painter.translate(cardCentre);
    if (!still) {
        painter.translate(shift, 0);
        painter.rotate(turn);
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.translate(-QPointF(cardSize.width() / 2, cardSize.height() / 2));
    painter.setOpacity(v.firstHit ? std::min(s / 0.1, 1.0) : 1.0);
    paintKeptCard(painter, content, look, ratio, !still);
    painter.restore();

    motion::paintSparkBurst(painter, QRectF(impactPoint - QPointF(100, 100), QSizeF(200, 200)), 2 * g, 12,
        quint64(content.knocks) * 7 + 3, 90, { v.accent, MotionPalette::ink() }, 2.5);

    if (content.icon)
        paintIcon(painter, content, KnockIconFlight::at(t));
    painter.restore();
}

QRectF opaqueCardArea(qint64 knocks, double t, double s)
{
    if (isSettled(t, s))
        t = s = 1e4;
    const KnockSceneValues v = KnockSceneValues::at(knocks, t, s);
    if (!KnockCardPose::of(v).still || (v.firstHit && s < 0.1))
        return {};
    for (const QColor& fill :
        { MotionPalette::cardTop(), MotionPalette::cardMiddle(), MotionPalette::cardBottom() }) {
        if (fill.alpha() != 255)
            return {};
    }
    // Between the rounded corners, and a point in from the edges the outline softens.
    const QRectF card(
        QPointF((sceneSize.width() - cardSize.width()) / 2, (sceneSize.height() - cardSize.height()) / 2),
        cardSize);
    return card.adjusted(cardRadius, 1, -cardRadius, -1);
}

void paintField(QPainter& painter, qint64 knocks, double t)
{
    const double deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double viewScale = std::hypot(painter.transform().m11(), painter.transform().m12());
    paintKnockField(painter, knockFieldLook(KnockSceneValues::at(knocks, t, t + settlesAfter)),
        knockPictureRatio(deviceRatio * viewScale));
}

void dropKeptPictures()
{
    knockKept<KnockUnderKey>().clear();
    knockKept<KnockGlowKey>().clear();
    knockKept<KnockTopKey>().clear();
    knockKept<KnockColumnKey, KnockColumnPicture>().clear();
    knockCellPictures() = {};
    knockRippleLayer() = {};
    knockCardLayer() = {};
    knockPipGlows().clear();
}

void prepareTexts(const KnockCardContent& content, double devicePixelsPerPoint)
{
    knockColumnPicture(content, true, KnockSceneValues::at(content.knocks, 1e4, 1e4).accent,
        knockPictureRatio(devicePixelsPerPoint));
}

void paintStill(QPainter& painter, const KnockCardContent& content)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(
        (sceneSize.width() - cardSize.width()) / 2, (sceneSize.height() - cardSize.height()) / 2);
    CardLook look;
    look.glowColour = MotionPalette::butter();
    paintCard(painter, content, look);
    painter.restore();
}

} // namespace KnockScene
} // namespace tarnwick
