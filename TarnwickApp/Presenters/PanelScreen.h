#pragma once

#include <QRect>

namespace tarnwick {

// One display as the panels place themselves on it (top-left origin, y downwards).
struct PanelScreen
{
    QRect frame; // the whole display
    QRect available; // without panels and docks of the desktop

    bool operator==(const PanelScreen&) const = default;
};

} // namespace tarnwick
