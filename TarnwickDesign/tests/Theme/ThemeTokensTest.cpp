/*
 * Checks the colour helpers and the values of the light and dark themes: which token groups the
 * two share, that the metric scales ascend, and how shadows, gradients and styles turn into what a
 * painter uses. A token here is mostly a pointer to a member of a theme's group, so one token read
 * through two themes gives each theme's own value. Styles add an optional geometry and opacity to
 * a token and resolve it against a theme. The tests read the shared theme instances by const
 * reference and keep no state between them.
 */
#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <gtest/gtest.h>

using namespace tarnwick;

TEST(Colour, HexTextAndParsing)
{
    EXPECT_EQ(hexString(colourFromHex(0x3F49CC)), QStringLiteral("#3f49cc"));
    EXPECT_EQ(hexString(black()), QStringLiteral("#000000"));
    EXPECT_EQ(hexString(white()), QStringLiteral("#ffffff"));
    EXPECT_EQ(hexString(colourFromHex(0x3F49CC, 0.5)), QStringLiteral("#3f49cc")); // opacity not written
    // A value written as 0xAARRGGBB therefore does not set the opacity: that comes from the second
    // argument, and both sides here are fully opaque.
    EXPECT_EQ(colourFromHex(0xFF3F49CC), colourFromHex(0x3F49CC)); // bits above 24 ignored
    const QColor c = colourFromHex(0x0A0B0C, 0.25);
    EXPECT_EQ(c.red(), 0x0A);
    EXPECT_EQ(c.green(), 0x0B);
    EXPECT_EQ(c.blue(), 0x0C);
    // QColor keeps alpha in 16 bits, so 0.25 reads back as 16384 / 65535, about 0.250004. The
    // tolerance allows that but not rounding to 8 bits, where 64 / 255 is about 0.25098.
    EXPECT_NEAR(c.alphaF(), 0.25, 1e-4);
}

TEST(Theme, LightAndDarkShareMetricsAndDifferInColoursGradientsShadows)
{
    const Theme& light = Theme::light();
    const Theme& dark = Theme::dark();
    EXPECT_EQ(&light, &Theme::light()); // built once
    // These groups must match as a whole, so a size measured under one theme also holds under the
    // other. A metric that varies by scheme breaks this.
    EXPECT_EQ(light.palette, dark.palette);
    EXPECT_EQ(light.spacing, dark.spacing);
    EXPECT_EQ(light.radii, dark.radii);
    EXPECT_EQ(light.padding, dark.padding);
    EXPECT_EQ(light.strokes, dark.strokes);
    EXPECT_EQ(light.iconSizes, dark.iconSizes);
    EXPECT_EQ(light.animation, dark.animation);
    EXPECT_EQ(light.stateConstants, dark.stateConstants);
    // A difference anywhere in the group is enough here. Single tokens may still match, and the
    // panel colours and the shadows listed in the next test must.
    EXPECT_NE(light.colours, dark.colours);
    EXPECT_NE(light.gradients, dark.gradients);
    EXPECT_NE(light.shadows, dark.shadows);
    EXPECT_FALSE(light == dark);
    // Building again from the standard inputs gives an equal theme, so equality goes by value and
    // not by address.
    EXPECT_TRUE(light == Theme::makeLight(ThemePalette::standard(), CategoryPalette::light()));
    EXPECT_TRUE(dark == Theme::makeDark(ThemePalette::standard(), CategoryPalette::dark()));
}

// The floating panels and the fixed controls draw alike in both themes: their colours and shadows are the
// same tokens in light and dark.
TEST(Theme, PanelAndFixedLooksAreTheSameInBothThemes)
{
    const Theme& light = Theme::light();
    const Theme& dark = Theme::dark();
    EXPECT_EQ(light.colours.panel, dark.colours.panel);
    EXPECT_EQ(light.colours.fixed, dark.colours.fixed);
    // The shadow sets differ as a whole, so the shared ones are named one by one. A new shadow
    // that must look alike in both themes is checked only once it is added to this list.
    for (ShadowToken token :
        { &ThemeShadows::sessionPill, &ThemeShadows::sidebarTile, &ThemeShadows::sidebarTileSelected,
            &ThemeShadows::panelCard, &ThemeShadows::panelHeadsUpCard, &ThemeShadows::panelTimeUpCard,
            &ThemeShadows::panelTile, &ThemeShadows::panelIcon, &ThemeShadows::logo })
        EXPECT_EQ(light.shadow(token), dark.shadow(token));
}

// Each metric scale grows step by step, in both themes: a mistyped step would put a "larger" gap, inset,
// corner or icon below a smaller one.
TEST(Theme, MetricScalesGrowStepByStep)
{
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        const ThemeSpacing& s = theme->spacing;
        const ThemePadding& p = theme->padding;
        const ThemeRadii& r = theme->radii;
        const ThemeIconSizes& i = theme->iconSizes;
        const ThemeStrokes& w = theme->strokes;
        // Each list is written in the order of size that the loop below demands, and mixes
        // constants of the type with fields of the theme. The radii do not follow their names: xl
        // stands last, above xxl and hg. A new step belongs at its place by value.
        const std::vector<std::pair<const char*, std::vector<double>>> scales {
            { "spacing",
                { ThemeSpacing::none, s.xxs, s.xs, s.xsPlus, s.sm, ThemeSpacing::smPlus, s.md,
                    ThemeSpacing::mdPlus, s.lg, ThemeSpacing::lgPlus, s.xl, s.xxl, s.xxxl, s.hg, s.en } },
            { "padding",
                { ThemePadding::none, p.xxs, p.xs, p.xsPlus, p.sm, ThemePadding::smPlus, p.md,
                    ThemePadding::mdPlus, p.lg, ThemePadding::lgPlus, p.xl, p.xxl, p.xxxl, p.hg } },
            { "radii",
                { r.xs, ThemeRadii::xsPlus, r.sm, ThemeRadii::smPlus, r.md, ThemeRadii::mdPlus, r.lg,
                    ThemeRadii::lgPlus, ThemeRadii::xxl, ThemeRadii::hg, r.xl } },
            { "icon sizes", { i.xs, i.sm, i.md, i.lg, i.xl, i.xxl, i.hg } },
            { "strokes", { 0, w.xs, w.sm, w.md } },
        };
        // Equal neighbours fail as well as falling ones. The number printed is the index of the
        // upper entry, so "spacing step 3" means xsPlus is not above xs.
        for (const auto& [name, steps] : scales)
            for (std::size_t n = 1; n < steps.size(); ++n)
                EXPECT_LT(steps[n - 1], steps[n]) << name << " step " << n;
        EXPECT_GT(w.hairline, 0);
        EXPECT_GT(w.selected, w.hairline) << "a selection's edge shows beside a plain one";
        // Both ends are excluded: at 0 a disabled control would vanish, and at 1 it would look
        // like an enabled one.
        EXPECT_GT(theme->stateConstants.disabledOpacity, 0);
        EXPECT_LT(theme->stateConstants.disabledOpacity, 1);
    }
    // One-off amounts pass through unchanged in both themes.
    EXPECT_EQ(Theme::light().paddingOf(PaddingToken::constant(11)), 11);
    EXPECT_EQ(Theme::dark().iconSizeOf(IconSizeToken::constant(45)), 45);
}

TEST(Shadows, InnerAndDropLayersAreToldApartAndNoneDrawsNothing)
{
    const auto inner = ThemeShadow::Layer::inner(black(0.2), 4, 0, -8);
    const auto near = ThemeShadow::Layer::drop(black(0.3), 10, 0, 8);
    const auto far = ThemeShadow::Layer::drop(black(0.1), 30, 0, 16);
    // The inner layer sits between the two drops, so outerLayers() has to pick layers by kind and
    // cannot simply cut one off either end.
    const ThemeShadow mixed({ near, inner, far });
    EXPECT_EQ(mixed.outerLayers(), (std::vector { near, far })) << "drop layers keep their order";
    EXPECT_EQ(mixed.innerLayer(), inner);
    EXPECT_FALSE(ThemeShadow({ near }).innerLayer());

    EXPECT_FALSE(ThemeShadow::none().innerLayer());
    // An empty list passes too: what counts is that no layer, if there is one, has a visible
    // colour.
    for (const auto& layer : ThemeShadow::none().outerLayers())
        EXPECT_EQ(layer.colour.alpha(), 0);
}

TEST(Gradients, OpacityAndFlatFills)
{
    const ThemeGradient sheen({ { white(0), 0 }, { white(0.16), 0.5 }, { white(0), 1 } },
        ThemeGradient::Linear { { 0, 0 }, { 1, 1 } });
    const ThemeGradient faded = sheen.opacity(0.5);
    ASSERT_EQ(faded.stops().size(), 3u);
    // Opacity multiplies each stop's own alpha and does not replace it: 0.16 x 0.5 = 0.08. The
    // stop's location and the gradient's geometry stay as they were, and a clear stop stays clear.
    EXPECT_NEAR(faded.stops()[1].colour.alphaF(), 0.08, 1e-4);
    EXPECT_EQ(faded.stops()[1].location, 0.5);
    EXPECT_EQ(faded.stops()[0].colour.alpha(), 0);
    EXPECT_EQ(faded.geometry(), sheen.geometry());

    const QColor c = colourFromHex(0x3F49CC);
    EXPECT_EQ(ThemeGradient::flat(c),
        ThemeGradient({ { c, 0 }, { c, 1 } }, ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1 } }));
    // The same two stops without a geometry are not equal to a flat fill, because flat() sets its
    // own top-to-bottom line and geometry counts in the comparison.
    EXPECT_NE(ThemeGradient::flat(c), ThemeGradient({ { c, 0 }, { c, 1 } }));
}

TEST(Gradients, StylesResolveGeometryAndOpacity)
{
    const Theme& t = Theme::light();
    const QRectF rect(0, 0, 100, 50);
    // No geometry of its own: top to bottom.
    const QBrush plain = ThemeGradientStyle { &ThemeGradients::dsButtonPrimary }.resolve(t, rect);
    // This must stop the test on failure, since the cast below is valid only for a linear
    // gradient. The pointer belongs to the brush, so the brush has to outlive it.
    ASSERT_EQ(plain.style(), Qt::LinearGradientPattern);
    const auto* linear = static_cast<const QLinearGradient*>(plain.gradient());
    // Geometry is in fractions of the rectangle: (0.5, 0) becomes (0.5 x 100, 0 x 50) = (50, 0),
    // and (0.5, 1) becomes (50, 50).
    EXPECT_EQ(linear->start(), QPointF(50, 0));
    EXPECT_EQ(linear->finalStop(), QPointF(50, 50));
    // The style's geometry wins over the token's own.
    const QBrush vertical
        = ThemeGradientStyle { &ThemeGradients::bluePageAdaptive, ThemeGradient::topToBottom() }.resolve(
            t, rect);
    EXPECT_EQ(vertical.style(), Qt::LinearGradientPattern);
    // Left to itself the same token is radial, which shows that the linear brush above came from
    // the style. The order is the style's geometry, then the token's, then top to bottom.
    EXPECT_EQ(ThemeGradientStyle { &ThemeGradients::bluePageAdaptive }.resolve(t, rect).style(),
        Qt::RadialGradientPattern);
    // Opacity fades below 1 and never brightens.
    EXPECT_EQ(ThemeGradientStyle({ &ThemeGradients::dsButtonPrimary, std::nullopt, 2.0 }).resolvedGradient(t),
        t.gradients.dsButtonPrimary);
    const auto half
        = ThemeGradientStyle({ &ThemeGradients::dsButtonPrimary, std::nullopt, 0.5 }).resolvedGradient(t);
    // A result of 0.5 at every stop also requires the token's own stops to be opaque; a stop at
    // 0.8 would give 0.4 and fail.
    for (const auto& stop : half.stops())
        EXPECT_NEAR(stop.colour.alphaF(), 0.5, 1e-4);
    // A colour style paints the value of the theme it is resolved in.
    const ThemeColourStyle text { TARNWICK_COLOUR(ds.text.primary) };
    EXPECT_EQ(text.resolve(Theme::light()).color(), ThemePalette::standard().neutralBlack);
    EXPECT_EQ(text.resolve(Theme::dark()).color(), ThemePalette::standard().neutralWhite);
}
