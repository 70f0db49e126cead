/*
 * Declares the set of named gradients as one plain value, built for a theme by light or dark and
 * painted through ThemeGradient::brush. A GradientToken is a pointer to a member, so it names a
 * gradient without tying it to a theme: apply it to the set in force when drawing.
 */
#pragma once

#include "TarnwickDesign/CategoryPalette.h"
#include "TarnwickDesign/ThemeGradient.h"
#include "TarnwickDesign/ThemePalette.h"

namespace tarnwick {

// Every multi-colour fill of the interface, by name, with a light and a dark set.
struct ThemeGradients
{
    // A new name here also needs a recipe in lightSet, and one in dark() only if its dark look
    // differs.
    ThemeGradient cardHeader, challengeHeader, achievementHeader, challengeCard, card, angledCard, blueCard,
        circleButton, banner, modeSelectorSelected, carouselNavButton, filterSelected, brandBadge,
        numberedBullet, navBar, scanButton, primaryButtonDark, blockModeAllowBar, blockModeBlock,
        tarnwickSession, challengeGold, nfcTapPrompt, emergencyButton, signInExperienceCard,
        signInProductCard, exploreNavCard, exploreGettingStartedCard, exploreBlueNavHorizontalCard,
        exploreSetupArticleCard, articleCategoryPill, registerKeyPrompt, sessionTimerPill,
        pageSwitcherSelected, bluePage, bluePageAdaptive, signInGlow, onboardingBluePage, dsBrandHero,
        dsButtonPrimary, dsAccentYellow, dsFlame, dsBadgeEarned, dsChartFocus, dsChartPresence, dsChartAllow,
        dsWeekHit, dsMedalEarned, dsEventPage, dsSheet, dsSheen, dsHitMissedDay, dsSuccessChip, dsSurfaceHero,
        dsWelcomeHero, dsChallengeHero, dsExploreDevices, dsExploreKeys, dsProgressRing;

    static ThemeGradients light(const ThemePalette& palette, const CategoryPalette& categoryPalette);
    // Takes the dark theme's palettes, since rows without a dark recipe still draw their colours
    // from them.
    static ThemeGradients dark(const ThemePalette& palette, const CategoryPalette& categoryPalette);

    bool operator==(const ThemeGradients&) const = default;
};

// A gradient token: the member of ThemeGradients to paint with.
using GradientToken = ThemeGradient ThemeGradients::*;

} // namespace tarnwick
