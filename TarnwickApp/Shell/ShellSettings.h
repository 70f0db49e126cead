#pragma once

#include "TarnwickCore/Settings.h"

#include <QByteArray>
#include <QString>

namespace tarnwick::ShellSettings {

// Set by the onboarding when its last step is done; a signed-out user is asked to sign in only then.
inline const SettingKey<bool> hasCompletedOnboarding { "hasCompletedOnboarding", false };
// Set once the user was told that closing the window on a desktop without a tray leaves it running.
inline const SettingKey<bool> hasShownClosedWindowNotice { "hasShownClosedWindowNotice", false };
// "light", "dark" or "system" (older versions stored 0 for light and 1 for dark).
inline const SettingKey<QString> appTheme { "appTheme", QStringLiteral("system") };
// "en" or "es-419"; when absent the desktop's preference applies.
inline const SettingKey<QString> language { "language", QString() };
// Where the main window was and how large (Qt's saved-geometry record); empty until it was first shown.
inline const SettingKey<QByteArray> mainWindowGeometry { "mainWindowGeometry", QByteArray() };

} // namespace tarnwick::ShellSettings
