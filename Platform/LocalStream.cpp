/*
 * Moves bytes between a connected local socket and two buffers, driven by notifiers on the event
 * loop. readSocket() fills m_read and emits readyRead(), after which the owner takes the data with
 * readLine() or readAll(). write() sends what the socket accepts at once and leaves the rest in
 * m_write, which goes out when the write notifier reports room or flush() waits for it. A
 * descriptor of -1 means closed. The end of the connection, found by reading or writing, leads to
 * hangUp(), which closes before it emits disconnected().
 */
#include "Platform/LocalStream.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace tarnwick::platform {
namespace {

constexpr qsizetype readChunk = 64 * 1024;
// A peer that never stops sending still lets the event loop turn.
constexpr qsizetype maxReadPerWake = 1024 * 1024;

} // namespace

bool localSocketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for a closing zero byte, which clearing the address has put there:
    // with the 108 bytes of sun_path on Linux, 107 is the longest. An empty path is refused as
    // well.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

LocalStream::LocalStream(int descriptor, QObject* parent)
    : QObject(parent)
    , m_descriptor(descriptor)
{
    // readSocket() reads until the socket has nothing more, and on a blocking descriptor that last
    // read would hang the thread.
    const int flags = ::fcntl(m_descriptor, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK))
        ::fcntl(m_descriptor, F_SETFL, flags | O_NONBLOCK);
    m_readNotifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &LocalStream::readSocket);
}

LocalStream::~LocalStream()
{
    close();
}

std::unique_ptr<LocalStream> LocalStream::connectTo(const QString& path, int timeoutMs, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    sockaddr_un address;
    if (!localSocketAddress(QFile::encodeName(path), address))
        return fail(QStringLiteral("%1: the path is too long for a local socket").arg(path));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return fail(qt_error_string(errno));
    // Blocking, the connection waits while the listener's queue is full, for as long as the send
    // timeout allows.
    const QDeadlineTimer deadline(timeoutMs);
    // The value reported if time runs out before any attempt has given a cause.
    int cause = EAGAIN;
    // The time left is worked out anew for each attempt, so interruptions by signals do not add to
    // the total wait.
    for (qint64 left = deadline.remainingTime(); left != 0; left = deadline.remainingTime()) {
        timeval wait {};
        if (left > 0) {
            // 2500 ms become 2 seconds and 500000 microseconds.
            wait.tv_sec = time_t(left / 1000);
            wait.tv_usec = suseconds_t(left % 1000 * 1000);
        }
        ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return std::make_unique<LocalStream>(descriptor);
        cause = errno;
        if (cause != EINTR)
            break;
    }
    ::close(descriptor);
    // EAGAIN: the listener's queue stayed full for the whole wait.
    return fail(cause == EAGAIN || cause == EINTR
            ? QStringLiteral("%1: no room for a connection in time").arg(path)
            : QStringLiteral("%1: %2").arg(path, qt_error_string(cause)));
}

QByteArray LocalStream::readLine()
{
    const qsizetype end = m_read.indexOf('\n');
    if (end < 0)
        return readAll();
    // From "ab\ncd" this returns "ab\n" and leaves "cd".
    QByteArray line = m_read.left(end + 1);
    m_read.remove(0, end + 1);
    return line;
}

QByteArray LocalStream::readAll()
{
    return std::exchange(m_read, {});
}

void LocalStream::readSocket()
{
    bool received = false;
    bool ended = false;
    // After 1 MiB, 16 full chunks, the function returns; data still in the socket makes the
    // notifier fire again.
    for (qsizetype total = 0; total < maxReadPerWake;) {
        const qsizetype before = m_read.size();
        m_read.resize(before + readChunk);
        const ssize_t count = ::read(m_descriptor, m_read.data() + before, size_t(readChunk));
        // Saved at once, because resizing the buffer may change errno.
        const int cause = errno;
        // Cuts the buffer back to what arrived; a failed read gives -1 and must add nothing.
        m_read.resize(before + std::max<qsizetype>(count, 0));
        if (count > 0) {
            received = true;
            total += count;
            continue;
        }
        if (count < 0 && cause == EINTR)
            continue;
        // Otherwise nothing more for now, or the peer hung up (0) or the connection failed.
        ended = count == 0 || (cause != EAGAIN && cause != EWOULDBLOCK);
        break;
    }
    if (received) {
        // A slot may close or delete the stream, so no member may be touched afterwards without
        // this check.
        const QPointer<LocalStream> self(this);
        Q_EMIT readyRead();
        if (!self || !isOpen())
            return;
    }
    // Comes after readyRead(), because closing drops unread data and the owner must first get what
    // arrived before the end.
    if (ended)
        hangUp();
}

void LocalStream::write(const QByteArray& data)
{
    // Data written to a closed stream is dropped without notice.
    if (!isOpen() || data.isEmpty())
        return;
    m_write.append(data);
    if (!writeSocket())
        writeFailed();
    else
        updateWriteNotifier();
}

// m_written marks how far sending has come, so the buffer need not be shifted after each partial
// send: of 100 bytes with 60 taken, it is 60 and 40 remain.
bool LocalStream::writeSocket()
{
    while (m_written < m_write.size()) {
        // A peer that has gone gives EPIPE here rather than a signal that ends the program.
        const ssize_t count = ::send(
            m_descriptor, m_write.constData() + m_written, size_t(m_write.size() - m_written), MSG_NOSIGNAL);
        if (count >= 0) {
            m_written += count;
            continue;
        }
        if (errno == EINTR)
            continue;
        // A full socket is no failure: the rest stays in the buffer and the result is true.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        return false;
    }
    if (m_written == m_write.size()) {
        m_write.clear();
        m_written = 0;
    }
    return true;
}

void LocalStream::writeFailed()
{
    // With nothing left to send, the write notifier is switched off; it would otherwise keep
    // firing on the failed socket.
    m_write.clear();
    m_written = 0;
    updateWriteNotifier();
    // Told from the event loop, not from inside write(): the caller may be halfway through its own
    // bookkeeping. What the peer sent before it went is still read first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The owner may have closed the stream before this queued call runs.
            if (!isOpen())
                return;
            const QPointer<LocalStream> self(this);
            readSocket();
            // readSocket() may have found the end and hung up itself; disconnected() must not be
            // emitted twice.
            if (self && isOpen())
                hangUp();
        },
        Qt::QueuedConnection);
}

void LocalStream::updateWriteNotifier()
{
    // A socket with room counts as ready all the time, so a notifier left on with nothing to send
    // would wake the event loop without pause.
    const bool waiting = isOpen() && bytesToWrite() > 0;
    if (waiting && !m_writeNotifier) {
        m_writeNotifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Write, this);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] {
            if (!writeSocket())
                writeFailed();
            else
                updateWriteNotifier();
        });
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(waiting);
}

bool LocalStream::flush(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (isOpen() && bytesToWrite() > 0) {
        if (!writeSocket()) {
            writeFailed();
            return false;
        }
        if (bytesToWrite() == 0)
            break;
        pollfd ready { m_descriptor, POLLOUT, 0 };
        const int polled = ::poll(&ready, 1, int(std::min<qint64>(deadline.remainingTime(), INT_MAX)));
        // On a timeout the unsent data stays in the buffer, and the notifier enabled by write()
        // goes on sending it. An interrupted wait is repeated with the time that is left.
        if (polled == 0 || (polled < 0 && errno != EINTR))
            return false;
    }
    // The loop may have emptied the buffer, and then the notifier has to be switched off.
    updateWriteNotifier();
    return isOpen() && bytesToWrite() == 0;
}

void LocalStream::close()
{
    if (m_descriptor < 0)
        return;
    // The notifiers may be what called this: they go once their signal has returned.
    for (QSocketNotifier* notifier : { m_readNotifier, m_writeNotifier }) {
        // Disabled before the descriptor is closed, since the system may give the same number to
        // the next file opened.
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    ::close(m_descriptor);
    m_descriptor = -1;
    m_read.clear();
    m_write.clear();
    m_written = 0;
}

void LocalStream::hangUp()
{
    // Closing first lets slots see isOpen() as false. The signal comes last because a slot may
    // delete the stream.
    close();
    Q_EMIT disconnected();
}

} // namespace tarnwick::platform
