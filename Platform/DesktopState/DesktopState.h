#pragma once

#include <QObject>

namespace tarnwick::platform {

// What the desktop tells about the user's presence: the system going to sleep and waking, the screen
// saver, the screen lock, the login session being switched away and back, and the time since the
// last input. Signals arrive on the main thread; a desktop that lacks a source simply never sends
// its signals.
class DesktopState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Seconds since the user's last keyboard or pointer input. 0 when the desktop cannot tell, so
    // that a desktop without an idle counter never makes the user look away.
    virtual double idleSeconds() const = 0;

Q_SIGNALS:
    void willSleep();
    void didWake();
    // The screen saver took over the screens (they blank or show the saver) or gave them back.
    void screenSaverStarted();
    void screenSaverStopped();
    void screenLocked();
    void screenUnlocked();
    // The login session was switched away (another user, a text console) or came back.
    void sessionResignedActive();
    void sessionBecameActive();
};

} // namespace tarnwick::platform
