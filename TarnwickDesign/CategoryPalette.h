#pragma once

#include <QColor>

namespace tarnwick {

// The tints of the session activity categories, the two kinds of app group, the blocking modes and a
// session. The dark palette differs only in the seven activity tints.
struct CategoryPalette
{
    struct Tint
    {
        QColor background;
        QColor foreground;
        bool operator==(const Tint&) const = default;
    };

    Tint creativity;
    Tint exercise;
    Tint meditation;
    Tint reading;
    Tint sleeping;
    Tint productivity;
    Tint social;
    Tint cinemaModeAppGroup;
    Tint customAppGroup;

    QColor eventPillBackground;
    QColor blockModeAllow;
    QColor blockModeAllowBarEnd;
    QColor blockModeAllowTimelineEnd;
    QColor blockModeBlock;
    QColor blockModeBlockGradientStart;
    QColor blockModeBlockGradientEnd;
    QColor tarnwickSession;
    QColor tarnwickSessionGradientStart;
    QColor tarnwickSessionGradientEnd;
    QColor tarnwickSessionPillStart;
    QColor tarnwickSessionPillEnd;

    static const CategoryPalette& light();
    static const CategoryPalette& dark();

    bool operator==(const CategoryPalette&) const = default;
};

} // namespace tarnwick
