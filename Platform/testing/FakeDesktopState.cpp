/*
 * Turns a test's choice of event into the matching desktop signal. send() emits at once through
 * one switch, so directly connected slots have run by the time it returns; it keeps no record and
 * leaves the idle time untouched.
 */
#include "Platform/testing/FakeDesktopState.h"

namespace tarnwick::platform {

void FakeDesktopState::send(Event event)
{
    switch (event) {
    case Event::willSleep:
        Q_EMIT willSleep();
        return;
    case Event::didWake:
        Q_EMIT didWake();
        return;
    case Event::screenSaverStarted:
        Q_EMIT screenSaverStarted();
        return;
    case Event::screenSaverStopped:
        Q_EMIT screenSaverStopped();
        return;
    case Event::screenLocked:
        Q_EMIT screenLocked();
        return;
    case Event::screenUnlocked:
        Q_EMIT screenUnlocked();
        return;
    case Event::sessionResignedActive:
        Q_EMIT sessionResignedActive();
        return;
    case Event::sessionBecameActive:
        Q_EMIT sessionBecameActive();
        return;
    }
}

} // namespace tarnwick::platform
