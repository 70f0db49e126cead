#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "Platform/InstalledApps/DesktopEntry.h"

namespace tarnwick::platform {

// An application the user can launch, from its desktop entry.
struct DesktopApplication
{
    QString id;       // the desktop-file id without ".desktop": "org.example.Editor", "vendor-viewer"
    QString name;     // Name in the chosen locale, else Name
    QString icon;     // Icon: a theme icon name or an absolute file path; empty when none
    QString filePath; // the desktop entry file

    friend bool operator==(const DesktopApplication&, const DesktopApplication&) = default;
};

// The folders that hold desktop entries, earliest first: $XDG_DATA_HOME/applications (default
// ~/.local/share), then each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) with
// /applications.
QStringList applicationFolders();

// The desktop-file id of a file below one of `folders` (its path below the folder with '/' turned into
// '-'); a file outside them is known by its own name. Without the ".desktop" suffix.
QString desktopFileId(const QString& filePath, const QStringList& folders);

struct DesktopApplicationScan
{
    QStringList folders = applicationFolders();
    // Picks the localised names, e.g. "es_419"; empty: the plain Name.
    QString localeName;
    // Never listed: this program's own desktop-file id.
    QString excludedId;
};

// Every application of the folders (each searched recursively), one per desktop-file id: an id is
// decided by its first file in folder order that reads as a desktop entry, so a user's copy that
// hides or changes an entry wins over the system's. Left out: unreadable or malformed files, entries
// that are not of type Application, that are Hidden or NoDisplay, have no Name, or carry a
// Hidden/NoDisplay value other than true or false, and the excluded id. Sorted by name, ignoring case,
// in the locale's order; equal names keep folder order.
QList<DesktopApplication> scanDesktopApplications(const DesktopApplicationScan& scan);

// A desktop entry file read and parsed; nothing (logged at debug level) when it is unreadable, larger
// than a megabyte or malformed.
std::optional<DesktopEntry> readDesktopEntry(const QString& path);

// One desktop entry file, by the rules above (its id from desktopFileId with the scan's folders);
// nothing when it does not qualify.
std::optional<DesktopApplication> readDesktopApplication(const QString& filePath, const DesktopApplicationScan& scan);

// The entry file that decides an id, found as the scan would; empty when there is none.
QString findDesktopEntryFile(const QString& id, const QStringList& folders);

} // namespace tarnwick::platform
