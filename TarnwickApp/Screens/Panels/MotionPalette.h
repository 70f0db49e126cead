#pragma once

#include "TarnwickDesign/ThemeEnvironment.h"

#include <QColor>

namespace tarnwick::MotionPalette {

// The floating panels' colours, from the theme in force; they are the same in light and dark.
inline const ThemeColours::Panel& colours()
{
    return ThemeEnvironment::current().colours.panel;
}

inline QColor sky()
{
    return colours().sky;
}
inline QColor butter()
{
    return colours().butter;
}
inline QColor amber()
{
    return colours().amber;
}
inline QColor navy()
{
    return colours().navy;
}
inline QColor cardTop()
{
    return colours().cardTop;
}
inline QColor cardMiddle()
{
    return colours().cardMiddle;
}
inline QColor cardBottom()
{
    return colours().cardBottom;
}
inline QColor pink()
{
    return colours().pink;
}
inline QColor mint()
{
    return colours().mint;
}
// The panels' light ink (titles, glints, the primary button).
inline QColor ink()
{
    return colours().ink;
}

} // namespace tarnwick::MotionPalette
