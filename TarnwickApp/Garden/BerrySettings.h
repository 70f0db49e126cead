#pragma once

#include "TarnwickCore/Settings.h"

namespace tarnwick::BerrySettings {

// Whether the garden plays its sounds; written every time it is set.
inline const SettingKey<bool> soundsOn { "berries.soundsOn", true };
// Read once at start, never written.
inline const SettingKey<bool> showOnHome { "berries.showOnHome", true };
inline const SettingKey<bool> showInTray { "berries.showInMenuBar", true };

} // namespace tarnwick::BerrySettings
