#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <sys/types.h>

class QFileSystemWatcher;
class QLocalServer;
class QLocalSocket;

namespace tarnwick::platform {

// A local socket server whose path keeps leading to it. Qt's server stops for good when accepting fails
// (at the file limit), removes whatever sits at its path when it stops, and tells nobody when its
// socket file is removed or replaced. So the server listens under a name of its own beside the path
// (Qt binds it in a private folder and moves it there, closed to others), and the path is a second link
// to that socket: Qt's removal takes only the server's own name, and a path lost to anyone is linked
// again. Something at the path that is not a socket is never removed; a socket of someone else is
// replaced unless the owner's check says it must stay. The folder is watched: changed() tells the
// owner that the server stopped or the path changed, so it can listen again (see listen() and
// stoppedBecause()). Main thread.
class LocalSocketListener final : public QObject
{
    Q_OBJECT

public:
    // Asked before a socket at the path that is not this listener's is replaced: why it must stay,
    // or empty to replace it.
    using KeepCheck = std::function<QString()>;

    LocalSocketListener(QString path, int maxPendingConnections, QObject* parent = nullptr);
    ~LocalSocketListener() override;

    // One attempt to listen and be reachable at the path; empty when it is, otherwise why not. The path's
    // folder must exist.
    QString listen(const KeepCheck& keep = {});
    // Stops; the path is removed when it still leads to this listener.
    void close();
    // The server listens and the path leads to it.
    bool isListening() const;
    // Why the server stopped by itself (accepting failed, at the file limit say), or empty. Listening again
    // at once would meet the same limit: the owner waits a while first.
    QString stoppedBecause() const;
    QLocalSocket* nextPendingConnection();
    const QString& path() const { return m_path; }
    // The name the server listens under, beside the path.
    QString serverName() const;

Q_SIGNALS:
    void newConnection();
    // The server stopped or the path changed since the last attempt: listening again may work now.
    void changed();

private:
    struct Entry
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        bool operator==(const Entry&) const = default;
        bool sameFile(const Entry& other) const
        {
            return exists && other.exists && device == other.device && inode == other.inode;
        }
    };
    static Entry entryAt(const QString& path);
    void folderChanged();
    void remember();
    void dropServer();

    QString m_path;
    int m_maxPending;
    QLocalServer* m_server = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    Entry m_bound;
    // What was seen after the last attempt, so that only a real change is told.
    bool m_seenListening = false;
    Entry m_seenAtPath;
};

} // namespace tarnwick::platform
