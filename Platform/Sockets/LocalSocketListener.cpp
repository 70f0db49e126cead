/*
 * Keeps one socket reachable under two names: the server's own name and a hard link at the public
 * path. listen() repairs whichever half is broken, the server or the link, and m_bound holds the
 * device and inode that tell this socket from a stranger's under either name. Each attempt ends by
 * recording what it left behind, and folderChanged() compares the folder with that record before
 * it emits changed(). The owner is expected to answer that signal with another listen().
 */
#include "Platform/Sockets/LocalSocketListener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::platform {

LocalSocketListener::LocalSocketListener(QString path, int maxPendingConnections, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_maxPending(maxPendingConnections)
{ }

LocalSocketListener::~LocalSocketListener()
{
    close();
}

QString LocalSocketListener::serverName() const
{
    // "/run/app/door.sock" gives "/run/app/.door.sock.listening". Both names share a folder
    // because a hard link cannot cross file systems.
    const QFileInfo info(m_path);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".listening"));
}

LocalSocketListener::Entry LocalSocketListener::entryAt(const QString& path)
{
    struct stat info
    {
    };
    // lstat does not follow a symbolic link, so one at the path shows as itself and not as the
    // socket it leads to. A failed lookup gives an empty Entry, which sameFile() never matches.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return { true, info.st_dev, info.st_ino, info.st_mode };
}

bool LocalSocketListener::isListening() const
{
    return m_server && m_server->isListening() && entryAt(m_path).sameFile(m_bound);
}

QString LocalSocketListener::stoppedBecause() const
{
    if (!m_server || m_server->isListening())
        return {};
    return QStringLiteral("accepting a connection failed (%1)").arg(m_server->errorString());
}

QLocalSocket* LocalSocketListener::nextPendingConnection()
{
    return m_server ? m_server->nextPendingConnection() : nullptr;
}

void LocalSocketListener::dropServer()
{
    if (!m_server)
        return;
    // Qt removes only the server's own name.
    m_server->close();
    delete m_server;
    m_server = nullptr;
}

QString LocalSocketListener::listen(const KeepCheck& keep)
{
    // Each way out records the state, so folderChanged() does not report this attempt's own links
    // as news.
    const auto done = [this](QString why) {
        remember();
        return why;
    };
    if (isListening())
        return done({});
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &LocalSocketListener::folderChanged);
    }
    // QFileSystemWatcher forgets a folder that was removed, so a recreated one has to be added
    // again.
    if (!m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);

    // A server that Qt stopped, or whose name now leads elsewhere, is done with.
    if (m_server && (!m_server->isListening() || !entryAt(serverName()).sameFile(m_bound)))
        dropServer();

    const Entry atPath = entryAt(m_path);
    // m_bound outlives dropServer(): a path that still leads to this listener's stopped server
    // counts as ours and is replaced without asking keep.
    const bool ours = atPath.sameFile(m_bound);
    if (atPath.exists && !ours) {
        if (!S_ISSOCK(atPath.mode))
            return done(QStringLiteral("%1 is taken by something that is not a socket").arg(m_path));
        if (keep) {
            if (QString why = keep(); !why.isEmpty())
                return done(why);
        }
    }

    if (!m_server) {
        auto* server = new QLocalServer(this);
        // Qt then binds in a private folder and moves the socket, already closed to others, into place.
        server->setSocketOptions(QLocalServer::UserAccessOption);
        server->setMaxPendingConnections(m_maxPending);
        if (!server->listen(serverName())) {
            const QString why = server->errorString();
            delete server;
            return done(why);
        }
        m_server = server;
        // Taken from the server's own name, before the path is linked; the link shares this device
        // and inode.
        m_bound = entryAt(serverName());
        connect(m_server, &QLocalServer::newConnection, this, &LocalSocketListener::newConnection);
    }

    // A path that appears meanwhile is left alone (link never replaces); one that is replaced goes in a
    // single step, so the path never leads nowhere.
    const QByteArray from = QFile::encodeName(serverName());
    const QByteArray to = QFile::encodeName(m_path);
    int result = 0;
    if (atPath.exists) {
        // A staging name left by an interrupted attempt would make link() fail with EEXIST.
        const QByteArray staging = QFile::encodeName(serverName() + QStringLiteral(".new"));
        ::unlink(staging.constData());
        result = ::link(from.constData(), staging.constData());
        if (result == 0 && (result = ::rename(staging.constData(), to.constData())) != 0)
            ::unlink(staging.constData());
    } else {
        result = ::link(from.constData(), to.constData());
    }
    const int error = result == 0 ? 0 : errno;
    // A failed call does not matter when the path leads to this socket all the same.
    if (error != 0 && !entryAt(m_path).sameFile(m_bound))
        return done(QStringLiteral("cannot put the socket at %1: %2")
                        .arg(m_path, QString::fromLocal8Bit(std::strerror(error))));
    return done({});
}

void LocalSocketListener::close()
{
    // This needs m_bound before it is cleared below; a path that someone else has taken over
    // stays.
    if (m_server && entryAt(m_path).sameFile(m_bound))
        ::unlink(QFile::encodeName(m_path).constData());
    dropServer();
    m_bound = {};
    delete m_watcher;
    m_watcher = nullptr;
}

void LocalSocketListener::remember()
{
    m_seenListening = isListening();
    m_seenAtPath = entryAt(m_path);
}

void LocalSocketListener::folderChanged()
{
    // Anything in the folder changing lands here (Qt's own binding too): only what matters is told.
    if (isListening() == m_seenListening && entryAt(m_path) == m_seenAtPath)
        return;
    // Recorded before the signal, because the owner may call listen() from it and record a newer
    // state.
    remember();
    Q_EMIT changed();
}

} // namespace tarnwick::platform
