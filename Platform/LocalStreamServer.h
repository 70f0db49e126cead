#pragma once

#include "Platform/LocalStream.h"

#include <QObject>
#include <QString>
#include <sys/types.h>

class QSocketNotifier;

namespace tarnwick::platform {

// A local stream socket listening at a path, used on the thread that made it. The socket file is
// only ever reachable by this user: it is made, mode 0600, in a fresh folder closed to everyone
// else and only then moved to its path.
class LocalStreamServer final : public QObject
{
    Q_OBJECT

public:
    static constexpr int backlog = 50;

    explicit LocalStreamServer(QObject* parent = nullptr);
    ~LocalStreamServer() override;

    // Listens at `path` (a full path whose folder exists), in place of any file there: the caller
    // decides beforehand whether what is there is stale. False, with errorString(), when it cannot.
    bool listen(const QString& path);
    bool isListening() const { return m_descriptor >= 0; }
    const QString& errorString() const { return m_error; }
    // Stops listening and removes the socket file, unless another has taken its place since.
    // Also what happens when a connection cannot be taken (no descriptor left): the caller may
    // listen again later.
    void close();

Q_SIGNALS:
    // A connection from `stream`, a child of this server until the receiver reparents or deletes it.
    void newConnection(LocalStream* stream);

private:
    void acceptConnections();

    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QString m_error;
};

} // namespace tarnwick::platform
