#pragma once

#include "Platform/DesktopEntries/DesktopEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick::platform {

// A desktop entry file below an application folder.
struct DesktopEntryFile
{
    QString id; // the desktop-file id without ".desktop": "org.example.Editor", "vendor-viewer"
    QString path;

    friend bool operator==(const DesktopEntryFile&, const DesktopEntryFile&) = default;
};

// The folders that hold desktop entries, earliest first: $XDG_DATA_HOME/applications (default
// ~/.local/share), then each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) with
// /applications. An id found in an earlier folder hides the later folders' files of that id.
QStringList applicationFolders();

// The desktop-file id of a file below one of `folders` (its path below the folder with '/' turned into
// '-'); a file outside them is known by its own name. Without the ".desktop" suffix.
QString desktopFileId(const QString& filePath, const QStringList& folders);

// The entry files below a folder (searched recursively) in a fixed order; of two files with one id
// (a-b.desktop and a/b.desktop) the one nearer the folder comes first.
QList<DesktopEntryFile> desktopEntryFiles(const QString& folder);

// A desktop entry file read and parsed; nothing (logged at debug level) when it is unreadable, larger
// than a megabyte or, read strictly, malformed.
std::optional<DesktopEntry> readDesktopEntry(
    const QString& path, DesktopEntry::Reading reading = DesktopEntry::Reading::strict);

// The entry file that decides an id: the first in folder order that reads strictly as a desktop
// entry; empty when there is none.
QString findDesktopEntryFile(const QString& id, const QStringList& folders);

} // namespace tarnwick::platform
