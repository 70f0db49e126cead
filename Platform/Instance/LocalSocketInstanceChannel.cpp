#include "Platform/Instance/LocalSocketInstanceChannel.h"

#include "Platform/Browser/PeerCredentials.h"
#include "Platform/PlatformLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::platform {
namespace {

constexpr int connectTimeoutMs = 2000;

// The folder, made if need be, and only when it is ours and closed to others.
bool preparePrivateFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    struct stat info
    {
    };
    const QByteArray path = QFile::encodeName(folder);
    if (::stat(path.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

LocalSocketInstanceChannel::LocalSocketInstanceChannel(QString name, QString folder, QObject* parent)
    : InstanceChannel(parent)
    , m_name(std::move(name))
    , m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                : std::move(folder))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.setMaxPendingConnections(4);
    connect(&m_server, &QLocalServer::newConnection, this, &LocalSocketInstanceChannel::acceptConnections);
}

LocalSocketInstanceChannel::~LocalSocketInstanceChannel()
{
    m_server.close();
}

QString LocalSocketInstanceChannel::socketPath() const
{
    return QDir(m_folder).filePath(m_name + QStringLiteral(".instance"));
}

bool LocalSocketInstanceChannel::claim()
{
    if (m_server.isListening())
        return true;
    if (!preparePrivateFolder(m_folder)) {
        qCWarning(lcPlatform) << "The instance channel's folder is not private; running without it.";
        return true;
    }
    m_lock = std::make_unique<FileLock>(QDir(m_folder).filePath(m_name + QStringLiteral(".instance.lock")));
    if (!m_lock->tryLock()) {
        m_lock.reset();
        return false;
    }
    // Whoever held the lock before is gone; its socket file is stale.
    QLocalServer::removeServer(socketPath());
    if (!m_server.listen(socketPath()))
        qCWarning(lcPlatform).noquote() << "The instance channel could not listen:" << m_server.errorString();
    return true;
}

bool LocalSocketInstanceChannel::sendToRunningInstance(const QList<QUrl>& urls)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    const auto peer = peerCredentials(socket.socketDescriptor());
    if (!peer || peer->uid != ::geteuid()) {
        qCWarning(lcPlatform) << "The instance channel is held by another user; nothing was sent.";
        return false;
    }
    QByteArray payload;
    for (const QUrl& url : urls.mid(0, maxUrlsPerConnection))
        payload += url.toEncoded().left(maxUrlLength) + '\n';
    socket.write(payload);
    if (!socket.waitForBytesWritten(connectTimeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(connectTimeoutMs);
    return true;
}

void LocalSocketInstanceChannel::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        const auto peer = peerCredentials(socket->socketDescriptor());
        if (!peer || peer->uid != ::geteuid()) {
            qCWarning(lcPlatform) << "A connection to the instance channel from another user was refused.";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto received = std::make_shared<int>(0);
        const auto readLines = [this, socket, received] {
            while (socket->canReadLine() && *received < maxUrlsPerConnection) {
                const QByteArray line = socket->readLine(maxUrlLength + 2).trimmed();
                ++*received;
                const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
                if (!line.isEmpty() && url.isValid())
                    Q_EMIT urlReceived(url);
            }
            // A sender that overruns the limits is cut off.
            if (*received >= maxUrlsPerConnection
                || (!socket->canReadLine() && socket->bytesAvailable() > maxUrlLength))
                socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readLines();
    }
}

} // namespace tarnwick::platform
