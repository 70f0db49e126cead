#pragma once

#include <QString>

namespace tarnwick::platform {

// An exclusive advisory lock (flock) on a file, held until release or the end of the process; the
// kernel drops it when the process dies, however it dies.
class FileLock
{
public:
    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting. False when another process holds it or the file cannot be opened.
    bool tryLock();
    bool isLocked() const { return m_fd >= 0; }
    void release();
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace tarnwick::platform
