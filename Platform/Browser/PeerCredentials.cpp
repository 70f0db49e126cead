/*
 * Asks the kernel who holds the other end of a connected local socket and compares that with an
 * expected user and executable. The pid leads through /proc to the executable's path. An
 * unreadable path stays empty, and the comparison refuses empty paths.
 */
#include "Platform/Browser/PeerCredentials.h"

#include <QFile>
#include <QFileInfo>
#include <sys/socket.h>

namespace tarnwick::platform {

std::optional<PeerCredentials> peerCredentials(qintptr socketDescriptor)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials || credentials.pid <= 0)
        return std::nullopt;
    return PeerCredentials { credentials.pid, credentials.uid, processExecutable(credentials.pid) };
}

QString processExecutable(pid_t pid)
{
    const QString link = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // The kernel marks a file replaced or removed since the process started; it proves nothing.
    if (link.isEmpty() || link.endsWith(QLatin1String(" (deleted)")))
        return {};
    return link;
}

bool isTrustedPeer(const PeerCredentials& peer, uid_t uid, const QString& executable)
{
    if (peer.uid != uid || peer.executable.isEmpty() || executable.isEmpty())
        return false;
    // A path that does not exist resolves to an empty string, so without the emptiness test two
    // missing files would compare equal.
    const QString expected = QFileInfo(executable).canonicalFilePath();
    return !expected.isEmpty() && QFileInfo(peer.executable).canonicalFilePath() == expected;
}

} // namespace tarnwick::platform
