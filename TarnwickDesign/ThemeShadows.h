#pragma once

#include "TarnwickDesign/ThemePalette.h"
#include "TarnwickDesign/ThemeShadow.h"

namespace tarnwick {

// Every shadow the interface draws, by name; the light and the dark theme have their own sets.
struct ThemeShadows
{
    ThemeShadow elevated, closeButton, controls, inputControls, card, pill, header, buttonBase, buttonLayer,
        scanButton, logo, soft, cardLifted, tagImage, badge, signInCard, speechBubble, onboardingImage,
        carouselButton, timelineBar, exploreSetupCard, articleImage, notification, timerPill, greeting,
        dsCard, dsCardFlat, dsHero, dsButtonPrimary, dsFloating, dsControl, dsControlIndigo, glowFlame,
        glowToday, innerBarEdge, dsNavBar, dsDayToday, dsWelcomeHero, dsEmergency, sessionPill, sidebarTile,
        sidebarTileSelected, panelCard, panelHeadsUpCard, panelTimeUpCard, panelTile, panelIcon;

    static ThemeShadows light(const ThemePalette& palette);
    static ThemeShadows dark(const ThemePalette& palette);

    bool operator==(const ThemeShadows&) const = default;
};

// A shadow token: the member of ThemeShadows to draw.
using ShadowToken = ThemeShadow ThemeShadows::*;

} // namespace tarnwick
