#pragma once

#include <QString>

// Object names of the installed-app list's controls, for tests that find them as a user would.
namespace tarnwick::InstalledAppListIds {

inline const QString search = QStringLiteral("appGroupPickerSearch");
inline const QString list = QStringLiteral("appGroupPickerApps");
// Each app's row; its bundle id is the "bundleID" property.
inline const QString row = QStringLiteral("appGroupPickerApp");
inline const QString spinner = QStringLiteral("appGroupPickerSpinner");

} // namespace tarnwick::InstalledAppListIds
