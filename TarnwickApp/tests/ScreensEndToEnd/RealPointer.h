#pragma once

#include <QByteArray>
#include <QPoint>

namespace tarnwick::test {

// Real pointer input through the X server (XTEST), for windows of other processes that Qt's test events
// cannot reach: moves the pointer to `rootPosition` on `display` and presses and releases `button`
// (1: left; 4 and 5: the wheel up and down). False when the display or XTEST is missing.
bool pressAt(const QByteArray& display, QPoint rootPosition, int button);
// Where the corner of the X window `window` is on the screen, as the X server has it.
QPoint rootOrigin(const QByteArray& display, quint64 window);
// Whether the X window `window` shows: mapped, with every window it sits in.
bool isViewable(const QByteArray& display, quint64 window);
// Presses and releases the key of `keySym` (an X keysym) through XTEST; false without it.
bool pressKey(const QByteArray& display, unsigned long keySym);
// The X window that has the keyboard.
quint64 inputFocus(const QByteArray& display);

} // namespace tarnwick::test
