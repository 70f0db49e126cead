#pragma once

#include "Platform/DesktopEntries/DesktopEntryFiles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick::platform {

// An application the user can launch, from its desktop entry.
struct DesktopApplication
{
    QString id; // the desktop-file id without ".desktop": "org.example.Editor", "vendor-viewer"
    QString name; // Name in the chosen locale, else Name
    QString icon; // Icon: a theme icon name or an absolute file path; empty when none
    QString filePath; // the desktop entry file

    friend bool operator==(const DesktopApplication&, const DesktopApplication&) = default;
};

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

// One desktop entry file, by the rules above (its id from desktopFileId with the scan's folders);
// nothing when it does not qualify.
std::optional<DesktopApplication> readDesktopApplication(
    const QString& filePath, const DesktopApplicationScan& scan);

// The application of a desktop-file id, from the file that decides the id in the scan's folders;
// nothing when no file does or it does not qualify. Reads one small file: fine on the main thread.
std::optional<DesktopApplication> findDesktopApplication(
    const QString& id, const DesktopApplicationScan& scan);

} // namespace tarnwick::platform
