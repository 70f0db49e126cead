/*
 * Holds a flock on a file or folder for as long as its descriptor stays open. tryLock() stores the
 * descriptor only once the lock is taken, so a non-negative m_fd means locked; release() closes
 * it, which drops the lock.
 */
#include "Platform/Processes/FileLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarnwick::platform {

FileLock::FileLock(QString path)
    : m_path(std::move(path))
{ }

FileLock::~FileLock()
{
    release();
}

bool FileLock::tryLock()
{
    // A repeated call keeps the lock it has. A second open and flock would conflict with this
    // object's own lock.
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    // Tried as a folder first. ENOTDIR means a file is there and ENOENT that nothing is; both go
    // on to the file open, which creates what is missing.
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && (errno == ENOTDIR || errno == ENOENT))
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void FileLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace tarnwick::platform
