/*
 * Accepts clients on a Unix socket file and hands each one out as a LocalStream. listen() drops
 * any earlier socket, binds a new one in a private temporary folder, moves it to its path, notes
 * the file's device and inode, and starts a notifier. The notifier calls acceptConnections() when
 * clients are waiting, and that emits newConnection for each one taken. close() undoes listen(),
 * using the noted device and inode to tell whether the file at the path is still its own. A
 * non-negative m_descriptor is what marks the server as listening.
 */
#include "Platform/LocalStreamServer.h"

#include "Platform/LocalStream.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarnwick::platform {

LocalStreamServer::LocalStreamServer(QObject* parent)
    : QObject(parent)
{ }

LocalStreamServer::~LocalStreamServer()
{
    close();
}

bool LocalStreamServer::listen(const QString& path)
{
    // The old socket goes before anything is tried, so a failure below leaves the server not
    // listening even if it was listening before the call.
    close();
    m_error.clear();
    const auto fail = [&](const QString& why) {
        m_error = QStringLiteral("cannot listen on %1: %2").arg(path, why);
        return false;
    };
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un address;
    if (!localSocketAddress(target, address))
        return fail(QStringLiteral("the path is too long for a local socket"));

    // Bound inside a folder only this user can enter, the socket is out of others' reach while its
    // mode is still the umask's; renamed, it replaces whatever was at the path in one step.
    QByteArray staging = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.socket-XXXXXX";
    // mkdtemp writes the chosen name into the buffer, so `staging` names the real folder from here
    // on. It lies beside the target because rename() cannot cross file systems.
    if (!::mkdtemp(staging.data()))
        return fail(qt_error_string(errno));
    const QByteArray staged = staging + "/s";
    int descriptor = -1;
    // The cause comes in as an argument because the calls below may overwrite errno before the
    // message is made.
    const auto cleanUp = [&](int cause) {
        if (descriptor >= 0)
            ::close(descriptor);
        ::unlink(staged.constData());
        ::rmdir(staging.constData());
        return fail(qt_error_string(cause));
    };
    // The staged name can be the longer one: it adds 17 bytes to the folder's path, where a target
    // called "/a.sock" adds 7. A target that passed the first check can therefore still fail here.
    if (!localSocketAddress(staged, address))
        return cleanUp(ENAMETOOLONG);
    descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return cleanUp(errno);
    // The rename comes last, so whoever finds the socket at its path finds it with its final mode
    // and already listening.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(staged.constData(), 0600) != 0 || ::listen(descriptor, backlog) != 0
        || ::rename(staged.constData(), target.constData()) != 0)
        return cleanUp(errno);
    ::rmdir(staging.constData());

    struct stat info
    {
    };
    if (::lstat(target.constData(), &info) == 0) {
        m_device = info.st_dev;
        m_inode = info.st_ino;
    }
    m_descriptor = descriptor;
    m_path = path;
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalStreamServer::acceptConnections);
    return true;
}

void LocalStreamServer::close()
{
    if (m_descriptor < 0)
        return;
    // The notifier may be what called this: it goes once its signal has returned.
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
    const QByteArray path = QFile::encodeName(m_path);
    struct stat info
    {
    };
    // A later server may have renamed its own socket over this path. Its inode then differs, and
    // its file must stay.
    if (::lstat(path.constData(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode)
        ::unlink(path.constData());
    ::close(m_descriptor);
    m_descriptor = -1;
}

void LocalStreamServer::acceptConnections()
{
    // A receiver of newConnection may delete this server. `self` is then null, and the loop must
    // leave without touching a member.
    const QPointer<LocalStreamServer> self(this);
    // Checked on each round because a receiver may also call close().
    while (isListening()) {
        const int descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            const int cause = errno;
            // These two concern one call or one client that has already gone, so the next
            // connection can still be taken.
            if (cause == EINTR || cause == ECONNABORTED)
                continue;
            if (cause == EAGAIN || cause == EWOULDBLOCK)
                return;
            // The waiting connection would keep the socket readable, waking this again and again.
            m_error = QStringLiteral("stopped listening on %1: %2").arg(m_path, qt_error_string(cause));
            // close() leaves m_error alone, so the message set above is still there for the
            // caller.
            close();
            return;
        }
        Q_EMIT newConnection(new LocalStream(descriptor, this));
        if (!self)
            return;
    }
}

} // namespace tarnwick::platform
