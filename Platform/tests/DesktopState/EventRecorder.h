/*
 * Turns the signals of a desktop state into a list of names, so that a test can compare a whole
 * sequence at once. The constructor connects each signal to a lambda that appends its name, the
 * test reads or clears the list, and the destructor cuts the connections.
 */
#pragma once

#include "Platform/DesktopState/DesktopState.h"

#include <QStringList>

namespace tarnwick::test {

// Writes down the name of each signal a desktop state sends, in order.
class EventRecorder
{
public:
    explicit EventRecorder(platform::DesktopState& state)
    {
        using platform::DesktopState;
        on(state, &DesktopState::willSleep, "willSleep");
        on(state, &DesktopState::didWake, "didWake");
        on(state, &DesktopState::screenSaverStarted, "screenSaverStarted");
        on(state, &DesktopState::screenSaverStopped, "screenSaverStopped");
        on(state, &DesktopState::screenLocked, "screenLocked");
        on(state, &DesktopState::screenUnlocked, "screenUnlocked");
        on(state, &DesktopState::sessionResignedActive, "sessionResignedActive");
        on(state, &DesktopState::sessionBecameActive, "sessionBecameActive");
    }
    ~EventRecorder()
    {
        // The lambdas hold a pointer to this recorder, so a state that outlives it must no longer
        // call them.
        for (const auto& connection : std::as_const(m_connections))
            QObject::disconnect(connection);
    }

    QStringList events;

private:
    template <typename Signal> void on(platform::DesktopState& state, Signal signal, const char* name)
    {
        // The name is kept as a bare pointer, which is why string literals are passed.
        m_connections << QObject::connect(
            &state, signal, &state, [this, name] { events.append(QLatin1String(name)); });
    }
    QList<QMetaObject::Connection> m_connections;
};

} // namespace tarnwick::test
