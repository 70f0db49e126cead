#pragma once

#include <QColor>

namespace tarnwick::MotionPalette {

// The fixed colours of the floating panels, the same in light and dark.
inline QColor sky()
{
    return { 143, 211, 244 };
}
inline QColor butter()
{
    return { 255, 241, 113 };
}
inline QColor amber()
{
    return { 255, 163, 77 };
}
inline QColor navy()
{
    return { 2, 5, 64 };
}
inline QColor cardTop()
{
    return { 43, 52, 201 };
}
inline QColor cardMiddle()
{
    return { 20, 26, 134 };
}
inline QColor cardBottom()
{
    return { 7, 11, 77 };
}
inline QColor pink()
{
    return { 255, 122, 200 };
}
inline QColor mint()
{
    return { 124, 242, 176 };
}

} // namespace tarnwick::MotionPalette
