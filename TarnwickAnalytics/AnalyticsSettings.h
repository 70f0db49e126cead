#pragma once

#include "TarnwickCore/Settings.h"

#include <QString>

namespace tarnwick::analyticsSettings {

// The preference keys analytics touches; every value is text (absent by default).
inline const SettingKey<QString> optedOut { "analytics-opted-out", {} };
inline const SettingKey<QString> anonymousId { "analytics-anonymous-id", {} };
inline const SettingKey<QString> firstLaunchDate { "analytics-first-launch-date", {} };
inline const SettingKey<QString> usedFeatures { "analytics-used-features", {} };
inline const SettingKey<QString> lastNotificationOpen { "analytics-last-notification-open", {} };
// Owned by the application shell; analytics only reads it.
inline const SettingKey<QString> language { "language", {} };

} // namespace tarnwick::analyticsSettings
