#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include <QCoroTask>

#include "Tarnwick_Mac/AppGroups/GroupApp.h"

namespace tarnwick {

// The applications installed for the user, from the desktop entries of the XDG application folders:
// the candidates of the app-group editor and the icons of every app shown. Main thread only. An
// app's bundle identifier is its desktop-file id without ".desktop".
namespace InstalledApps {

// The folders searched, earliest (winning) first; read from the environment once.
const QStringList& folders();

// One app per id, never this program, sorted by name ignoring case in the current locale's order;
// names in the current language where the entry has them. Never fails: unreadable or malformed
// entries are left out. The folders are read off the main thread.
QCoro::Task<QList<GroupApp>> scan();

// A desktop entry file picked by hand as a group app; nothing when it is not a local file, cannot be
// read, is not an application the user may launch, or is this program.
std::optional<GroupApp> appFromBundle(const QUrl& url);

// The app's icon, or the generic application icon; looked up once per id for the life of the process.
QIcon icon(const QString& bundleID);

} // namespace InstalledApps

} // namespace tarnwick
