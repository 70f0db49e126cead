#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/PictureCaches.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyledShape.h"
#include "TestSupport/ImageDifference.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace tarnwick;
using L = ThemeShadow::Layer;

namespace {

QImage canvas(int w = 60, int h = 60)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Three box passes over the whole mask, each along every row then every column, the edge pixels
// repeated: the blur a shadow's picture must equal.
QImage plainBlur(const QImage& mask, int box)
{
    const int w = mask.width(), h = mask.height(), window = 2 * box + 1;
    std::vector<int> a(std::size_t(w) * h), t(a.size());
    const auto at = [&](std::vector<int>& v, int x, int y) -> int& {
        return v[std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(a, x, y) = qAlpha(mask.pixel(x, y));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int i = -box; i <= box; ++i)
                    sum += at(a, x + i, y);
                at(t, x, y) = sum / window;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int i = -box; i <= box; ++i)
                    sum += at(t, x, y + i);
                at(a, x, y) = sum / window;
            }
    }
    QImage out(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.scanLine(y)[x] = uchar(at(a, x, y));
    return out;
}

} // namespace

// A card's straight sides are blurred once at their shortest and stretched: the picture is the same, pixel
// for pixel, as blurring the whole mask, for shapes with long sides, short ones, none, and sides that
// reach the picture's edge.
TEST(Painting, AStretchedBlurEqualsTheBlurOfTheWholeMask)
{
    struct Case
    {
        const char* name;
        QSize size;
        std::function<void(QPainter&)> draw;
    };
    const auto path
        = [](QPainterPath shape) { return [shape](QPainter& p) { p.fillPath(shape, Qt::black); }; };
    QPainterPath notched = ThemePainting::roundedRect(QRectF(12, 12, 160, 50), 8);
    notched = notched.subtracted(ThemePainting::roundedRect(QRectF(90, 30, 6, 40), 1));
    const Case cases[] = {
        { "card", { 220, 110 }, path(ThemePainting::roundedRect(QRectF(20.5, 18.25, 170.3, 64.6), 14)) },
        { "card at 1.5x", { 300, 160 },
            [](QPainter& p) {
                p.scale(1.5, 1.5);
                p.fillPath(ThemePainting::roundedRect(QRectF(15.25, 12, 150, 70.5), 10), Qt::black);
            } },
        { "capsule", { 200, 70 }, path(ThemePainting::roundedRect(QRectF(15, 15, 170, 36), 18)) },
        { "circle", { 80, 80 }, path([] {
             QPainterPath circle;
             circle.addEllipse(QRectF(15, 15, 50, 50));
             return circle;
         }()) },
        { "notched card", { 190, 80 }, path(notched) },
        { "smaller than the blur", { 30, 24 }, path(ThemePainting::roundedRect(QRectF(12, 10, 6, 4), 2)) },
        { "to the edges", { 120, 60 }, [](QPainter& p) { p.fillRect(QRectF(0, 0, 120, 60), Qt::black); } },
        { "across one edge", { 140, 60 },
            [](QPainter& p) { p.fillRect(QRectF(-5, 20, 100, 20), Qt::black); } },
        { "empty", { 90, 40 }, [](QPainter&) {} },
    };
    for (const Case& c : cases) {
        QImage mask(c.size, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            c.draw(p);
        }
        for (const int box : { 1, 3, 7 }) {
            const QImage blurred = ThemePainting::blurredAlpha(mask, box);
            ASSERT_EQ(blurred.size(), mask.size()) << c.name;
            const QImage expected = plainBlur(mask, box);
            for (int y = 0; y < mask.height(); ++y)
                ASSERT_EQ(std::memcmp(
                              blurred.constScanLine(y), expected.constScanLine(y), std::size_t(mask.width())),
                    0)
                    << c.name << ", box " << box << ", row " << y;
        }
    }
}

TEST(Painting, AtMostThreeOuterShadowLayersAreDrawn)
{
    const ThemeShadow shadow({ L::inner(white(), 1, 0, 1), L::drop(black(0.1), 1, 0, 1),
        L::drop(black(0.2), 2, 0, 2), L::drop(black(0.3), 3, 0, 3), L::drop(black(0.4), 4, 0, 4) });
    const auto drawn = ThemePainting::drawnShadowLayers(shadow);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].radius, 1);
    EXPECT_EQ(drawn[2].radius, 3);
    EXPECT_TRUE(ThemePainting::drawnShadowLayers(ThemeShadow({ L::inner(white(), 1, 0, 1) })).empty());
    EXPECT_EQ(ThemePainting::shadowMargins(ThemeShadow(black(), 0, 0, 4)).bottom(), 4);
}

TEST(Painting, ShadowFallsBelowTheShapeAndInnerShadowStaysInside)
{
    QImage image = canvas();
    {
        QPainter p(&image);
        QPainterPath square;
        square.addRect(20, 10, 20, 20);
        ThemePainting::paintShadow(p, square, ThemeShadow(black(), 0, 0, 10));
        ThemePainting::paintInnerShadow(
            p, square, ThemeShadow({ L::inner(colourFromHex(0xFF0000), 0, 0, 4) }));
    }
    EXPECT_GT(qAlpha(image.pixel(30, 36)), 200); // cast 10 points down
    EXPECT_EQ(qAlpha(image.pixel(30, 5)), 0);
    EXPECT_GT(qRed(image.pixel(30, 11)), 200); // inner band along the top edge
}

// A shadow of several layers is kept as one picture that draws what its layers drew one by one.
TEST(Painting, AShadowsLayersAreKeptAsOnePictureThatDrawsTheSame)
{
    const QPainterPath card = ThemePainting::roundedRect(QRectF(20.5, 15, 90, 50), 12);
    const ThemeShadow shadow({ L::drop(black(0.08), 2, 0, 1), L::drop(colourFromHex(0x3F49CC, 0.2), 8, -3, 6),
        L::drop(black(0.3), 14, 4, 12) });
    QImage layered = canvas(160, 130);
    QImage oneByOne = canvas(160, 130);
    {
        QPainter p(&layered);
        ThemePainting::paintShadow(p, card, shadow);
    }
    {
        QPainter p(&oneByOne);
        for (const L& layer : shadow.layers) {
            const auto image = ThemePainting::shadowImage(
                card.translated(layer.x, layer.y), layer.colour, layer.radius, 1.0);
            p.setOpacity(layer.colour.alphaF());
            p.drawImage(image.origin, image.image);
        }
    }
    EXPECT_LE(test::largestChannelDifference(layered, oneByOne), 2);
    EXPECT_GT(qAlpha(layered.pixel(65, 80)), 5) << "the shadow falls below the card";
    EXPECT_EQ(qAlpha(layered.pixel(65, 110)), 0);

    const auto kept = ThemePainting::shadowImage(card, shadow, 1.0);
    const auto moved = ThemePainting::shadowImage(card.translated(7, 3.25), shadow, 1.0);
    EXPECT_EQ(moved.image.cacheKey(), kept.image.cacheKey());
    EXPECT_EQ(moved.origin, kept.origin + QPointF(7, 3.25));
    ThemeShadow fainter = shadow;
    fainter.layers[1].colour.setAlphaF(0.1f);
    EXPECT_NE(ThemePainting::shadowImage(card, fainter, 1.0).image.cacheKey(), kept.image.cacheKey());
    EXPECT_TRUE(ThemePainting::shadowImage(card, ThemeShadow::none(), 1.0).image.isNull());
}

// A passing scene gives back the shadows it added and leaves those kept before it.
TEST(Painting, ShadowsKeptAfterAMarkAreDroppedAlone)
{
    const QPainterPath card = ThemePainting::roundedRect(QRectF(0, 0, 70, 30), 6);
    const QPainterPath halo = ThemePainting::roundedRect(QRectF(0, 0, 50, 50), 25);
    const qint64 kept = ThemePainting::shadowImage(card, black(0.2), 5, 1.0).image.cacheKey();
    const qsizetype before = keptShadowBytes();
    const quint64 mark = keptShadowsMark();
    const qint64 passing = ThemePainting::shadowImage(halo, black(0.2), 5, 1.0).image.cacheKey();
    EXPECT_GT(keptShadowBytes(), before);

    dropShadowsKeptSince(mark);
    EXPECT_EQ(keptShadowBytes(), before);
    EXPECT_EQ(ThemePainting::shadowImage(card, black(0.2), 5, 1.0).image.cacheKey(), kept);
    EXPECT_NE(ThemePainting::shadowImage(halo, black(0.2), 5, 1.0).image.cacheKey(), passing);
}

// With the window closed, the design's shadows go, and so does a cache a screen keeps beside them.
TEST(Painting, DroppingThePictureCachesEmptiesTheDesignsAndTheScreensOwn)
{
    static QHash<int, QImage> screenPictures;
    static const PictureCacheDrop drop([] { screenPictures.clear(); });
    screenPictures.insert(1, QImage(40, 40, QImage::Format_ARGB32_Premultiplied));
    const QPainterPath card = ThemePainting::roundedRect(QRectF(0, 0, 70, 30), 6);
    ThemePainting::shadowImage(card, black(0.2), 5, 1.0);
    ASSERT_GT(keptShadowBytes(), 0);

    dropPictureCaches();
    EXPECT_EQ(keptShadowBytes(), 0);
    EXPECT_TRUE(screenPictures.isEmpty());
}

// Cards repaint at the same size: the blurred shadow is drawn once and reused wherever the shape sits,
// and drawn anew when the outline, the blur, the colour or the pixel ratio changes.
TEST(Painting, ShadowImagesAreKeptByShapeBlurColourAndPixelRatio)
{
    const QPainterPath card = ThemePainting::roundedRect(QRectF(10, 10, 80, 40), 8);
    const QColor ink = black(0.3);
    const auto shadow = ThemePainting::shadowImage(card, ink, 6, 1.0);
    EXPECT_EQ(shadow.origin, QPointF(10 - 10, 10 - 10)); // the blur reaches ceil(6 * 1.5) + 1 out
    const auto moved = ThemePainting::shadowImage(card.translated(33.3, 7.1), ink, 6, 1.0);
    EXPECT_EQ(moved.image.cacheKey(), shadow.image.cacheKey());
    EXPECT_EQ(moved.origin, shadow.origin + QPointF(33.3, 7.1));
    // The layer's opacity is applied when drawing, so a fading shadow reuses its image.
    EXPECT_EQ(ThemePainting::shadowImage(card, black(0.1), 6, 1.0).image.cacheKey(), shadow.image.cacheKey());

    for (const auto& other :
        { ThemePainting::shadowImage(ThemePainting::roundedRect(QRectF(10, 10, 81, 40), 8), ink, 6, 1.0),
            ThemePainting::shadowImage(card, ink, 7, 1.0),
            ThemePainting::shadowImage(card, colourFromHex(0x3F49CC, 0.3), 6, 1.0),
            ThemePainting::shadowImage(card, ink, 6, 2.0) })
        EXPECT_NE(other.image.cacheKey(), shadow.image.cacheKey());
    const auto sharp = ThemePainting::shadowImage(card, ink, 6, 2.0).image;
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_NEAR(sharp.deviceIndependentSize().width(), shadow.image.deviceIndependentSize().width(), 1);

    // A picture's shadow is known by its pixels, not by the image object that carries them.
    QImage logo = canvas(20, 20);
    QPainter(&logo).fillRect(4, 4, 12, 8, Qt::white);
    const auto cast = ThemePainting::shadowImage(logo, ink, 3);
    EXPECT_EQ(ThemePainting::shadowImage(logo.copy(), ink, 3).image.cacheKey(), cast.image.cacheKey());
    QPainter(&logo).fillRect(4, 12, 12, 2, Qt::white);
    EXPECT_NE(ThemePainting::shadowImage(logo, ink, 3).image.cacheKey(), cast.image.cacheKey());
}

// The blur is symmetric and keeps the shape's weight: a square's shadow is as strong left as right and
// top as bottom, full in the middle and fading out to nothing at the reach.
TEST(Painting, ShadowBlurIsEvenInBothDirections)
{
    QPainterPath square;
    square.addRect(0, 0, 30, 30);
    const QImage image = ThemePainting::shadowImage(square, black(), 8, 1.0).image;
    // The square covers pixels 13 to 42 of a 57-pixel image (the blur reaches ceil(8 * 1.5) + 1 out).
    ASSERT_EQ(image.size(), QSize(57, 57));
    const int c = 28;
    EXPECT_EQ(qAlpha(image.pixel(c, c)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, c)), 0);
    for (int d = 0; d < c; ++d) {
        EXPECT_EQ(qAlpha(image.pixel(d, c)), qAlpha(image.pixel(c, d)));
        EXPECT_EQ(qAlpha(image.pixel(d, c)), qAlpha(image.pixel(55 - d, c)));
    }
    EXPECT_GT(qAlpha(image.pixel(12, c)), 64); // just outside the edge
    EXPECT_LT(qAlpha(image.pixel(12, c)), 192);
}

TEST(Painting, BorderPlacement)
{
    const Theme& theme = Theme::light();
    // An outside ring of width 2 lies wholly beyond the rect; an inside one wholly within.
    for (auto [placement, inRing, outOfRing] :
        { std::tuple { ThemeBorderPlacement::outside, QPoint(19, 30), QPoint(20, 30) },
            std::tuple { ThemeBorderPlacement::inside, QPoint(20, 30), QPoint(19, 30) } }) {
        QImage image = canvas();
        {
            QPainter p(&image);
            ThemePainting::paintBorder(p, QRectF(20, 20, 20, 20), theme, RadiusToken::constant(0),
                &ThemeStrokes::sm, TARNWICK_COLOUR(ds.text.primary), placement);
        }
        EXPECT_GT(qAlpha(image.pixel(inRing)), 200);
        EXPECT_EQ(qAlpha(image.pixel(outOfRing)), 0);
    }
    EXPECT_EQ(ThemePainting::borderInset(2, ThemeBorderPlacement::outside), -1);
    EXPECT_EQ(ThemePainting::borderInset(2, ThemeBorderPlacement::centre), 0);
}

TEST(Painting, PaddingIconFrameAndDisabledOpacity)
{
    const Theme& t = Theme::light();
    EXPECT_EQ(ThemePainting::paddingAxes(t, &ThemePadding::md, &ThemePadding::sm), QMarginsF(12, 8, 12, 8));
    EXPECT_EQ(ThemePainting::padding(t, &ThemePadding::md), QMarginsF(12, 12, 12, 12));
    EXPECT_EQ(
        ThemePainting::padding(t, &ThemePadding::md, ThemeEdge::horizontal, true), QMarginsF(-12, 0, -12, 0));
    EXPECT_EQ(ThemePainting::iconFrame(t, QSizeF(200, 100), std::nullopt, IconSizeToken(&ThemeIconSizes::sm)),
        QSizeF(40, 20));
    EXPECT_EQ(ThemePainting::iconFrame(t, QSizeF(200, 100), IconSizeToken(&ThemeIconSizes::md),
                  IconSizeToken(&ThemeIconSizes::md)),
        QSizeF(24, 24));
    EXPECT_EQ(ThemePainting::disabledOpacity(t, true), 1.0);
    EXPECT_EQ(ThemePainting::disabledOpacity(t, false), 0.5);
    EXPECT_EQ(ThemePainting::disabledOpacity(t, false, false), 1.0);
    EXPECT_EQ(ThemePainting::disabledOpacity(t, true, true), 0.5);
    // A radius past half the shorter side makes a capsule instead of a broken outline.
    const QPainterPath capsule
        = ThemePainting::roundedRect(QRectF(0, 0, 100, 40), t.radiusOf(&ThemeRadii::xl));
    EXPECT_EQ(capsule.boundingRect(), QRectF(0, 0, 100, 40));
    EXPECT_FALSE(capsule.contains(QPointF(1, 1)));
    EXPECT_TRUE(capsule.contains(QPointF(20, 20)));
}

TEST(StyledShape, FillStrokeAndCopies)
{
    const Theme& t = Theme::light();
    const auto shape = ThemeStyledShape::roundedRectangle(&ThemeRadii::xl);
    QImage empty = canvas();
    {
        QPainter p(&empty);
        shape.paint(p, QRectF(10, 10, 40, 20), t);
    }
    EXPECT_EQ(empty, canvas()); // neither fill nor stroke: nothing drawn

    const auto twice = shape
                           .stroke(ThemeColourStyle { TARNWICK_COLOUR(ds.text.primary) }, &ThemeStrokes::md,
                               ThemeBorderPlacement::centre)
                           .fill(ThemeColourStyle { TARNWICK_COLOUR(ds.bg.canvas) })
                           .stroke(ThemeColourStyle { TARNWICK_COLOUR(ds.text.link) }, &ThemeStrokes::sm,
                               ThemeBorderPlacement::outside);
    EXPECT_EQ(twice.lineWidth(), StrokeToken(&ThemeStrokes::sm));
    EXPECT_EQ(twice.placement(), ThemeBorderPlacement::outside);
    EXPECT_TRUE(twice.fillStyle().has_value());
    EXPECT_EQ(twice.strokePath(t, QRectF(10, 10, 40, 40)).boundingRect(), QRectF(9, 9, 42, 42));

    const auto uneven = ThemeStyledShape::unevenRoundedRectangle(
        &ThemeRadii::xl, &ThemeRadii::xs, &ThemeRadii::xs, &ThemeRadii::xl)
                            .fill(ThemeColourStyle { TARNWICK_COLOUR(ds.text.primary) });
    const QPainterPath path = uneven.shape(t, QRectF(0, 0, 100, 40));
    EXPECT_FALSE(path.contains(QPointF(3, 3))); // large top-leading corner
    EXPECT_TRUE(path.contains(QPointF(2, 38))); // small bottom-leading corner
}

TEST(Painting, CardPaintsFillInTheTheme)
{
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        QImage image = canvas(100, 100);
        {
            QPainter p(&image);
            ThemePainting::paintCard(p, QRectF(20, 20, 60, 40), *theme, ThemePainting::Card {});
        }
        EXPECT_EQ(QColor(image.pixel(50, 40)).rgb(), theme->colours.ds.surface.card.rgb());
    }
}
