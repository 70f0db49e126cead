/*
 * Sends pointer and key input to an X server and asks it about its windows, using Xlib and XTEST
 * directly. Each function opens its own connection to the named display and closes it before
 * returning, so the calls share no state and need no order among themselves. A display that cannot
 * be opened gives false, 0 or a null point.
 */
#include "TarnwickApp/tests/ScreensEndToEnd/RealPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tarnwick::test {

bool pressAt(const QByteArray& display, QPoint rootPosition, int button)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return false;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    const bool done = XTestQueryExtension(connection, &eventBase, &errorBase, &major, &minor);
    if (done) {
        // The move comes first, so that the press and the release land at the new position.
        XTestFakeMotionEvent(connection, DefaultScreen(connection), rootPosition.x(), rootPosition.y(), 0);
        XTestFakeButtonEvent(connection, static_cast<unsigned>(button), True, 0);
        XTestFakeButtonEvent(connection, static_cast<unsigned>(button), False, 0);
        // Waits until the server has handled the queued events, so they are not still in the
        // buffer when the caller looks for their effect.
        XSync(connection, False);
    }
    XCloseDisplay(connection);
    return done;
}

QPoint rootOrigin(const QByteArray& display, quint64 window)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(
        connection, static_cast<Window>(window), DefaultRootWindow(connection), 0, 0, &x, &y, &child);
    XCloseDisplay(connection);
    return { x, y };
}

bool pressKey(const QByteArray& display, unsigned long keySym)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return false;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    const KeyCode code = XKeysymToKeycode(connection, keySym);
    // A keysym that no key carries gives code 0 and nothing is sent. No modifier is held, so a
    // capital letter's keysym presses the plain key.
    const bool done = code != 0 && XTestQueryExtension(connection, &eventBase, &errorBase, &major, &minor);
    if (done) {
        XTestFakeKeyEvent(connection, code, True, 0);
        XTestFakeKeyEvent(connection, code, False, 0);
        XSync(connection, False);
    }
    XCloseDisplay(connection);
    return done;
}

quint64 inputFocus(const QByteArray& display)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection, &focus, &revert);
    XCloseDisplay(connection);
    return focus;
}

bool isViewable(const QByteArray& display, quint64 window)
{
    Display* connection = XOpenDisplay(display.constData());
    if (!connection)
        return false;
    XWindowAttributes attributes {};
    const bool known = XGetWindowAttributes(connection, static_cast<Window>(window), &attributes) != 0;
    XCloseDisplay(connection);
    return known && attributes.map_state == IsViewable;
}

} // namespace tarnwick::test
