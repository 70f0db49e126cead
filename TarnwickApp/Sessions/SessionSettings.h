#pragma once

#include "TarnwickCore/Settings.h"

#include <QString>

namespace tarnwick::SessionSettings {

// The month key (e.g. "2027-3") of the month in which an offline emergency exit was last spent.
inline const SettingKey<QString> offlineExitMonth { "sessions.emergencyExits.offlineMonth", QString() };
// Offline emergency exits left in that month.
inline const SettingKey<int> offlineExitsRemaining { "sessions.emergencyExits.offlineRemaining", 0 };
// Whether a timed session posts a notification when it reaches its goal.
inline const SettingKey<bool> sessionCompleteNotification { "notifications.sessionComplete", true };

} // namespace tarnwick::SessionSettings
