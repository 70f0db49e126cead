#pragma once

#include "Tarnwick_Mac/Shell/AppPopup.h"

namespace tarnwick::HomePopups {

namespace Id {
inline constexpr QLatin1String notificationAuth { "notification-auth" };
} // namespace Id

// Asks to allow notifications.
inline AppPopup notificationAuth()
{
    return AppPopup::make(Id::notificationAuth, QStringLiteral("notification_auth"));
}

} // namespace tarnwick::HomePopups
