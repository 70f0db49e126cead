#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;
struct sockaddr_un;

namespace tarnwick::platform {

// One end of a connected local stream socket, used on the thread that made it. It reads whatever the
// peer sends as it arrives, writes without blocking (what the socket does not take at once goes out as
// it drains), and tells when the peer hangs up. LocalStreamServer makes one for each connection it
// takes; connectTo() makes the client's.
class LocalStream final : public QObject
{
    Q_OBJECT

public:
    // Takes over a connected socket descriptor, which is made non-blocking.
    explicit LocalStream(int descriptor, QObject* parent = nullptr);
    ~LocalStream() override;

    // Connects to the socket at `path`, waiting at most `timeoutMs` (more than 0) while its listener has
    // no room for one more connection. Null, with the reason, when nothing listens there or the wait
    // ran out.
    static std::unique_ptr<LocalStream> connectTo(
        const QString& path, int timeoutMs, QString* error = nullptr);

    bool isOpen() const { return m_descriptor >= 0; }
    // For asking the kernel who the peer is; -1 once closed.
    int descriptor() const { return m_descriptor; }

    qsizetype bytesAvailable() const { return m_read.size(); }
    bool canReadLine() const { return m_read.contains('\n'); }
    // The next line with its '\n'; without a full line, all that has arrived.
    QByteArray readLine();
    QByteArray readAll();

    void write(const QByteArray& data);
    qsizetype bytesToWrite() const { return m_write.size() - m_written; }
    // Blocks this thread until everything written has gone to the socket; false when the connection
    // failed or `timeoutMs` ran out first.
    bool flush(int timeoutMs);

    // Closes the socket and drops what is unread and unsent. Emits nothing.
    void close();

Q_SIGNALS:
    void readyRead();
    // The peer hung up or the connection failed; the stream is closed by then.
    void disconnected();

private:
    void readSocket();
    // False when the connection failed.
    bool writeSocket();
    void writeFailed();
    void updateWriteNotifier();
    void hangUp();

    int m_descriptor = -1;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QByteArray m_read;
    QByteArray m_write;
    qsizetype m_written = 0; // of m_write
};

// The address of the local socket at `path`; false when the path is too long for one.
bool localSocketAddress(const QByteArray& path, sockaddr_un& address);

} // namespace tarnwick::platform
