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
    EXPECT_EQ(colourFromHex(0xFF3F49CC), colourFromHex(0x3F49CC)); // bits above 24 ignored
    const QColor c = colourFromHex(0x0A0B0C, 0.25);
    EXPECT_EQ(c.red(), 0x0A);
    EXPECT_EQ(c.green(), 0x0B);
    EXPECT_EQ(c.blue(), 0x0C);
    EXPECT_NEAR(c.alphaF(), 0.25, 1e-4);
}

TEST(Palette, ValuesFromComponentsAreNotTheNearestBytes)
{
    const auto& p = ThemePalette::standard();
    EXPECT_EQ(p.primary500, colourFromHex(0x3F49CC));
    EXPECT_EQ(p.navLabelInactive, colourFromHex(0xE3E5FA));
    EXPECT_EQ(p.dangerBright, srgb(1, 0.41, 0.46));
    EXPECT_NE(p.dangerBright, colourFromHex(0xFF6975));
    EXPECT_NEAR(p.shadow.alphaF(), 0.25, 1e-4);
    EXPECT_NEAR(p.dsErrorBorderDark.alphaF(), 0.6, 1e-4);
    EXPECT_EQ(ThemePalette::make(), p);
    ThemePalette changed = ThemePalette::make();
    changed.grey800 = colourFromHex(0x3A3A3D);
    EXPECT_NE(changed, p);
}

TEST(Theme, LightAndDarkShareMetricsAndDifferInColoursGradientsShadows)
{
    const Theme& light = Theme::light();
    const Theme& dark = Theme::dark();
    EXPECT_EQ(&light, &Theme::light()); // built once
    EXPECT_EQ(light.palette, dark.palette);
    EXPECT_EQ(light.spacing, dark.spacing);
    EXPECT_EQ(light.radii, dark.radii);
    EXPECT_EQ(light.padding, dark.padding);
    EXPECT_EQ(light.strokes, dark.strokes);
    EXPECT_EQ(light.iconSizes, dark.iconSizes);
    EXPECT_EQ(light.animation, dark.animation);
    EXPECT_EQ(light.stateConstants, dark.stateConstants);
    EXPECT_NE(light.colours, dark.colours);
    EXPECT_NE(light.gradients, dark.gradients);
    EXPECT_NE(light.shadows, dark.shadows);
    EXPECT_FALSE(light == dark);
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
    for (ShadowToken token :
        { &ThemeShadows::sessionPill, &ThemeShadows::sidebarTile, &ThemeShadows::sidebarTileSelected,
            &ThemeShadows::panelCard, &ThemeShadows::panelHeadsUpCard, &ThemeShadows::panelTimeUpCard,
            &ThemeShadows::panelTile, &ThemeShadows::panelIcon, &ThemeShadows::logo })
        EXPECT_EQ(light.shadow(token), dark.shadow(token));
    EXPECT_EQ(light.colours.panel.cardTop, colourFromHex(0x2B34C9));
    EXPECT_EQ(light.colours.panel.cardEdge.alpha(), 31);
}

TEST(Theme, SemanticColourSpotValues)
{
    const auto& l = Theme::light().colours;
    const auto& d = Theme::dark().colours;
    const auto& p = ThemePalette::standard();
    EXPECT_EQ(l.ds.text.primary, p.neutralBlack);
    EXPECT_EQ(d.ds.text.primary, p.neutralWhite);
    EXPECT_EQ(l.ds.bg.canvas, p.primary200);
    EXPECT_EQ(d.ds.bg.canvas, p.navyCanvas);
    // Caution text and border swap; dark warning text is the yellow.
    EXPECT_EQ(d.ds.status.cautionText, p.dsCautionBorder);
    EXPECT_EQ(d.ds.status.cautionBorder, p.dsCautionText);
    EXPECT_EQ(d.ds.status.warningText, p.dsYellow);
    EXPECT_EQ(l.hero.onBrandTile, withOpacity(white(0.18), 0.9));
    EXPECT_NEAR(l.hero.onBrandTile.alphaF(), 0.162, 1e-4);
    EXPECT_EQ(l.hero.onBrandTile, d.hero.onBrandTile);
    EXPECT_EQ(l.hero.challengeBorder.alpha(), 0);
    EXPECT_EQ(d.hero.challengeBorder, white(0.35));
    EXPECT_EQ(l.ds.overlay.white8, d.ds.overlay.white8);
    EXPECT_EQ(d.ds.border.default_, white(0.08));
    EXPECT_EQ(d.event.instructionBackground, withOpacity(p.primary700, 0.4));
    // The dark category palette copies the app-group tints from the light one.
    EXPECT_EQ(d.category.cinemaModeBackground, l.category.cinemaModeBackground);
    EXPECT_EQ(d.category.cinemaModeBorder, srgb(0.21, 0.47, 0.6));
    for (const auto* colours : { &l, &d }) {
        EXPECT_EQ(colours->activityCategoryColour(SessionActivityCategory::productivity),
            colours->activityCategoryColour(SessionActivityCategory::social));
    }
    EXPECT_EQ(l.activityCategoryColour(SessionActivityCategory::reading).foreground, colourFromHex(0xCF6F61));
    EXPECT_EQ(d.activityCategoryColour(SessionActivityCategory::reading).foreground, white());
    EXPECT_EQ(Theme::dark().colour(TARNWICK_COLOUR(ds.text.link)), p.textLinkDark);
}

TEST(Theme, MetricTokens)
{
    const Theme& t = Theme::light();
    EXPECT_EQ(t.paddingOf(&ThemePadding::page), 16);
    EXPECT_EQ(t.paddingOf(&ThemePadding::page), t.paddingOf(&ThemePadding::lg));
    EXPECT_EQ(t.strokeOf(&ThemeStrokes::hairline), t.strokeOf(&ThemeStrokes::xs));
    EXPECT_EQ(t.radiusOf(RadiusToken::constant(ThemeRadii::lgPlus)), t.radiusOf(&ThemeRadii::card));
    EXPECT_EQ(ThemeSpacing::lgPlus, 18);
    EXPECT_EQ(ThemePadding::lgPlus, 18);
    EXPECT_EQ(t.radiusOf(&ThemeRadii::xl), 200);
    EXPECT_EQ(t.iconSizeOf(&ThemeIconSizes::hg), 52);
    EXPECT_EQ(t.spacingOf(&ThemeSpacing::en), 40);
    // One-off amounts pass through unchanged in both themes.
    EXPECT_EQ(Theme::light().paddingOf(PaddingToken::constant(11)), 11);
    EXPECT_EQ(Theme::dark().iconSizeOf(IconSizeToken::constant(45)), 45);
    EXPECT_EQ(t.stateConstants.disabledOpacity, 0.5);
    EXPECT_EQ(t.durationOf(&ThemeAnimations::easeDuration), 0.3);
}

TEST(Shadows, LayersAndSpotValues)
{
    const auto& l = Theme::light().shadows;
    const auto& d = Theme::dark().shadows;
    EXPECT_TRUE(l.innerBarEdge.outerLayers().empty());
    ASSERT_TRUE(l.innerBarEdge.innerLayer());
    EXPECT_EQ(l.innerBarEdge.innerLayer()->y, -8);
    EXPECT_EQ(ThemeShadow::none().outerLayers().size(), 1u);
    EXPECT_EQ(ThemeShadow::none().outerLayers()[0].colour.alpha(), 0);
    EXPECT_FALSE(ThemeShadow::none().innerLayer());
    ASSERT_EQ(d.dsCard.layers.size(), 2u);
    EXPECT_TRUE(d.dsCard.layers[0].isInner);
    EXPECT_EQ(d.dsCard.outerLayers(), (std::vector { ThemeShadow::Layer::drop(black(0.3), 10, 0, 8) }));
    EXPECT_EQ(l.badge.outerLayers().size(), 3u);
    EXPECT_EQ(l.inputControls, ThemeShadow::none());
    EXPECT_EQ(l.dsCardFlat, ThemeShadow::none());
    EXPECT_NE(d.inputControls, ThemeShadow::none());
    EXPECT_EQ(d.buttonLayer, ThemeShadow::none());
    EXPECT_NE(l.buttonLayer, ThemeShadow::none());
    EXPECT_EQ(l.notification.layers[0].colour, ThemePalette::standard().shadow);
    EXPECT_EQ(l.elevated, d.elevated);
}

TEST(Gradients, SetsAndOperations)
{
    const auto& l = Theme::light().gradients;
    const auto& d = Theme::dark().gradients;
    // Rows whose recipe differs between light and dark.
    const std::vector<GradientToken> differing { &ThemeGradients::cardHeader,
        &ThemeGradients::challengeHeader, &ThemeGradients::achievementHeader, &ThemeGradients::challengeCard,
        &ThemeGradients::card, &ThemeGradients::angledCard, &ThemeGradients::circleButton,
        &ThemeGradients::modeSelectorSelected, &ThemeGradients::navBar, &ThemeGradients::exploreNavCard,
        &ThemeGradients::exploreGettingStartedCard, &ThemeGradients::sessionTimerPill,
        &ThemeGradients::pageSwitcherSelected, &ThemeGradients::bluePageAdaptive,
        &ThemeGradients::dsBrandHero, &ThemeGradients::dsEventPage, &ThemeGradients::dsSheet,
        &ThemeGradients::dsSuccessChip, &ThemeGradients::dsSurfaceHero, &ThemeGradients::dsWelcomeHero,
        &ThemeGradients::dsChallengeHero };
    for (GradientToken token : differing)
        EXPECT_NE(l.*token, d.*token);
    EXPECT_EQ(l.bluePage, d.bluePage);
    EXPECT_EQ(l.tarnwickSession, d.tarnwickSession); // shared single colours of the category palette

    const ThemeGradient faded = l.dsSheen.opacity(0.5);
    ASSERT_EQ(faded.stops().size(), 3u);
    EXPECT_NEAR(faded.stops()[1].colour.alphaF(), 0.08, 1e-4);
    EXPECT_EQ(faded.stops()[1].location, 0.5);
    EXPECT_EQ(faded.stops()[0].colour.alpha(), 0);

    const QColor c = colourFromHex(0x3F49CC);
    EXPECT_EQ(ThemeGradient::flat(c),
        ThemeGradient({ { c, 0 }, { c, 1 } }, ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1 } }));
    EXPECT_NE(ThemeGradient::flat(c), ThemeGradient({ { c, 0 }, { c, 1 } }));
    EXPECT_FALSE(l.dsButtonPrimary.geometry());
    EXPECT_TRUE(std::holds_alternative<ThemeGradient::Elliptical>(*l.bluePageAdaptive.geometry()));
}

TEST(Gradients, StylesResolveGeometryAndOpacity)
{
    const Theme& t = Theme::light();
    const QRectF rect(0, 0, 100, 50);
    // No geometry of its own: top to bottom.
    const QBrush plain = ThemeGradientStyle { &ThemeGradients::dsButtonPrimary }.resolve(t, rect);
    ASSERT_EQ(plain.style(), Qt::LinearGradientPattern);
    const auto* linear = static_cast<const QLinearGradient*>(plain.gradient());
    EXPECT_EQ(linear->start(), QPointF(50, 0));
    EXPECT_EQ(linear->finalStop(), QPointF(50, 50));
    // The style's geometry wins over the token's own.
    const QBrush vertical
        = ThemeGradientStyle { &ThemeGradients::bluePageAdaptive, ThemeGradient::topToBottom() }.resolve(
            t, rect);
    EXPECT_EQ(vertical.style(), Qt::LinearGradientPattern);
    EXPECT_EQ(ThemeGradientStyle { &ThemeGradients::bluePageAdaptive }.resolve(t, rect).style(),
        Qt::RadialGradientPattern);
    // Opacity fades below 1 and never brightens.
    EXPECT_EQ(ThemeGradientStyle({ &ThemeGradients::dsButtonPrimary, std::nullopt, 2.0 }).resolvedGradient(t),
        t.gradients.dsButtonPrimary);
    const auto half
        = ThemeGradientStyle({ &ThemeGradients::dsButtonPrimary, std::nullopt, 0.5 }).resolvedGradient(t);
    for (const auto& stop : half.stops())
        EXPECT_NEAR(stop.colour.alphaF(), 0.5, 1e-4);
    // A colour style paints the value of the theme it is resolved in.
    const ThemeColourStyle text { TARNWICK_COLOUR(ds.text.primary) };
    EXPECT_EQ(text.resolve(Theme::light()).color(), ThemePalette::standard().neutralBlack);
    EXPECT_EQ(text.resolve(Theme::dark()).color(), ThemePalette::standard().neutralWhite);
}
