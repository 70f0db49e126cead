#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Shell/AppPopup.h"

namespace tarnwick {

// The sessions feature's popups: their route ids and how to make them. The session ones carry their
// LockSession and are named after it.
namespace SessionsPopups {

namespace Id {
inline constexpr QLatin1String startSession { "start-session" };
inline constexpr QLatin1String endSessionConfirm { "end-session" };
inline constexpr QLatin1String emergencyExit { "emergency-exit" };
inline constexpr QLatin1String sessionEnded { "session-ended" };
inline constexpr QLatin1String notificationAuth { "notification-auth" };
// Every id above: a test checks that each has a route.
inline constexpr QLatin1String all[] { startSession, endSessionConfirm, emergencyExit, sessionEnded,
    notificationAuth };
} // namespace Id

AppPopup startSession();
AppPopup endSessionConfirm(LockSession session);
AppPopup emergencyExit(LockSession session);
AppPopup sessionEnded(LockSession session);
// Asks to allow notifications once a session runs; Home shows it, the settings open it too.
AppPopup notificationAuth();

} // namespace SessionsPopups

} // namespace tarnwick
