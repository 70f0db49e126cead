/*
 * Works out every colour group of a theme from the palette, the category palette and a dark flag.
 * light() and dark() both run build(), which picks between two colours where the appearances
 * differ and names one where they agree. The DS groups are the exception: each appearance has its
 * own function for them. The groups are filled by position, so the order of the values must follow
 * the order of the members in the header; two swapped colours would still compile.
 */
#include "TarnwickDesign/ThemeColours.h"

#include "TarnwickDesign/Colour.h"

#include <array>

namespace tarnwick {
namespace {

// The four overlay whites, created once and shared by both themes.
struct OverlayWhites
{
    QColor white8 = white(0.08);
    QColor white12 = white(0.12);
    QColor white18 = white(0.18);
    QColor white35 = white(0.35);
};

// Built on first use, so a theme created during static initialisation still finds the whites
// ready.
const OverlayWhites& overlays()
{
    static const OverlayWhites whites;
    return whites;
}

ThemeColours::DS::Overlay overlayGroup()
{
    // The group gets copies of the whites, so a theme does not depend on the shared object
    // afterwards.
    const auto& o = overlays();
    return { o.white8, o.white12, o.white18, o.white35 };
}

// Only the first colour depends on the flag. The others come from the category palette as they
// are, so the caller must pass the palette that belongs to the same appearance, as Theme::light()
// and Theme::dark() do.
ThemeColours::Category categoryGroup(const ThemePalette& p, const CategoryPalette& c, bool dark)
{
    return { dark ? p.primary700 : p.primary200, c.cinemaModeAppGroup.background,
        c.cinemaModeAppGroup.foreground, c.customAppGroup.background, c.customAppGroup.foreground,
        c.blockModeAllow, c.blockModeBlock, c.tarnwickSession, c.eventPillBackground };
}

ThemeColours build(const ThemePalette& p, const CategoryPalette& c, bool dark)
{
    const auto& o = overlays();
    // Returns a copy, not a reference: arguments such as Qt::transparent or withOpacity(...) are
    // temporaries that end with the full expression. Both arguments are evaluated whichever is
    // chosen. The light colour comes first.
    const auto pick
        = [dark](const QColor& light, const QColor& darkColour) { return dark ? darkColour : light; };
    ThemeColours t;
    t.notification = { pick(p.neutralWhite, p.neutral600) };
    // The first two and last two colours are the same in both appearances; the three between them
    // are picked.
    t.achievement
        = { p.primary550, p.accentYellow, pick(p.primary200, p.primary600), pick(p.primary300, p.primary500),
              pick(p.neutralBlack, p.neutralWhite), p.successPale, p.successDeep };
    t.category = categoryGroup(p, c, dark);
    // The third colour is plain primary300 in light but primary700 at 0.4 opacity in dark, while
    // the fifth is primary700 at 0.7 in both.
    t.event = { pick(p.neutralWhite, p.primary700), pick(p.primary200, p.primary700),
        pick(p.primary300, withOpacity(p.primary700, 0.4)), pick(p.primary100, p.navyRaised),
        withOpacity(p.primary700, 0.7), pick(p.primary300, p.primary700) };
    // Mixes picked colours with ones that stay the same in both appearances, so check each
    // position before changing it. The third, for instance, is fully transparent in light and an
    // overlay white in dark.
    t.hero = { pick(p.neutralWhite, o.white12), pick(p.primary500, p.dsYellow),
        pick(Qt::transparent, o.white35), withOpacity(o.white18, 0.9), o.white35, p.textTertiaryDark,
        p.neutral200, pick(p.primary200, p.navyCard), pick(p.primary300, p.navyInput),
        pick(p.primary550, p.primary400), p.neutralBlack, colourFromHex(0x2C3160), p.primary700, p.primary800,
        colourFromHex(0xB9BDF2), pick(p.neutralWhite, p.neutralBlack), pick(black(0.2), white(0.2)) };
    t.article
        = { pick(p.pureBlack, p.neutralWhite), pick(p.primary500, p.primary400), pick(p.grey200, p.grey800) };
    // Nothing is picked here, so the panel looks the same in both themes. The last number in
    // fromRgb() is alpha out of 255: 31 is about 12% and 36 about 14%.
    t.panel = { colourFromHex(0x8FD3F4), colourFromHex(0xFFF171), colourFromHex(0xFFA34D),
        colourFromHex(0x020540), colourFromHex(0xFF7AC8), colourFromHex(0x7CF2B0), colourFromHex(0x2B34C9),
        colourFromHex(0x141A86), colourFromHex(0x070B4D), QColor::fromRgb(255, 255, 255, 31), p.neutralWhite,
        QColor::fromRgb(255, 255, 255, 36), p.pureBlack };
    // Also the same in both themes. The channels are given as fractions, and the .0 matters: 195 /
    // 255.0 is about 0.765, whereas 195 / 255 would be integer division and give 0.
    t.fixed = { p.pureBlack, colourFromHex(0x333333), p.neutralWhite, p.neutralWhite,
        srgb(195 / 255.0, 200 / 255.0, 1.0, 0.7), srgb(223 / 255.0, 226 / 255.0, 1.0, 0.0) };
    t.activityCategoryColours = ThemeColours::ActivityCategoryColours(c);
    // Takes the main palette alone; the category palette has no say in the DS groups.
    t.ds = dark ? ThemeColours::DS::dark(p) : ThemeColours::DS::light(p);
    return t;
}

} // namespace

// Copies the background and foreground of each category, so the result does not refer back to the
// palette.
ThemeColours::ActivityCategoryColours::ActivityCategoryColours(const CategoryPalette& p)
    : creativity { p.creativity.background, p.creativity.foreground }
    , exercise { p.exercise.background, p.exercise.foreground }
    , meditation { p.meditation.background, p.meditation.foreground }
    , reading { p.reading.background, p.reading.foreground }
    , sleeping { p.sleeping.background, p.sleeping.foreground }
    , productivity { p.productivity.background, p.productivity.foreground }
    , social { p.social.background, p.social.foreground }
{ }

ThemeColours::DS ThemeColours::DS::light(const ThemePalette& p)
{
    // Brand, accent, data, overlay and nav hold the same values here as in dark(), written out in
    // both. A change meant for both appearances has to be made twice.
    DS ds;
    ds.bg = { p.primary200 };
    ds.surface = { p.neutralWhite, p.lavenderRaised, p.lavenderSubtle };
    // The first two borders share one hairline colour in light; in dark they are two different
    // colours.
    ds.border = { p.lavenderHairline, p.lavenderHairline, p.primary500, p.controlEdgeLight, p.primary600 };
    ds.text = { p.neutralBlack, p.textSecondaryLight, p.textTertiaryLight, p.textDisabledLight, p.primary600,
        p.primary500, p.neutralWhite };
    ds.brand = { p.primary600, p.primary500, p.primary400 };
    ds.accent = { p.dsYellow, p.dsYellowStrong, p.dsToday };
    ds.status = { p.dsSuccessText, p.dsSuccessBackground, p.dsSuccessBorder, p.dsSuccessTile, p.dsErrorText,
        p.dsErrorBackground, p.dsErrorBorder, p.dsErrorTile, p.error, p.success, p.dsWarningText,
        p.dsWarningBackground, p.dsCautionText, p.dsCautionBackground, p.dsCautionBorder };
    ds.data = { p.dataFocus, p.dataPresence };
    ds.overlay = overlayGroup();
    ds.action = { p.primary500, p.neutral400, p.neutral300, p.accentYellow, p.neutral300 };
    ds.nav = { p.navLabelInactive };
    ds.icon = { p.primary900 };
    return ds;
}

ThemeColours::DS ThemeColours::DS::dark(const ThemePalette& p)
{
    DS ds;
    ds.bg = { p.navyCanvas };
    ds.surface = { p.navyCard, p.navyRaised, p.navySubtle };
    // The first border is a translucent white instead of a palette colour, so it takes on some of
    // the surface beneath it.
    ds.border = { overlays().white8, p.navyInput, p.neutralWhite, p.controlEdgeDark, p.primary400 };
    ds.text = { p.neutralWhite, p.neutral200, p.textTertiaryDark, p.textDisabledDark, p.neutralWhite,
        p.textLinkDark, p.neutralWhite };
    ds.brand = { p.primary600, p.primary500, p.primary400 };
    ds.accent = { p.dsYellow, p.dsYellowStrong, p.dsToday };
    // Caution text and border swap between the appearances.
    ds.status = { p.dsSuccessTextDark, p.dsSuccessBackgroundDark, p.dsSuccessBorderDark, p.dsSuccessTileDark,
        p.dsErrorTextDark, p.dsErrorBackgroundDark, p.dsErrorBorderDark, p.dsErrorTileDark, p.error,
        p.success, p.dsYellow, p.dsWarningBackgroundDark, p.dsCautionBorder, p.dsCautionBackgroundDark,
        p.dsCautionText };
    ds.data = { p.dataFocus, p.dataPresence };
    ds.overlay = overlayGroup();
    // The first action colour turns from primary500 to white and the third from neutral300 to
    // neutral400; the other three match light().
    ds.action = { p.neutralWhite, p.neutral400, p.neutral400, p.accentYellow, p.neutral300 };
    ds.nav = { p.navLabelInactive };
    ds.icon = { p.neutralWhite };
    return ds;
}

ThemeColours ThemeColours::light(const ThemePalette& palette, const CategoryPalette& categoryPalette)
{
    return build(palette, categoryPalette, false);
}

ThemeColours ThemeColours::dark(const ThemePalette& palette, const CategoryPalette& categoryPalette)
{
    return build(palette, categoryPalette, true);
}

const ThemeColours::ActivityCategoryColour& ThemeColours::activityCategoryColour(
    SessionActivityCategory category) const
{
    using Member = ActivityCategoryColour ActivityCategoryColours::*;
    // Indexed by the category's position in its declaration order.
    static constexpr std::array<Member, 7> table { &ActivityCategoryColours::creativity,
        &ActivityCategoryColours::exercise, &ActivityCategoryColours::meditation,
        &ActivityCategoryColours::reading, &ActivityCategoryColours::sleeping,
        &ActivityCategoryColours::productivity, &ActivityCategoryColours::social };
    // The table order must match the enum's: position 3 gives reading. The index is not checked,
    // so the category has to lie in 0 to 6, and a new category needs its entry here. The reference
    // points into this object.
    return activityCategoryColours.*table[std::size_t(category)];
}

} // namespace tarnwick
