#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyledShape.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tarnwick;
using L = ThemeShadow::Layer;

namespace {

QImage canvas(int w = 60, int h = 60)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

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
