#pragma once

class QWidget;

namespace tarnwick::PopupFocus {

// Moves the keyboard focus to the next (or previous) control that takes Tab focus inside `popup`,
// wrapping from the last to the first, so the focus never leaves an open popup. True when it moved.
bool moveWithin(QWidget* popup, bool next);

} // namespace tarnwick::PopupFocus
