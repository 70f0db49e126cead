/*
 * Holds the recipes for the named gradients and fills them from a palette pair. lightSet assigns
 * every member; light returns that set as it is, and dark starts from it and replaces selected
 * rows. A row without a geometry leaves the shape to whoever makes the brush, with top to bottom
 * as the fallback in ThemeGradient::brush. Stops that begin after 0 or end before 1 leave solid
 * bands at the ends, because the outer colours continue.
 */
#include "TarnwickDesign/ThemeGradients.h"

#include "TarnwickDesign/Colour.h"

namespace tarnwick {
namespace {

// A member added to ThemeGradients needs a row here. Otherwise it stays without stops in both
// sets, and Qt paints it as black to white.
ThemeGradients lightSet(const ThemePalette& p, const CategoryPalette& c)
{
    ThemeGradients g;
    // The line leans slightly: on a 200 by 100 rectangle it runs from (82, 0) to (118, 100). The
    // first colour stays solid up to 14% of the line and the last one from 86%.
    g.cardHeader = ThemeGradient({ { colourFromHex(0x5A64EA), 0.14 }, { colourFromHex(0x2A33B8), 0.54 },
                                     { colourFromHex(0x0D1580), 0.86 } },
        ThemeGradient::Linear { { 0.41, 0 }, { 0.59, 1 } });
    g.challengeHeader = ThemeGradient(
        { { p.primary600, 0.29 }, { p.primary550, 1 } }, ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1 } });
    g.achievementHeader = ThemeGradient(
        { { p.primary550, 0 }, { p.primary600, 1 } }, ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1 } });
    // Same stops as challengeHeader but no geometry, so a caller can lay it out freely. With
    // brush(rect) the two look the same.
    g.challengeCard = ThemeGradient({ { p.primary600, 0.29 }, { p.primary550, 1 } });
    g.card = ThemeGradient({ { p.primary100, 0 }, { p.primary200, 0.52 }, { p.primary400, 1 } });
    g.angledCard = ThemeGradient({ { p.primary400, 0 }, { p.neutralWhite, 0.54 }, { p.primary400, 1 } });
    g.blueCard = ThemeGradient({ { p.primary800, 0.07 }, { p.primary500, 0.58 }, { p.primary800, 0.93 } });
    // The line ends well below the button, at 1.73 of its height. The bottom edge is at (1 - 0.2)
    // / 1.53, about 0.52 of the blend, so primary400 is never fully reached, and the top fifth is
    // solid primary100.
    g.circleButton = ThemeGradient(
        { { p.primary100, 0 }, { p.primary400, 1 } }, ThemeGradient::Linear { { 0.5, 0.2 }, { 0.5, 1.73 } });
    g.banner = ThemeGradient({ { p.primary400, 0 }, { p.primary600, 1 } });
    g.modeSelectorSelected = ThemeGradient(
        { { colourFromHex(0x5560E6), 0 }, { p.primary500, 0.55 }, { colourFromHex(0x2F39B8), 1 } });
    g.carouselNavButton = ThemeGradient({ { p.primary100, 0 }, { p.primary300, 1 } });
    g.filterSelected = ThemeGradient({ { p.primary700, 0 }, { p.accentBlue, 1 } });
    g.brandBadge = ThemeGradient({ { p.primary600, 0 }, { p.primary400, 1 } });
    g.numberedBullet = ThemeGradient({ { p.primary500, 0.26 }, { p.primary400, 0.84 } });
    g.navBar = ThemeGradient({ { colourFromHex(0x4A54E0), 0 }, { p.darkSurface, 1 } });
    g.scanButton = ThemeGradient({ { colourFromHex(0x9AA1F0), 0 }, { p.primary550, 1 } });
    // The dark set does not replace this row, so both themes use this recipe with their own
    // palette.
    g.primaryButtonDark = ThemeGradient({ { p.primary500, 0.44 }, { p.darkSurface, 1 } });
    g.blockModeAllowBar = ThemeGradient({ { colourFromHex(0xC6EDFF), 0 }, { colourFromHex(0x5FC0EC), 1 } });
    g.blockModeBlock = ThemeGradient({ { colourFromHex(0xCFC4FF), 0 }, { colourFromHex(0x8A66FF), 1 } });
    // The one row that reads the CategoryPalette. Dark does not replace it, so its dark colours
    // come from the category palette passed to dark().
    g.tarnwickSession
        = ThemeGradient({ { c.tarnwickSessionGradientStart, 0 }, { c.tarnwickSessionGradientEnd, 1 } });
    g.challengeGold = ThemeGradient({ { p.accentYellow, 0 }, { p.accentOrange, 1 } });
    // The blend is finished at 0.6; from there on the fill is solid primary500.
    g.nfcTapPrompt = ThemeGradient({ { p.primary300, 0 }, { p.primary500, 0.6 }, { p.primary500, 1 } });
    g.emergencyButton = ThemeGradient({ { colourFromHex(0xFF8A3D), 0 }, { colourFromHex(0xF0434F), 1 } });
    g.signInExperienceCard
        = ThemeGradient({ { p.primary400, 0 }, { p.primary200, 0.54 }, { p.primary400, 1 } });
    g.signInProductCard = ThemeGradient({ { p.primary700, 0 }, { p.primary550, 0.54 }, { p.primary700, 1 } });
    // The equal stops at 0.25 and 0.48 form a flat band of primary200 between the two blends, and
    // primary300 is solid from 0.91.
    g.exploreNavCard = ThemeGradient(
        { { p.primary300, 0 }, { p.primary200, 0.25 }, { p.primary200, 0.48 }, { p.primary300, 0.91 } });
    g.exploreGettingStartedCard = ThemeGradient(
        { { p.primary300, 0 }, { p.primary200, 0.58 }, { p.primary200, 0.78 }, { p.primary300, 1 } });
    g.exploreBlueNavHorizontalCard
        = ThemeGradient({ { p.primary500, 0 }, { p.primary700, 0.37 }, { p.primary500, 0.8 } });
    g.exploreSetupArticleCard = ThemeGradient(
        { { p.primary400, 0 }, { p.primary700, 0.41 }, { p.primary700, 0.62 }, { p.primary400, 0.97 } });
    g.articleCategoryPill = ThemeGradient({ { p.primary600, 0 }, { p.primary900, 1 } });
    g.registerKeyPrompt = ThemeGradient({ { p.primary400, 0.37 }, { p.primary500, 0.79 } });
    g.sessionTimerPill = ThemeGradient({ { p.primary200, 0 }, { p.primary400, 1 } });
    g.pageSwitcherSelected = ThemeGradient({ { colourFromHex(0x5560E6), 0 }, { p.primary600, 1 } },
        ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1 } });
    g.bluePage = ThemeGradient({ { p.primary500, 0 }, { p.darkSurface, 1 } });
    // A radius of 0.5 around the centre touches the middle of each edge. The corners are about
    // 0.71 away in unit terms, so they lie beyond the last stop and are solid primary100.
    g.bluePageAdaptive = ThemeGradient(
        { { p.primary300, 0 }, { p.primary100, 1 } }, ThemeGradient::Elliptical { { 0.5, 0.5 }, 0, 0.5 });
    // Both ends are translucent, so whatever is painted underneath shows through and affects the
    // result.
    g.signInGlow
        = ThemeGradient({ { withOpacity(p.neutralWhite, 0), 0 }, { withOpacity(p.primary500, 0.44), 1 } });
    g.onboardingBluePage = ThemeGradient(
        { { p.primary500, 0 }, { colourFromHex(0x2F3799), 0.5 }, { colourFromHex(0x202566), 1 } });
    // The colours of cardHeader spread over the full length, with no solid bands and no geometry
    // of its own.
    g.dsBrandHero = ThemeGradient(
        { { colourFromHex(0x5A64EA), 0 }, { colourFromHex(0x2A33B8), 0.5 }, { colourFromHex(0x0D1580), 1 } });
    g.dsButtonPrimary = ThemeGradient(
        { { colourFromHex(0x5560E6), 0 }, { p.primary500, 0.5 }, { colourFromHex(0x2F39B8), 1 } });
    g.dsAccentYellow = ThemeGradient({ { p.dsYellow, 0 }, { p.dsYellowStrong, 1 } });
    g.dsFlame = ThemeGradient({ { p.dsYellow, 0 }, { colourFromHex(0xFF8A1F), 1 } });
    g.dsBadgeEarned
        = ThemeGradient({ { colourFromHex(0x6E78F0), 0 }, { p.primary500, 0.5 }, { p.primary600, 1 } });
    g.dsChartFocus = ThemeGradient({ { colourFromHex(0x8FE3F2), 0 }, { p.dataFocus, 1 } });
    g.dsChartPresence = ThemeGradient({ { colourFromHex(0xC3B0FF), 0 }, { p.dataPresence, 1 } });
    g.dsChartAllow = ThemeGradient({ { colourFromHex(0x7A83EE), 0 }, { p.primary500, 1 } });
    g.dsWeekHit = ThemeGradient({ { p.dsWarningBackground, 0 }, { colourFromHex(0xFFE680), 1 } });
    g.dsMedalEarned = ThemeGradient({ { colourFromHex(0xBFF0C5), 0.14 }, { colourFromHex(0x4FB35C), 0.86 } });
    g.dsEventPage = ThemeGradient({ { p.primary200, 0 }, { p.primary100, 1 } });
    // Both stops are the same, so this is a flat fill. It is still a gradient because the dark set
    // gives the same member two different colours.
    g.dsSheet = ThemeGradient({ { p.neutralWhite, 0 }, { p.neutralWhite, 1 } });
    // Symmetrical around the middle, where it peaks, so it fades out equally towards both ends.
    // Dark keeps it unchanged.
    g.dsSheen = ThemeGradient({ { white(0), 0 }, { white(0.16), 0.5 }, { white(0), 1 } });
    g.dsHitMissedDay = ThemeGradient({ { colourFromHex(0xFFAD42), 0 }, { colourFromHex(0xE8780C), 1 } });
    g.dsSuccessChip = ThemeGradient({ { p.dsSuccessBackground, 0 }, { colourFromHex(0xD4F1CF), 1 } });
    g.dsSurfaceHero = ThemeGradient({ { p.neutralWhite, 0 }, { colourFromHex(0xF3F2FF), 1 } });
    g.dsWelcomeHero = ThemeGradient({ { p.neutralWhite, 0 }, { colourFromHex(0xDFE2FF), 1 } });
    g.dsChallengeHero = ThemeGradient(
        { { p.primary600, 0.14 }, { colourFromHex(0x2A33B8), 0.54 }, { colourFromHex(0x0D1580), 0.86 } });
    // The blockModeAllowBar colours, with solid bands over the first and last 14%; dsExploreKeys
    // does the same with those of blockModeBlock.
    g.dsExploreDevices
        = ThemeGradient({ { colourFromHex(0xC6EDFF), 0.14 }, { colourFromHex(0x5FC0EC), 0.86 } });
    g.dsExploreKeys = ThemeGradient({ { colourFromHex(0xCFC4FF), 0.14 }, { colourFromHex(0x8A66FF), 0.86 } });
    g.dsProgressRing = ThemeGradient({ { p.primary500, 0 }, { p.primary400, 1 } });
    return g;
}

} // namespace

ThemeGradients ThemeGradients::light(const ThemePalette& palette, const CategoryPalette& categoryPalette)
{
    return lightSet(palette, categoryPalette);
}

// The overrides must follow the call to lightSet, which fills the whole struct. Each assignment
// replaces stops and geometry together, so a row that needs a geometry has to state it again even
// when it matches the light one.
ThemeGradients ThemeGradients::dark(const ThemePalette& palette, const CategoryPalette& categoryPalette)
{
    // Rows without a dark recipe of their own keep the light one (built from this palette pair).
    ThemeGradients g = lightSet(palette, categoryPalette);
    const ThemePalette& p = palette;
    g.cardHeader = ThemeGradient(
        { { colourFromHex(0x5E68E0), 0 }, { colourFromHex(0x5560D6), 0.5 }, { colourFromHex(0x1D2596), 1 } },
        ThemeGradient::Linear { { 0.41, 0 }, { 0.59, 1 } });
    // The line starts above the rectangle and ends below it, with a length of 1.34. The stop at
    // 0.29 falls at -0.12 + 0.29 * 1.34, about 0.27 of the height, and the bottom edge gets
    // roughly 77% of the change to primary600.
    g.challengeHeader = ThemeGradient({ { p.primary400, 0.29 }, { p.primary600, 1 } },
        ThemeGradient::Linear { { 0.5, -0.12 }, { 0.5, 1.22 } });
    g.achievementHeader = ThemeGradient(
        { { p.primary400, 0 }, { p.primary600, 1 } }, ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1 } });
    g.challengeCard = ThemeGradient({ { p.primary400, 0.29 }, { p.primary550, 1 } });
    // The first two stops match, so the card is solid primary800 down to 0.52 and only then
    // blends.
    g.card = ThemeGradient({ { p.primary800, 0 }, { p.primary800, 0.52 }, { p.primary600, 1 } });
    g.angledCard = ThemeGradient({ { p.primary700, 0 }, { p.primary500, 0.54 }, { p.primary700, 1 } });
    // Black holds down to 0.16 * 1.07, about 0.17 of the height. The line ends just below the
    // button, so the bottom edge stops slightly short of primary500.
    g.circleButton = ThemeGradient({ { p.neutralBlack, 0.16 }, { p.primary500, 1 } },
        ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1.07 } });
    g.modeSelectorSelected = ThemeGradient({ { p.primary200, 0 }, { colourFromHex(0x8D94EA), 1 } });
    g.navBar = ThemeGradient({ { colourFromHex(0x262D7D), 0 }, { colourFromHex(0x121650), 1 } });
    g.exploreNavCard = ThemeGradient(
        { { p.primary800, 0 }, { p.primary600, 0.25 }, { p.primary600, 0.48 }, { p.primary800, 0.91 } });
    g.exploreGettingStartedCard = ThemeGradient(
        { { p.primary800, 0 }, { p.primary600, 0.58 }, { p.primary600, 0.78 }, { p.primary800, 1 } });
    g.sessionTimerPill = ThemeGradient({ { p.navySubtle, 0 }, { p.primary500, 1 } });
    g.pageSwitcherSelected = ThemeGradient({ { p.primary200, 0 }, { colourFromHex(0x8D94EA), 1 } },
        ThemeGradient::Linear { { 0.5, 0 }, { 0.5, 1 } });
    // Centred above the middle with a radius of 0.8. The bottom corners are about 0.82 and 0.85
    // away, so only they reach solid darkSurface.
    g.bluePageAdaptive = ThemeGradient(
        { { p.primary500, 0 }, { p.darkSurface, 1 } }, ThemeGradient::Elliptical { { 0.48, 0.33 }, 0, 0.8 });
    g.dsBrandHero = ThemeGradient(
        { { colourFromHex(0x9AA1F0), 0 }, { colourFromHex(0x5560D6), 0.5 }, { colourFromHex(0x1D2596), 1 } });
    // Uses the same stops as onboardingBluePage, which dark leaves alone, so in the dark set the
    // two match. Change them together to keep that.
    g.dsEventPage = ThemeGradient(
        { { p.primary500, 0 }, { colourFromHex(0x2F3799), 0.5 }, { colourFromHex(0x202566), 1 } });
    g.dsSheet = ThemeGradient({ { colourFromHex(0x262D7D), 0 }, { p.navyCard, 1 } });
    g.dsSuccessChip = ThemeGradient({ { p.dsSuccessBorderDark, 0 }, { colourFromHex(0x3F9C4C), 1 } });
    // Shares its two colours with dsWelcomeHero and navBar in this set, though the light recipes
    // of the three differ.
    g.dsSurfaceHero = ThemeGradient({ { colourFromHex(0x262D7D), 0 }, { colourFromHex(0x121650), 1 } });
    g.dsWelcomeHero = ThemeGradient({ { colourFromHex(0x262D7D), 0 }, { colourFromHex(0x121650), 1 } });
    g.dsChallengeHero = ThemeGradient({ { colourFromHex(0x7A82E6), 0 }, { colourFromHex(0x4A54CF), 0.35 },
        { colourFromHex(0x1D2596), 1 } });
    return g;
}

} // namespace tarnwick
