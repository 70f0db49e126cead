#pragma once

class QWidget;

namespace tarnwick::CardEdge {

// Insets `widget`'s contents by the room a shadowed card keeps around its face, so a heading or a
// link over such cards starts where their faces do; kept through theme changes. A row ending in a
// borderless button whose own padding already makes up the room leaves its trailing side alone.
void align(QWidget* widget, bool trailingToo = true);

// The room a shadowed card keeps at its leading side, in points.
int room(const QWidget* widget);

} // namespace tarnwick::CardEdge
