#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// File work on SQLite store files and the companions SQLite keeps beside them. Failures throw
// FileSystemError.
namespace tarnwick::storefiles {

// "-wal", "-shm" and "-journal".
const QStringList& companionSuffixes();

// Creates the folder with all missing parents; an existing folder is no error. The folder itself is
// left open to this user only (0700), whatever the umask, and tightened when found wider; the
// files directly in it lose every right of the group and others.
void makePrivateFolder(const QString& folder);
// Creates an empty file open to this user only (0600) when none is there (true then); an existing
// one is made private. SQLite gives the companions it makes later the rights of the store file.
bool createPrivateFile(const QString& path);
// Takes the group's and others' rights away from a file that has any. A missing file or a symbolic
// link is left alone; a failure is logged, never thrown.
void restrictToOwner(const QString& path);
// Removes the store file and its companions; missing files are no error.
void remove(const QString& storePath);
void removeQuietly(const QString& storePath);
// A fresh name beside `storePath` for a file that is written before it replaces the store.
QString stagingPath(const QString& storePath);
// Copies the store file and the companions that hold data (not "-shm") to `destination`; the
// copies are open to this user only.
void copy(const QString& storePath, const QString& destination);
// Puts the self-contained store file at `source` in place of the store at `target`, whose
// companions are removed first so that none is applied to the new file.
void replace(const QString& source, const QString& target);
// The file's last modification, absent when it cannot be read.
std::optional<QDateTime> modificationTime(const QString& path);

} // namespace tarnwick::storefiles
