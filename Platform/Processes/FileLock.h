#pragma once

#include <QString>

namespace tarnwick::platform {

// An exclusive advisory lock (flock) on a file or a folder, held until release or the end of the
// process; the kernel drops it when the process dies, however it dies. The lock is on what was opened,
// not on the name: a file lock is lost to anyone who removes or replaces the file, so where that must
// not let a second holder in, lock a folder that cannot be removed (such as the runtime folder).
class FileLock
{
public:
    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting; a missing file is made, a folder must exist. False when another
    // holder has it or the path cannot be opened.
    bool tryLock();
    bool isLocked() const { return m_fd >= 0; }
    void release();
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace tarnwick::platform
